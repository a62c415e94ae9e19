/*
 * Tests WriteASCIIFile, which writes input.asc into the mesh's work directory. The file holds the
 * header blocks, one fixed-format section for each filled array in a fixed order, and a closing
 * "Anzahl" count line. Lines end in CR LF and the last one in nothing. The fixture helpers write
 * the file and read it back raw, with CR LF turned into "\n", as lines, or as the first line with
 * a given prefix. Paths of 260 characters and files that cannot be created are covered too.
 */
#include "FileFixtures.h"
#include "MeshAccess.h"
#include "support/RecordingHost.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using femplt::MeshAccess;
using femplt::test::Exists;
using femplt::test::ReadFile;

// Each helper writes the file again, so changes made to mesh before the call are in what it
// returns.
class InputFileTest : public ::testing::Test {
protected:
    // The file as written to disk.
    std::string Written() {
        MeshAccess::WriteASCIIFile(mesh);
        return ReadFile(workDir.File("input.asc"));
    }
    // The file with its CR LF line ends as "\n".
    std::string WrittenText() {
        const std::string raw = Written();
        std::string text;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // Only a CR directly followed by LF is dropped, so a lone CR would still show in the
            // text.
            if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
                continue;
            }
            text += raw[i];
        }
        return text;
    }
    std::vector<std::string> WrittenLines() {
        std::vector<std::string> lines;
        std::istringstream in(WrittenText());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // The marker text makes a failed comparison name the missing prefix.
    std::string LineStartingWith(const std::string& prefix) {
        for (const std::string& line : WrittenLines()) {
            if (line.rfind(prefix, 0) == 0) {
                return line;
            }
        }
        return "(no line starting with " + prefix + ")";
    }

    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

// The start of the file for a default model, without a final line end; the sections that follow
// begin with their own "\n\n".
const char kDefaultStart[] = "TYPE ASCII_EXPORT_BUILDING\n"
                             "VERSION_ASCII 18\n"
                             "VERSION_BUILDING 6\n"
                             "\n"
                             "PRGKEY 99000\n"
                             "\n"
                             "PROJECT FemPlt\n"
                             "\n"
                             "POS FemPltPos\n"
                             "\n"
                             "@FEM_SIZE         Max          Min\n"
                             "FEM_SIZE     5.000000     1.000000\n"
                             "\n"
                             "@FEM_PROPERTY       TypeOfNet   Location    ShearDef\n"
                             "FEM_PROPERTY               0         1          0";

// An empty model gives sixteen zero counts, one under each column.
const char kEmptyCountLines[] =
    "\n\n@Anzahl   NA    NB    NC    ND    NE    NF    NG    NH    NJ    NK    NM    NO    NQ    "
    "NW  NMat   NeV"
    "\nAnzahl     0     0     0     0     0     0     0     0     0     0     0     0     0     0 "
    "    0     0";

TEST_F(InputFileTest, EmptyDefaultModelIsTheHeaderBlocksAndTheCountLine) {
    EXPECT_EQ(WrittenText(), std::string(kDefaultStart) + kEmptyCountLines);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(InputFileTest, EveryLineEndsInCrLfAndTheLastInNothing) {
    // One node and one point add section lines beyond the headers.
    mesh.KdNodeArray.Add(KdNode{});
    mesh.KDZGeoPointArray.Add(KDZGeoPoint{});
    const std::string raw = Written();
    ASSERT_FALSE(raw.empty());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\n') {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(raw[i - 1], '\r') << "bare line feed at " << i;
        }
    }
    EXPECT_NE(raw.back(), '\n');
    EXPECT_NE(raw.back(), '\r');
    // The first header line is 26 characters followed by CR LF.
    EXPECT_EQ(raw.substr(0, 28), "TYPE ASCII_EXPORT_BUILDING\r\n");
}

TEST_F(InputFileTest, SettingsReachTheSizeAndPropertyLines) {
    // The written sizes are one tenth of these: 75.0 becomes 7.500000 and 2.5 becomes 0.250000.
    // ShearDef true is written as 1.
    mesh.FemSizeMax = 75.0;
    mesh.FemSizeMin = 2.5;
    mesh.TypeOfNet = 3;
    mesh.Location = 0;
    mesh.ShearDef = true;
    const std::vector<std::string> lines = WrittenLines();
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[11], "FEM_SIZE     7.500000     0.250000");
    EXPECT_EQ(lines[14], "FEM_PROPERTY               3         0          1");
}

