/*
 * Checks the text each record array writes through Serialize. A section opens with a blank line
 * and an @KEYWORD title line, followed by one line per record with a 1-based Id. Numbers are
 * right-aligned under their titles with ten significant digits, and texts are single-quoted and
 * kept to one line. Written captures the output in a MemoryStream, AllSectionsWithOneDefaultRecord
 * builds one section of every kind, and the last test looks for each title line in the format page
 * of the source tree.
 */
#include "platform/records/KdRecords.h"
#include "support/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using femplt::test::MemoryStream;

// Serializes into an in-memory stream and returns the text, so tests compare exact bytes, leading
// line feeds included.
template <typename Array> std::string Written(const Array& array) {
    MemoryStream stream;
    array.Serialize(stream.File());
    return stream.Text();
}

// Array::RecordType is the record type the array stores; one default record yields the title line
// and a single value line.
template <typename Array> std::string WrittenWithOneDefaultRecord() {
    Array array;
    array.Add(typename Array::RecordType{});
    return Written(array);
}

// Pairs the keyword a section must start with and the text the array actually wrote.
struct Section {
    std::string keyword;
    std::string text;
};

std::vector<Section> AllSectionsWithOneDefaultRecord() {
    return {
        {"MAT", WrittenWithOneDefaultRecord<KdMatArray>()},
        {"MATMW", WrittenWithOneDefaultRecord<KdMatMwArray>()},
        {"MATBN", WrittenWithOneDefaultRecord<KdMatBnArray>()},
        {"BAUEL", WrittenWithOneDefaultRecord<KdBauelArray>()},
        {"CROSS", WrittenWithOneDefaultRecord<KdCrossArray>()},
        {"COLUMNEX", WrittenWithOneDefaultRecord<KdColumnexArray>()},
        {"RCLAYER", WrittenWithOneDefaultRecord<KdRclayerArray>()},
        {"PIEREX", WrittenWithOneDefaultRecord<KdPierexArray>()},
        {"CROSSZ", WrittenWithOneDefaultRecord<KdCrossZArray>()},
        {"WALLEX", WrittenWithOneDefaultRecord<KdWallexArray>()},
        {"SLAB", WrittenWithOneDefaultRecord<KdSlabArray>()},
        {"HOLE", WrittenWithOneDefaultRecord<KdHoleArray>()},
        {"THICKREGION", WrittenWithOneDefaultRecord<KdThickRegionArray>()},
        {"REINREGION", WrittenWithOneDefaultRecord<KdReinregionArray>()},
        {"BEAM", WrittenWithOneDefaultRecord<KdBeamArray>()},
        {"POLYLINE", WrittenWithOneDefaultRecord<KdPolylineArray>()},
        {"NODE", WrittenWithOneDefaultRecord<KdNodeArray>()},
        {"LOADCASE", WrittenWithOneDefaultRecord<KdLoadCaseArray>()},
        {"LOADP", WrittenWithOneDefaultRecord<KdLoadPArray>()},
        {"LOADL", WrittenWithOneDefaultRecord<KdLoadLArray>()},
        {"LOADA", WrittenWithOneDefaultRecord<KdLoadAArray>()},
        {"TEMPL", WrittenWithOneDefaultRecord<KdTempLArray>()},
        {"SUPP", WrittenWithOneDefaultRecord<KdSuppArray>()},
    };
}

// "\n\n@HEADER\nLINE" -> {"@HEADER", "LINE"}
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(RecordSections, EmptyArraysWriteNothing) {
    // An empty array writes not even its title line.
    EXPECT_EQ(Written(KdNodeArray{}), "");
    EXPECT_EQ(Written(KdPolylineArray{}), "");
    EXPECT_EQ(Written(KdLoadCaseArray{}), "");
}

TEST(RecordSections, NodeSectionStartsEachLineWithItsLineFeed) {
    KdNodeArray nodes;
    KdNode node;
    node.X = 12.5;
    node.Y = -0.1;
    node.Z = 285;
    nodes.Add(node);
    node.X = 1.0 / 3.0;
    nodes.Add(node);
    // Each line starts with its line feed rather than ending with one, so the section opens with a
    // blank line and has no trailing line feed. 1/3 comes out as 0.3333333333, ten significant
    // digits.
    EXPECT_EQ(Written(nodes), "\n\n@NODE    Id               X               Y               Z"
                              "\nNODE      1            12.5            -0.1             285"
                              "\nNODE      2    0.3333333333            -0.1             285");
}

