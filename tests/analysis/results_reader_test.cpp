/*
 * Tests ReadResultsFromAsfFile against an in-memory database, with result and error file names
 * fixed by the fixture. With a results file, that file goes to FemImportAsfFile, and afterwards
 * the results and mesh files are deleted while the error file stays. With only an error file, its
 * codes reach the host as error numbers, the file is deleted and nothing is imported. With neither
 * file a single plain text is shown.
 */
#include "FileFixtures.h"
#include "MeshAccess.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "support/RecordingHost.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using femplt::MeshAccess;
using femplt::test::Exists;
using femplt::test::WriteFile;

// The members are built before the constructor body runs, so the work directory and recording host
// exist before the database is opened. The destructor closes the database.
class ResultsReaderTest : public ::testing::Test {
protected:
    ResultsReaderTest() {
        database = CKTA_RuntimeSystem::openDatabase(":memory:");
        femplt::CopyToPathField(mesh.ResultsName, "Level_1_Slab_A.asf");
        femplt::CopyToPathField(mesh.ResultsErrorName, "Level_1_Slab_A.aer");
        // MeshPath is built from the work directory so that the first test can see the mesh file
        // being deleted.
        femplt::MakeInterchangePath(mesh.MeshPath, mesh.WorkDir, mesh.MeshName);
    }
    ~ResultsReaderTest() override { CKTA_RuntimeSystem::closeDatabase(database); }

    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    CKTA_SmartPtr<CKTA_Database> database;
};

TEST_F(ResultsReaderTest, ResultsGoToTheImportAndTheirFilesAreDeleted) {
    WriteFile(workDir.File("Level_1_Slab_A.asf"), "RESULTS 1 2 3");
    WriteFile(workDir.File("mesh.msh"), "2 1\n1 0 0\n2 1 0\n2 1 2\n");
    WriteFile(workDir.File("Level_1_Slab_A.aer"), "H <ErrorCodes> 5 </ErrorCodes>");
    MeshAccess::ReadResultsFromAsfFile(mesh, database);

    // The import read the file (and refused it: no results file, no slab).
    EXPECT_EQ(CKTA_Service_BasisMacroPlacement::LastImportProblem(),
              workDir.File("Level_1_Slab_A.asf") +
                  ": Results file, line 1: \"SLAB_RESULTS\" expected, found \"RESULTS\"");
    EXPECT_STREQ(mesh.ResultsPath, workDir.File("Level_1_Slab_A.asf").c_str());
    EXPECT_FALSE(Exists(workDir.File("Level_1_Slab_A.asf")));
    EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
    EXPECT_TRUE(Exists(workDir.File("Level_1_Slab_A.aer")));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ResultsReaderTest, WithoutResultsTheErrorFileIsShownAndNothingImported) {
    WriteFile(workDir.File("Level_1_Slab_A.aer"), "HEAD\n<ErrorCodes>\n5\n3\n</ErrorCodes>\n");
    CKTA_Service_BasisMacroPlacement::FemImportAsfFile(database, ""); // a known last problem
    const std::string before = CKTA_Service_BasisMacroPlacement::LastImportProblem();
    MeshAccess::ReadResultsFromAsfFile(mesh, database);
    // The error file holds the codes 5 and 3, and the host receives one error number for each.
    EXPECT_EQ(host.ErrorNumbers(), (std::vector<int>{601759, 601757}));
    // An unchanged last problem shows that the import was not called.
    EXPECT_EQ(CKTA_Service_BasisMacroPlacement::LastImportProblem(), before); // no import
    EXPECT_FALSE(Exists(workDir.File("Level_1_Slab_A.aer")));
}

TEST_F(ResultsReaderTest, NeitherFileSaysSo) {
    MeshAccess::ReadResultsFromAsfFile(mesh, database);
    // This text is all the host gets when neither the results file nor the error file exists.
    EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Cannot open AER file"});
}

} // namespace