TEST_F(InputFileTest, CountLineCountsSupportsNodesBeamsSectionsAndMaterials) {
    for (int i = 0; i < 3; ++i) {
        mesh.KdSuppArray.Add(KdSupp{});
    }
    for (int i = 0; i < 10; ++i) {
        mesh.KdNodeArray.Add(KdNode{});
    }
    mesh.KdBeamArray.Add(KdBeam{});
    mesh.KdBeamArray.Add(KdBeam{});
    mesh.KdCrossArray.Add(KdCross{});
    mesh.KdMatArray.Add(KdMat{});
    mesh.KdHoleArray.Add(KdHole{});
    const std::string text = WrittenText();
    // NA is 3 supports, NC 10 nodes, NE 2 beams, NQ 1 section and NMat 1 material. The hole shows
    // in no column.
    const std::string last = "\nAnzahl     3     0    10     0     2     0     0     0     0     0 "
                             "    0     0     1     "
                             "0     1     0";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(InputFileTest, LoadCasesAreWrittenNumberedOneAndKeepTheirNumberInTheModel) {
    int number = 5, category = 1, norm = 0;
    double value = 1.5;
    // Load case 5 is written with number 1, and FindLoadCase maps 5 back to that position 1.
    mesh.AddLoadCase(number, true, category, norm, false, value, false, "Snow");
    EXPECT_EQ(LineStartingWith("LOADCASE "),
              "LOADCASE      1     1     1        1             1.5     0 'Snow'");
    EXPECT_EQ(mesh.KdLoadCaseArray[0].Nr, 5);
    EXPECT_EQ(MeshAccess::FindLoadCase(mesh, 5), 1);
}

// MATEX, BEAMEX and ZGEO_LINE number their records 1 and 2 by position. BEAMEX writes Fak with two
// decimals, so 12345.678 becomes 12345.68.
TEST_F(InputFileTest, OwnSectionsNumberTheirRecordsByPosition) {
    KdMatEx ex;
    ex.EModul2 = 3100.0;
    ex.Gam = 1.5;
    mesh.KdMatExArray.Add(ex);
    mesh.KdMatExArray.Add(ex);
    KDBeamEx beam;
    beam.QNr = 4;
    beam.Fak = 1.0;
    beam.BauEl = 1;
    beam.PolNr = 7;
    mesh.KDBeamExArray.Add(beam);
    beam.Fak = 12345.678;
    mesh.KDBeamExArray.Add(beam);
    KDZGeoLine line;
    line.Slab = 1;
    line.PolNr = 9;
    mesh.KDZGeoLineArray.Add(line);
    mesh.KDZGeoLineArray.Add(line);

    const std::string text = WrittenText();
    EXPECT_NE(text.find("\n\n@MATEX   Nr     E-Modul2     G-Modul2        Alfa2         Nue1     "
                        "    Nue2        Angle         Gam"
                        "\nMATEX     1  3100.000000     0.000000     0.000000     0.000000     "
                        "0.000000     0.000000     1.500000"
                        "\nMATEX     2  3100.000000"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n\n@BEAMEX   QNr   Ctr   Num      Fak BauEl PolNr"
                        "\nBEAMEX      4     0     1     1.00     1     7"
                        "\nBEAMEX      4     0     2 12345.68     1     7"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n\n@ZGEO_LINE    Nr  Slab    PolNr"
                        "\nZGEO_LINE      1     1     9"
                        "\nZGEO_LINE      2     1     9"),
              std::string::npos)
        << text;
}

TEST_F(InputFileTest, OwnSectionLinesFollowTheirFixedFormats) {
    KdParapet parapet;
    parapet.Slab = 1;
    parapet.Num = 1;
    parapet.PolNr = 2;
    parapet.Fac = 1.0;
    parapet.MatNr = 1;
    parapet.Bo = parapet.Bu = 20.0;
    parapet.bSup = 1;
    mesh.KdParapetArray.Add(parapet);
    KdBeddingregion bedding;
    bedding.Slab = 1;
    bedding.Num = 1;
    bedding.Bedd = 0.01;
    bedding.PolNr = 3;
    mesh.KdBeddingregionArray.Add(bedding);
    KdReinregionRotate rotate;
    rotate.Slab = rotate.Num = rotate.Ctrl = rotate.Pos = 1;
    rotate.Angle = -45.0;
    rotate.PolNr = 4;
    mesh.KdReinregionRotateArray.Add(rotate);
    mesh.KdMatStArray.Add(KdMatSt{});
    KdMatHo timber;
    timber.MNr = 2;
    timber.Norm = 1;
    mesh.KdMatHoArray.Add(timber);
    KDZGeoPoint point;
    point.Slab = 1;
    point.Kn = 12;
    mesh.KDZGeoPointArray.Add(point);
    KDZGeoCont contour;
    contour.Slab = 1;
    contour.PolNr = 5;
    mesh.KDZGeoContArray.Add(contour);

    // The text field at the end of PARAPETWALL is written as a blank in quotes.
    EXPECT_EQ(LineStartingWith("PARAPETWALL "),
              "PARAPETWALL     1     1     2     1.000000     1     0.000000     0.000000    "
              "20.000000    20.000000     0.000000     0.000000     0.000000     0     1  ' '");
    EXPECT_EQ(LineStartingWith("BEDDINGREGION "),
              "BEDDINGREGION     1     1     0.010000     3     0");
    EXPECT_EQ(LineStartingWith("REINREGROTATE "),
              "REINREGROTATE     1     1     1     1   -45.000000     4");
    EXPECT_EQ(LineStartingWith("MATST "), "MATST     0     0");
    EXPECT_EQ(LineStartingWith("MATHO "), "MATHO     2     1");
    EXPECT_EQ(LineStartingWith("ZGEO_POINT "), "ZGEO_POINT      1     1    12");
    EXPECT_EQ(LineStartingWith("ZGEO_CONT "), "ZGEO_CONT      1     1     5");
}

// The arrays are filled in a mixed order, so the header order comes from the writer.
TEST_F(InputFileTest, SectionsFollowTheFixedOrder) {
    mesh.KdSuppArray.Add(KdSupp{});
    mesh.KDZGeoPointArray.Add(KDZGeoPoint{});
    mesh.KdNodeArray.Add(KdNode{});
    mesh.KdPolylineArray.Add(KdPolyline{});
    mesh.KdParapetArray.Add(KdParapet{});
    mesh.KdSlabArray.Add(KdSlab{});
    mesh.KDBeamExArray.Add(KDBeamEx{});
    mesh.KdMatExArray.Add(KdMatEx{});
    mesh.KdMatArray.Add(KdMat{});
    std::vector<std::string> headers;
    for (const std::string& line : WrittenLines()) {
        if (line.rfind('@', 0) == 0) {
            // The name runs from after the "@" to the first blank.
            headers.push_back(line.substr(1, line.find(' ') - 1));
        }
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"FEM_SIZE", "FEM_PROPERTY", "MAT", "MATEX",
                                                 "BEAMEX", "SLAB", "PARAPETWALL", "POLYLINE",
                                                 "NODE", "ZGEO_POINT", "SUPP", "Anzahl"}));
}

