// The mesher's watched child: whatever ends it, the library finds an error file.
#include "KdpltTestSupport.h"
#include "ProgramRunner.h"
#include "kdplt/OutputFiles.h"
#include "kdplt/WatchedRun.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sstream>
#include <string>

using namespace femplt::kdplt;
using namespace femplt::kdplt::test;

namespace {

// Throws where nothing can catch it, as Gmsh does inside its OpenMP loops.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
void ThrowThroughNoexcept() noexcept {
    throw std::string("Invalid boundary mesh (overlapping facets)");
}
#pragma GCC diagnostic pop

TEST(WatchedRun, TellsHowTheChildEnded) {
    const ChildEnd normal =
        RunInChild([](const PhaseReport& report, std::ostream& out, std::ostream& err) {
            report(RunPhase::meshing);
            out << "summary\n";
            err << "note\n";
            return 1;
        });
    EXPECT_EQ(normal.exitCode, 1);
    EXPECT_EQ(normal.signal, 0);
    EXPECT_EQ(normal.phase, 'm');
    EXPECT_EQ(normal.summary, "summary\n");
    EXPECT_EQ(normal.errors, "note\n");

    const ChildEnd crashed =
        RunInChild([](const PhaseReport& report, std::ostream&, std::ostream&) {
            report(RunPhase::analysis);
            // A sanitizer's handler would turn the crash into an exit of its own.
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
            return 0;
        });
    EXPECT_EQ(crashed.signal, SIGSEGV);
    EXPECT_EQ(crashed.phase, 'a');

    const ChildEnd terminated =
        RunInChild([](const PhaseReport& report, std::ostream&, std::ostream&) {
            report(RunPhase::meshing);
            ThrowThroughNoexcept();
            return 0;
        });
    EXPECT_EQ(terminated.signal, SIGABRT);
    EXPECT_EQ(terminated.thrown, "Invalid boundary mesh (overlapping facets)");
}

TEST(WatchedRun, ACrashLeavesTheErrorFileOfItsPhase) {
    TemporaryFolder folder;
    SolverArguments mesh;
    mesh.inputPath = folder.File("input.asc");
    mesh.meshPath = folder.File("mesh.msh");
    ChildEnd end;
    end.signal = SIGABRT;
    end.phase = 'm';
    end.thrown = "Gmsh: overlapping facets";
    std::ostringstream errors;
    EXPECT_EQ(ReportChildEnd(mesh, end, errors), kExitFailed);
    EXPECT_EQ(ReadFile(folder.File("mesh.mer")),
              ErrorFileText(kMeshErrorHead, {femplt::kSolverErrorMesherCrashed}, {}));
    EXPECT_NE(errors.str().find("error 20: the mesher failed inside Gmsh: killed by signal 6"),
              std::string::npos)
        << errors.str();
    EXPECT_NE(errors.str().find("after Gmsh: overlapping facets"), std::string::npos);

    // The results run's plate analysis: its mesh file, renamed already, goes too.
    SolverArguments results = mesh;
    results.resultsPath = folder.File("R.asf");
    WriteFile(mesh.meshPath, "1 0\n1 0 0\n");
    end.signal = SIGSEGV;
    end.phase = 'a';
    end.thrown.clear();
    EXPECT_EQ(ReportChildEnd(results, end, errors), kExitFailed);
    EXPECT_EQ(ReadFile(folder.File("R.aer")),
              ErrorFileText(kResultsErrorHead, {femplt::kSolverErrorAnalysisCrashed}, {}));
    EXPECT_FALSE(FileExists(mesh.meshPath));
}

} // namespace

namespace {

// About 300 area-load outlines over each other, each corner moved by up to 0.02 cm: the
// outcome must be an error file with a code of its own, whatever part of the mesher gives up.
std::string NearlyCoincidentOutlines(int count) {
    std::string loads = "@LOADA Id Slab LcNr PolNr NodeNr1 NodeNr2 NodeNr3 Value1 Value2 Value3 "
                        "Varying\n";
    std::string polylines = "@POLYLINE Id Count Nodes\nPOLYLINE 1 5 1 2 3 4 1\n";
    std::string nodes = "@NODE Id X Y Z\nNODE 1 0 0 285\nNODE 2 600 0 285\nNODE 3 600 400 "
                        "285\nNODE 4 0 400 285\n";
    const double corners[4][2] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    int node = 4;
    for (int k = 0; k < count; ++k) {
        const int first = node + 1;
        for (int c = 0; c < 4; ++c) {
            const double dx = 0.02 * std::sin(12.9898 * (k * 4 + c));
            const double dy = 0.02 * std::cos(78.233 * (k * 4 + c));
            nodes += "NODE " + std::to_string(++node) + " " + std::to_string(corners[c][0] + dx) +
                     " " + std::to_string(corners[c][1] + dy) + " 285\n";
        }
        polylines += "POLYLINE " + std::to_string(k + 2) + " 5 " + std::to_string(first) + " " +
                     std::to_string(first + 1) + " " + std::to_string(first + 2) + " " +
                     std::to_string(first + 3) + " " + std::to_string(first) + "\n";
        loads += "LOADA " + std::to_string(k + 1) + " 1 1 " + std::to_string(k + 2) + " " +
                 std::to_string(first) + " " + std::to_string(first + 1) + " " +
                 std::to_string(first + 2) + " 0.0005 0.0005 0.0005 0\n";
    }
    return "TYPE ASCII_EXPORT_BUILDING\nFEM_SIZE 50 10\nFEM_PROPERTY 0 1 0\n"
           "@SLAB Id PolNr Thick Bedd SecondLevel TopLevel Param5 Param6 BauEl Param1 Param2 "
           "Param3 Param4 SlabCode\nSLAB 1 1 20 0 285 285 0 0 1 0 0 0 0 0\n" +
           loads + polylines + nodes;
}

// 300 of them made Gmsh abort; 110 to 200 kept it busy for minutes. They never reach it now.
TEST(WatchedRun, NearlyCoincidentAreaLoadsAreRefusedWithTheirPoints) {
    for (const int count : {150, 300}) {
        WorkFolder work("rectangle.asc");
        WriteFile(work.input, NearlyCoincidentOutlines(count));
        const Outcome outcome = RunProgram({"/S", "/A", work.input, "/MESH", work.mesh});
        ASSERT_TRUE(FileExists(work.meshErrors)) << outcome.err;
        EXPECT_EQ(outcome.exitCode, kExitFailed);
        const std::string text = ReadFile(work.meshErrors);
        EXPECT_EQ(text.rfind("MESH_ERRORS\r\n<ErrorCodes>\r\n3\r\n</ErrorCodes>\r\n<Points>", 0),
                  0u)
            << text.substr(0, 200);
        EXPECT_NE(outcome.err.find("error 3: outlines or lines come closer than 1 mm"),
                  std::string::npos)
            << outcome.err;
    }
}

} // namespace
