/*
 * Checks the reading of the solver's error files. One is the mesh error file, read by
 * ReadMeshFromMeshFile when no mesh file is there; the other is the results error file, read by
 * ReadErrorsFromAerrFile. Tokens between <ErrorCodes> and </ErrorCodes> become host error numbers,
 * 601754 + code for codes 1 to 7 here (5 gives 601759), while codes like -2 or 99999 get a plain
 * text. In the mesh file, code 3 instead opens a <Points> list of x y pairs. Both helpers check
 * that the file is deleted once read.
 */
#include "FileFixtures.h"
#include "MeshAccess.h"
#include "platform/hostui/SolverErrorTexts.h"
#include "support/RecordingHost.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using femplt::MeshAccess;
using femplt::test::Exists;
using femplt::test::WriteFile;

class ErrorReaderTest : public ::testing::Test {
protected:
    // Error points take this level as z, so (1.5, 2.5) becomes (1.5, 2.5, 2750).
    ErrorReaderTest() { mesh.MidPlaneLevel = 2750.0; }

    // The mesh error file is read when the mesh file is missing.
    void ReadMeshErrors(const std::string& content) {
        WriteFile(workDir.File("mesh.mer"), content);
        MeshAccess::ReadMeshFromMeshFile(mesh);
        EXPECT_FALSE(Exists(workDir.File("mesh.mer")));
    }
    void ReadResultsErrors(const std::string& content) {
        WriteFile(workDir.File("results.aer"), content);
        MeshAccess::ReadErrorsFromAerrFile(mesh);
        EXPECT_FALSE(Exists(workDir.File("results.aer")));
    }
    // Copies the points that the last read left in ErrorPoints.
    std::vector<CStdPoint3D> Points() const {
        return std::vector<CStdPoint3D>(mesh.ErrorPoints.begin(), mesh.ErrorPoints.end());
    }

    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

const char kCodes5And3WithPoint[] =
    "HEAD\n<ErrorCodes>\n5\n3\n</ErrorCodes>\n<Points>\n1.5\t2.5\n</Points>\n";

TEST_F(ErrorReaderTest, MeshErrorsShowCodesAndKeepTheErrorPoints) {
    // Only 5 is shown; code 3 reads the point list instead of giving a message.
    ReadMeshErrors(kCodes5And3WithPoint);
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601759});
    EXPECT_EQ(Points(), std::vector<CStdPoint3D>{CStdPoint3D(1.5, 2.5, 2750.0)});
    EXPECT_TRUE(host.PlainTexts().empty());
}

TEST_F(ErrorReaderTest, ResultsErrorsShowEveryCodeAndNoPoints) {
    // Here 3 is an ordinary code (601757), and the point list is ignored.
    ReadResultsErrors(kCodes5And3WithPoint);
    EXPECT_EQ(host.ErrorNumbers(), (std::vector<int>{601759, 601757}));
    EXPECT_TRUE(Points().empty());
}

TEST_F(ErrorReaderTest, CodesInFileOrderWhateverTheLineBreaks) {
    // Codes are whitespace-separated tokens, CR LF included. 5abc reads as 5, while abc and 0 add
    // no number.
    ReadMeshErrors("X <ErrorCodes> 7 0 5abc abc\r\n 1 </ErrorCodes>");
    EXPECT_EQ(host.ErrorNumbers(), (std::vector<int>{601761, 601759, 601755}));
}

TEST_F(ErrorReaderTest, Code3WithoutPointListAddsNothing) {
    // A pair outside any <Points> list is not read.
    ReadMeshErrors("HEAD\n<ErrorCodes>\n3\n</ErrorCodes>\n1.5 2.5\n");
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_TRUE(Points().empty());
}

TEST_F(ErrorReaderTest, PointsAreOnlyReadAfterCode3) {
    ReadMeshErrors("HEAD <ErrorCodes> 5 </ErrorCodes> <Points> 1.5 2.5 </Points>");
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601759});
    EXPECT_TRUE(Points().empty());
}