TEST(RecordSections, PolylineListsItsNodeNumbersOnOneLine) {
    KdPolylineArray polylines;
    KdPolyline closed;
    for (int node : {1, 2, 3, 4, 1}) {
        closed.Add(node);
    }
    polylines.Add(closed);
    polylines.Add(KdPolyline{});
    // The empty polyline still gets a line, with Count 0 and no node numbers after it.
    EXPECT_EQ(Written(polylines), "\n\n@POLYLINE    Id Count Nodes"
                                  "\nPOLYLINE      1     5     1     2     3     4     1"
                                  "\nPOLYLINE      2     0");
}

TEST(RecordSections, TextsAreQuotedAndKeepToTheirLine) {
    KdLoadCaseArray cases;
    KdLoadCase loadCase;
    loadCase.Nr = 1;
    loadCase.Category = 99;
    loadCase.Factor = 1.35;
    // The carriage return, line feed and tab each become one blank, an inner single quote is kept
    // inside the outer quotes, and the byte above 127 is kept as it is.
    loadCase.Name = "Dead 'g'\r\nload\t\xE4";
    cases.Add(loadCase);
    const std::vector<std::string> lines = Lines(Written(cases));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "@LOADCASE    Id    Nr  Flag Category          Factor  Mode Name");
    EXPECT_EQ(lines[1],
              "LOADCASE      1     1     0       99            1.35     0 'Dead 'g'  load \xE4'");
}

TEST(RecordSections, SmallAndLargeValuesKeepTenSignificantDigits) {
    KdMatArray materials;
    KdMat material;
    material.Gamma = 25.0 / 1000000.0;
    material.AlphaT = 1.2e-5;
    material.EModul = 3100000.0;
    materials.Add(material);
    // Each number is looked up between blanks, so small values appear in exponent form and 3100000
    // in plain form.
    const std::string line = Lines(Written(materials)).at(1);
    EXPECT_NE(line.find(" 2.5e-05 "), std::string::npos) << line;
    EXPECT_NE(line.find(" 1.2e-05 "), std::string::npos) << line;
    EXPECT_NE(line.find(" 3100000 "), std::string::npos) << line;
}

// Values stand under their titles in every library section, so the file can be
// read by eye as well as by tokens.
TEST(RecordSections, EveryTitleEndsAboveItsValue) {
    for (const Section& section : AllSectionsWithOneDefaultRecord()) {
        const std::vector<std::string> lines = Lines(section.text);
        ASSERT_EQ(lines.size(), 2u) << section.keyword;
        const std::string& header = lines[0];
        const std::string& line = lines[1];
        EXPECT_EQ(header.rfind("@" + section.keyword + " ", 0), 0u) << header;
        EXPECT_EQ(line.rfind(section.keyword + "  ", 0), 0u) << line;
        // Only the columns before Name or Nodes are checked, since their values are texts or lists
        // of varying width; find gives npos for a missing title, so min picks whichever one
        // exists.
        const std::size_t numericEnd = std::min(header.find(" Name"), header.find(" Nodes"));
        // Wherever a title word ends, with a non-blank followed by a blank or the end of the line,
        // a value token must end at the same position. For example, "@NODE    Id" ends Id at
        // position 10, and "NODE      1" puts the 1 at position 10.
        for (std::size_t i = section.keyword.size() + 1; i < std::min(numericEnd, header.size());
             ++i) {
            const bool titleEndsHere =
                header[i] != ' ' && (i + 1 == header.size() || header[i + 1] == ' ');
            if (titleEndsHere) {
                ASSERT_LT(i, line.size()) << header;
                EXPECT_NE(line[i], ' ') << section.keyword << " column ending at " << i;
                EXPECT_TRUE(i + 1 == line.size() || line[i + 1] == ' ')
                    << section.keyword << " at " << i;
            }
        }
    }
}

// FEMPLT_SOURCE_DIR wins; otherwise the source root is __FILE__ cut before "/tests/", which needs
// that segment in this file's path.
std::string SourceDir() {
    if (const char* dir = std::getenv("FEMPLT_SOURCE_DIR")) {
        return dir;
    }
    const std::string file = __FILE__;
    return file.substr(0, file.rfind("/tests/"));
}

// The format page is what the solver side reads; it must show the title lines we write.
TEST(RecordSections, FormatPageShowsEveryTitleLine) {
    std::ifstream page(SourceDir() + "/docs/solver-input.md");
    ASSERT_TRUE(page) << "docs/solver-input.md not found";
    const std::string text((std::istreambuf_iterator<char>(page)),
                           std::istreambuf_iterator<char>());
    for (const Section& section : AllSectionsWithOneDefaultRecord()) {
        const std::string header = Lines(section.text).at(0);
        // Each title is searched with a line feed after it, so on the page it must end a line.
        EXPECT_NE(text.find(header + "\n"), std::string::npos) << "missing in the page: " << header;
    }
}

} // namespace