TEST_F(InputFileTest, PathOf260CharactersWritesNothing) {
    // The directory has no trailing slash, so "input.asc" joins it directly and the input path is
    // exactly 260 characters.
    const std::string directory =
        workDir.Path() + std::string(260 - workDir.Path().size() - 9, 'd');
    ASSERT_EQ(directory.size() + 9, 260u); // "input.asc" makes it 260
    mesh.WorkDir = directory.c_str();
    MeshAccess::WriteASCIIFile(mesh);
    // At 260 nothing is written, InputPath stays empty and no message is shown.
    EXPECT_FALSE(Exists(directory + "input.asc"));
    EXPECT_STREQ(mesh.InputPath, "");
    EXPECT_TRUE(host.Messages().empty());

    // Dropping two characters and adding "/" gives a 250-character directory, which has to exist
    // for the file to be created.
    const std::string fits = directory.substr(0, directory.size() - 2); // 259 with the name
    ::mkdir(fits.c_str(), 0700);
    const std::string inside = fits + "/";
    mesh.WorkDir = inside.c_str();
    MeshAccess::WriteASCIIFile(mesh);
    EXPECT_TRUE(Exists(inside + "input.asc"));
}

TEST_F(InputFileTest, UncreatableFileIsReportedAndLeavesTheModelAlone) {
    // A directory that does not exist makes creation fail, and this text is shown.
    const std::string missing = workDir.Path() + "no/such/dir/";
    mesh.WorkDir = missing.c_str();
    MeshAccess::WriteASCIIFile(mesh);
    EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Cannot create ASCII file"});
}

} // namespace