TEST_F(ErrorReaderTest, CutOffListEndsTheReadingAtTheEndOfTheFile) {
    // With no end mark, 5 and 7 are still shown, and 3 finds no list.
    ReadMeshErrors("HEAD\n<ErrorCodes>\n5\n3\n7");
    EXPECT_EQ(host.ErrorNumbers(), (std::vector<int>{601759, 601761}));
    EXPECT_TRUE(Points().empty());

    // Drops the first read's messages so the checks below see only the second read.
    host.Clear();
    // Reading stops at the end of the file: 1 2 and 3 4 make two points, and the lone 5 is
    // dropped.
    ReadMeshErrors("HEAD <ErrorCodes> 3 </ErrorCodes> <Points> 1 2 3 4 5");
    EXPECT_EQ(Points(),
              (std::vector<CStdPoint3D>{CStdPoint3D(1, 2, 2750.0), CStdPoint3D(3, 4, 2750.0)}));
}

TEST_F(ErrorReaderTest, PointPairsThatDoNotParseAreSkipped) {
    // Tokens are taken in pairs, and a pair is skipped if either half fails, as (x, 1), (2, y) and
    // (nan, 1) do. 7.5abc reads as 7.5 and +4e1 as 40. The 9 9 after the end mark is not read.
    ReadMeshErrors("H <ErrorCodes> 3 </ErrorCodes> <Points>\n"
                   "x 1\n2 y\n-1.25 +4e1\n7.5abc 8\nnan 1\n0 0\n</Points> 9 9");
    EXPECT_EQ(Points(), (std::vector<CStdPoint3D>{CStdPoint3D(-1.25, 40.0, 2750.0),
                                                  CStdPoint3D(7.5, 8.0, 2750.0),
                                                  CStdPoint3D(0.0, 0.0, 2750.0)}));
}

TEST_F(ErrorReaderTest, WithoutTheCodeMarkNothingIsShownButTheFileGoes) {
    ReadMeshErrors("HEAD\n5\n3\n");
    // The lower-case <errorcodes> is not taken as the mark, so 5 shows nothing.
    ReadResultsErrors("HEAD <errorcodes> 5 </ErrorCodes>");
    // An empty file is also just deleted.
    ReadMeshErrors("");
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ErrorReaderTest, OverlongTokensAreNeitherCodesNorMarks) {
    const std::string longWord(5000, 'W');
    const std::string longCode(100, '5');
    // The 100 fives give no code, while the 99-character 0…06 reads as 6 (601760). Since
    // </ErrorCodes run into the long word is no end mark, 2 (601756) is still read.
    ReadMeshErrors(longWord + " <ErrorCodes> " + longCode + " " + std::string(98, '0') + "6 " +
                   "</ErrorCodes" + longWord + " 2 </ErrorCodes>");
    EXPECT_EQ(host.ErrorNumbers(), (std::vector<int>{601760, 601756}));
}

// Codes without a message number of their own must not show an unrelated
// host message (601754 - 2 is someone else's).
TEST_F(ErrorReaderTest, CodesOutsideTheCatalogueGetTheGeneralText) {
    // -2 and 99999 get their SolverErrorTextFor texts in file order; only 5 gives a number.
    ReadResultsErrors("H <ErrorCodes> -2 99999 5 </ErrorCodes>");
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601759});
    EXPECT_EQ(host.PlainTexts(), (std::vector<std::string>{femplt::SolverErrorTextFor(-2),
                                                           femplt::SolverErrorTextFor(99999)}));
}

TEST_F(ErrorReaderTest, MissingResultsErrorFileSaysSo) {
    MeshAccess::ReadErrorsFromAerrFile(mesh);
    EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Cannot open AER file"});
}

TEST_F(ErrorReaderTest, ErrorFileNamesComeFromTheModel) {
    // The name the model holds wins over the default results.aer, which is left in place.
    std::snprintf(mesh.ResultsErrorName, sizeof mesh.ResultsErrorName, "%s", "Level_1_Slab.aer");
    WriteFile(workDir.File("Level_1_Slab.aer"), "H <ErrorCodes> 4 </ErrorCodes>");
    WriteFile(workDir.File("results.aer"), "H <ErrorCodes> 6 </ErrorCodes>");
    MeshAccess::ReadErrorsFromAerrFile(mesh);
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601758});
    EXPECT_FALSE(Exists(workDir.File("Level_1_Slab.aer")));
    EXPECT_TRUE(Exists(workDir.File("results.aer")));
}

} // namespace
