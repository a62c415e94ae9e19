// Runs the built KDPlt.exe as the library does: an argument vector, no shell.
#include "KdpltTestSupport.h"
#include "ProgramRunner.h"
#include "kdplt/OutputFiles.h"
#include "kdplt/SolverRun.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <gtest/gtest.h>

using namespace femplt::kdplt;
using namespace femplt::kdplt::test;

namespace {

std::string ErrorFile(std::vector<int> codes, std::vector<PlanePoint> points = {}) {
    return ErrorFileText(kMeshErrorHead, codes, points);
}

} // namespace

TEST(KDPltProgram, AMeshRunLeavesTheMeshFileAndNothingElse) {
    WorkFolder work("l_shape.asc");
    const Outcome outcome = RunProgram({"/S", "/A", work.input, "/MESH", work.mesh});
    EXPECT_EQ(outcome.exitCode, kExitMeshWritten) << outcome.err;
    EXPECT_EQ(work.folder.Names(), (std::vector<std::string>{"input.asc", "mesh.msh"}));
    EXPECT_EQ(outcome.out, "");
    const PlaneMesh mesh = ParseMeshFile(ReadFile(work.mesh));
    EXPECT_GT(mesh.elements.size(), 100u);
    EXPECT_TRUE(HasNodeAt(mesh, {250, 600}));
    EXPECT_NE(ReadFile(work.mesh).find("\r\n"), std::string::npos);
}

TEST(KDPltProgram, WithoutSilenceItSumsUpOnStandardOutput) {
    WorkFolder work("rectangle.asc");
    const Outcome outcome = RunProgram({"/A", work.input, "/MESH", work.mesh});
    EXPECT_EQ(outcome.exitCode, kExitMeshWritten);
    const PlaneMesh mesh = ParseMeshFile(ReadFile(work.mesh));
    EXPECT_EQ(outcome.out, work.mesh + ": " + std::to_string(mesh.nodes.size()) + " nodes, " +
                               std::to_string(mesh.elements.size()) + " elements\n");
}

TEST(KDPltProgram, ASelfCrossingOutlineGivesCodeThreeWithItsPoint) {
    WorkFolder work("bow_tie.asc");
    WriteFile(work.mesh, "1 1\n1 0 0\n3 1 1 1\n"); // left over from an earlier run
    const Outcome outcome = RunProgram({"/S", "/A", work.input, "/MESH", work.mesh});
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_EQ(work.folder.Names(), (std::vector<std::string>{"input.asc", "mesh.mer"}));
    EXPECT_EQ(ReadFile(work.meshErrors), "MESH_ERRORS\r\n<ErrorCodes>\r\n3\r\n</ErrorCodes>\r\n"
                                         "<Points>\r\n300.000000\t200.000000\r\n</Points>\r\n");
    EXPECT_NE(outcome.err.find("error 3: outline crosses itself: slab 1"), std::string::npos)
        << outcome.err;
}

TEST(KDPltProgram, FailuresBeforeMeshingAreReportedInTheMeshErrorFile) {
    WorkFolder missing("");
    Outcome outcome = RunProgram({"/A", missing.input, "/MESH", missing.mesh});
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_EQ(ReadFile(missing.meshErrors), ErrorFile({femplt::kSolverErrorInputUnreadable}));

    WorkFolder tooFine("rectangle.asc");
    WriteFile(tooFine.input, [&] {
        std::string text = ReadFile(tooFine.input);
        text.replace(text.find("50.000000"), 9, " 0.100000");
        text.replace(text.find("10.000000"), 9, " 0.100000");
        return text;
    }());
    outcome = RunProgram({"/A", tooFine.input, "/MESH", tooFine.mesh});
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_EQ(ReadFile(tooFine.meshErrors), ErrorFile({femplt::kSolverErrorMeshTooLarge}));
    EXPECT_FALSE(FileExists(tooFine.mesh));
}

TEST(KDPltProgram, AnEarlierErrorFileDoesNotOutliveASuccessfulRun) {
    WorkFolder work("rectangle.asc");
    WriteFile(work.meshErrors, ErrorFile({5}));
    const Outcome outcome = RunProgram({"/S", "/A", work.input, "/MESH", work.mesh});
    EXPECT_EQ(outcome.exitCode, kExitMeshWritten);
    EXPECT_EQ(work.folder.Names(), (std::vector<std::string>{"input.asc", "mesh.msh"}));
}

TEST(KDPltProgram, AResultsRunReportsThatNoResultsExist) {
    WorkFolder work("rectangle.asc");
    const std::string results = work.folder.File("Level_1_Slab_A.asf");
    Outcome outcome = RunProgram({"/S", "/A", work.input, "/MESH", work.mesh, "/RESULTS", results});
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_EQ(work.folder.Names(), (std::vector<std::string>{"Level_1_Slab_A.aer", "input.asc"}));
    EXPECT_EQ(ReadFile(work.folder.File("Level_1_Slab_A.aer")),
              "RESULTS_ERRORS\r\n<ErrorCodes>\r\n8\r\n</ErrorCodes>\r\n");

    // The input's own errors come first; the results error file has no point list.
    WorkFolder crossing("bow_tie.asc");
    const std::string crossingResults = crossing.folder.File("R.asf");
    outcome =
        RunProgram({"/A", crossing.input, "/MESH", crossing.mesh, "/RESULTS", crossingResults});
    EXPECT_EQ(ReadFile(crossing.folder.File("R.aer")),
              "RESULTS_ERRORS\r\n<ErrorCodes>\r\n3\r\n8\r\n</ErrorCodes>\r\n");
}

TEST(KDPltProgram, WrongArgumentsExitWithTwoAndWriteNothing) {
    WorkFolder work("rectangle.asc");
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"/S", "/A", work.input},
        {"/S", "/A", work.input, "/MESH"},
        {"/S", "/Q", work.input, "/MESH", work.mesh},
        {"/S", "/A", work.input, "/MESH", work.mesh, "/RESULTS"},
    };
    for (const auto& arguments : wrong) {
        const Outcome outcome = RunProgram(arguments);
        EXPECT_EQ(outcome.exitCode, kExitUsage);
        EXPECT_NE(outcome.err.find("usage: KDPlt.exe"), std::string::npos) << outcome.err;
        EXPECT_EQ(work.folder.Names(), (std::vector<std::string>{"input.asc"}));
    }
}

TEST(KDPltProgram, AnUnwritableFolderIsReportedOnStandardError) {
    WorkFolder work("rectangle.asc");
    const std::string nowhere = work.folder.File("missing/mesh.msh");
    const Outcome outcome = RunProgram({"/A", work.input, "/MESH", nowhere});
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_NE(outcome.err.find("error 7"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("missing/mesh.mer"), std::string::npos) << outcome.err;
}
