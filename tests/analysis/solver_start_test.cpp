/*
 * Tests how StartMeshGeneration finds the solver, composes its command and runs it. The program
 * path is the registry directory plus KDPlt.exe. The switch text depends on host switch 344, and
 * the input, mesh and optional results paths are quoted in the line but passed as separate
 * arguments. It also covers length limits per system version, removal of the input file, exit
 * statuses, signals and time limits. SolverStartTest records starts with a fake runner, while
 * FakeSolverScriptTest runs a shell script installed as KDPlt.exe.
 */
#include "FileFixtures.h"
#include "MeshAccess.h"
#include "platform/hostui/HostSettings.h"
#include "platform/os/RegistryKeys.h"
#include "support/FakeProcessRunner.h"
#include "support/RecordingHost.h"
#include "support/ScopedRegistry.h"
#include "support/ScopedSystemVersion.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using femplt::MeshAccess;
using Arguments = std::vector<std::string>;

// snprintf cuts the name to the field and always writes a terminator.
void SetName(char (&field)[femplt::kPathFieldSize], const std::string& name) {
    std::snprintf(field, sizeof field, "%s", name.c_str());
}

// The solver found at C:\S\ and the work files in C:\W\, as the host's examples
// have them; the fake runner only records what would be started.
class SolverStartTest : public ::testing::Test {
protected:
    // "R.asf" is the results name that the results-run examples expect after the work directory.
    SolverStartTest() { SetName(mesh.ResultsName, "R.asf"); }

    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    // The solver directory in the registry; the program path is this plus "KDPlt.exe".
    femplt::ScopedRegistry registry{"C:\\S\\"};
    femplt::FakeProcessRunner solver;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

// Setting 0 puts "/S" before "/A", and setting 1 leaves it out.
struct WorkedExample {
    int switchSetting; // host switch 344
    bool resultsRun;
    const char* line;
    Arguments arguments;
};

TEST_F(SolverStartTest, StartsTheCommandOfTheWorkedExamples) {
    // Each line has two blanks after the program. The arguments split only the switch text on
    // blanks, so each quoted path stays whole.
    const WorkedExample examples[] = {
        {0,
         false,
         R"(C:\S\KDPlt.exe  /S /A "C:\W\input.asc" /MESH "C:\W\mesh.msh")",
         {R"(C:\S\KDPlt.exe)", "/S", "/A", R"(C:\W\input.asc)", "/MESH", R"(C:\W\mesh.msh)"}},
        {0,
         true,
         R"(C:\S\KDPlt.exe  /S /A "C:\W\input.asc" /MESH "C:\W\mesh.msh" /RESULTS "C:\W\R.asf")",
         {R"(C:\S\KDPlt.exe)", "/S", "/A", R"(C:\W\input.asc)", "/MESH", R"(C:\W\mesh.msh)",
          "/RESULTS", R"(C:\W\R.asf)"}},
        {1,
         false,
         R"(C:\S\KDPlt.exe  /A "C:\W\input.asc" /MESH "C:\W\mesh.msh")",
         {R"(C:\S\KDPlt.exe)", "/A", R"(C:\W\input.asc)", "/MESH", R"(C:\W\mesh.msh)"}},
    };
    for (const WorkedExample& example : examples) {
        SCOPED_TRACE(example.line);
        // The setting is put back before run is used, yet it still decides the switches. So the
        // switch is read when the mesh object is constructed.
        const int previous = femplt::SetHostSwitch(kSolverSwitchSetting, example.switchSetting);
        Tarsel_FemPlatte_KTA_Mesh run;
        femplt::SetHostSwitch(kSolverSwitchSetting, previous);
        run.WorkDir = "C:\\W\\";
        SetName(run.ResultsName, "R.asf");

        // Counting the calls before the start checks that each example starts the solver exactly
        // once.
        const std::size_t callsBefore = solver.Calls().size();
        EXPECT_TRUE(MeshAccess::StartMeshGeneration(run, example.resultsRun));
        EXPECT_EQ(run.LastSolverCommand().line, example.line);
        ASSERT_EQ(solver.Calls().size(), callsBefore + 1);
        EXPECT_EQ(solver.Calls().back(), example.arguments);
        // ExeDir holds the full program path once a start has composed it.
        EXPECT_STREQ(run.ExeDir, R"(C:\S\KDPlt.exe)");
    }
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(SolverStartTest, EachCallReadsTheDirectoryAnewSoTheProgramNameIsAppendedOnce) {
    mesh.WorkDir = "C:\\W\\";
    ASSERT_TRUE(MeshAccess::StartMeshGeneration(mesh, false));
    ASSERT_TRUE(MeshAccess::StartMeshGeneration(mesh, false));
    // The second start still has the program named once; the directory is read anew rather than
    // extended in ExeDir.
    EXPECT_EQ(solver.Calls()[1][0], R"(C:\S\KDPlt.exe)");
}

// A path is one argument whatever it holds: quotes, blanks and shell words in
// the working directory cannot add arguments or start anything else.
TEST_F(SolverStartTest, APathNeverChangesWhatRuns) {
    // The trailing "/" lets the file names be joined directly onto the hostile directory.
    const std::string hostile = workDir.Path() + R"(a" & rm -rf ~ ; "b/)";
    mesh.WorkDir = hostile.c_str();
    ASSERT_TRUE(MeshAccess::StartMeshGeneration(mesh, true));
    const Arguments expected{R"(C:\S\KDPlt.exe)",
                             "/S",
                             "/A",
                             hostile + "input.asc",
                             "/MESH",
                             hostile + "mesh.msh",
                             "/RESULTS",
                             hostile + "R.asf"};
    EXPECT_EQ(solver.Calls().back(), expected);
}

TEST_F(SolverStartTest, AfterARunTheInputFileIsGoneWhateverTheSolverDid) {
    // 0 and 1 are treated as normal endings, and 137 as one to report.
    for (int exitCode : {0, 1, 137}) {
        femplt::test::WriteFile(workDir.File("input.asc"), "input");
        solver.SetExitCode(exitCode);
        // The host is cleared each round, so the message check sees only this run.
        host.Clear();
        // 0 and 1 leave an output file to read; any other status is said on its own.
        EXPECT_EQ(MeshAccess::StartMeshGeneration(mesh, false), exitCode != 137);
        // The input file is removed whatever the exit status.
        EXPECT_FALSE(femplt::test::Exists(workDir.File("input.asc"))) << "exit code " << exitCode;
        EXPECT_EQ(host.PlainTexts(),
                  exitCode == 137
                      ? std::vector<std::string>{"KDPlt.exe ended with exit status 137."}
                      : std::vector<std::string>{});
    }
}

// Real solver stand-ins: a script in place of KDPlt.exe, started as the program would be.
class FakeSolverScriptTest : public ::testing::Test {
protected:
    // Writes an owner-only executable shell script named KDPlt.exe into the work directory. The
    // registry below points there, so this script is what runs.
    void Install(const std::string& body) {
        const std::string path = workDir.File("KDPlt.exe");
        femplt::test::WriteFile(path, "#!/bin/sh\n" + body + "\n");
        ASSERT_EQ(chmod(path.c_str(), 0700), 0);
    }

    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    // The registry names the work directory, so the program path becomes workDir + "KDPlt.exe".
    femplt::ScopedRegistry registry{workDir.Path()};
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

TEST_F(FakeSolverScriptTest, ASolverThatCrashesIsReportedWithItsSignal) {
    // The script ends itself with SIGSEGV. Only the start of the message is checked, up to the "("
    // before the signal's description.
    Install("kill -SEGV $$");
    femplt::test::WriteFile(workDir.File("input.asc"), "input");
    EXPECT_FALSE(MeshAccess::StartMeshGeneration(mesh, false));
    ASSERT_EQ(host.PlainTexts().size(), 1u);
    EXPECT_EQ(host.PlainTexts()[0].rfind("KDPlt.exe was ended by signal 11 (", 0), 0u)
        << host.PlainTexts()[0];
    // Even after a crash the input file is gone.
    EXPECT_FALSE(femplt::test::Exists(workDir.File("input.asc")));
}

TEST_F(FakeSolverScriptTest, ASolverThatHangsIsEndedAtTheTimeLimit) {
    // The shell writes its PID next to the script and then replaces itself with sleep through
    // exec. The recorded PID is therefore the hanging process.
    Install("echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 60");
    // A 400 ms limit is set, and the previous one is put back right after the start.
    const auto previous = femplt::SetProcessTimeLimit(std::chrono::milliseconds(400));
    const auto start = std::chrono::steady_clock::now();
    const bool started = MeshAccess::StartMeshGeneration(mesh, false);
    femplt::SetProcessTimeLimit(previous);
    EXPECT_FALSE(started);
    // Finishing well under the script's 60 s sleep shows the process was ended, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(host.PlainTexts(),
              std::vector<std::string>{
                  "KDPlt.exe did not finish within the time limit of 0.4 s and was ended."});
    std::ifstream pidFile(workDir.File("pid"));
    pid_t pid = 0;
    ASSERT_TRUE(pidFile >> pid);
    // Reaped: no process of that number is left, not even a zombie.
    EXPECT_NE(kill(pid, 0), 0);
}

// A FIFO in place of the mesh file would block a reader that opened it.
TEST_F(FakeSolverScriptTest, AFifoInPlaceOfTheMeshFileIsNotWaitedFor) {
    // The script leaves a FIFO named mesh.msh and exits with 0, so the start itself succeeds.
    Install("mkfifo \"$(dirname \"$0\")/mesh.msh\"; exit 0");
    ASSERT_TRUE(MeshAccess::StartMeshGeneration(mesh, false));
    MeshAccess::ReadMeshFromMeshFile(mesh);
    // The reader gives up without blocking: no nodes and the same message as for a missing mesh
    // file.
    EXPECT_EQ(mesh.NodeCount, 0);
    EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Cannot open MER file"});
}

TEST_F(SolverStartTest, AProgramThatCannotBeStartedGives601723AndKeepsTheInput) {
    femplt::test::WriteFile(workDir.File("input.asc"), "input");
    // Unlike after a run, the input file is kept when the program cannot be started.
    solver.FailToStart();
    EXPECT_FALSE(MeshAccess::StartMeshGeneration(mesh, false));
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601723});
    EXPECT_TRUE(femplt::test::Exists(workDir.File("input.asc")));
}

TEST_F(SolverStartTest, WithoutTheRegistryValueNothingStarts) {
    // This registry has no value and stands in for the fixture's for the rest of the test.
    femplt::ScopedRegistry empty;
    femplt::test::WriteFile(workDir.File("input.asc"), "input");
    EXPECT_FALSE(MeshAccess::StartMeshGeneration(mesh, false));
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601723});
    EXPECT_TRUE(solver.Calls().empty());
    EXPECT_TRUE(femplt::test::Exists(workDir.File("input.asc")));
}

TEST_F(SolverStartTest, RegistryValuesThatDoNotFitOrNameNoDirectoryAreNotRead) {
    // The field holds 260 bytes. A value is read only if it is non-empty, at most 259 bytes long
    // and free of zero bytes; the last row has a zero at index 4.
    struct Case {
        std::string value;
        bool read;
    };
    const Case
        cases[] =
            {
                {"/opt/femplt/bin/", true},
                {"/" + std::string(258, 'd'), true}, // 259 bytes and the terminator fill the 260
                {"/" + std::string(259, 'd'), false},
                {"/" + std::string(400, 'd'), false},
                {"", false},
                {std::string("/opt\0/x/", 8), false},
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.size());
        femplt::ScopedRegistry registry(c.value);
        // The preset text shows that a refused value leaves the buffer untouched.
        char buffer[femplt::kPathFieldSize] = "unchanged";
        EXPECT_EQ(MeshAccess::GetVemtoExePath(mesh, buffer), c.read);
        // std::string stops at the terminator, so a read value must come back whole.
        EXPECT_EQ(std::string(buffer), c.read ? c.value : "unchanged");
    }
}

// Program C:\S\KDPlt.exe (14), switches, input "C:\W\input.asc" and mesh
// "C:\W\mesh.msh": the mesh line is 53 characters plus the switch text.
std::string SwitchesForLineLength(std::size_t length) {
    // Pads " /A" with blanks so the whole line is exactly length characters. For example, 259
    // gives " /A" and 203 blanks. It needs length of at least 56.
    return " /A" + std::string(length - 53 - 3, ' ');
}

TEST_F(SolverStartTest, TheCommandLineMustStayBelowItsLimit) {
    struct Case {
        std::optional<femplt::SystemVersion> version;
        bool resultsRun;
        std::size_t length;
        bool started;
    };
    const femplt::SystemVersion nt50{5, 0, femplt::kPlatformWindowsNT};
    const femplt::SystemVersion nt51{5, 1, femplt::kPlatformWindowsNT};
    const femplt::SystemVersion posix50{5, 0, femplt::kPlatformPosix};
    // The tail is 22 characters: " /RESULTS " (10) and the quoted "C:\W\R.asf" (12).
    const std::size_t tail = std::string(R"( /RESULTS "C:\W\R.asf")").size();
    // With no version, POSIX 5.0 or NT 5.1, lines up to 1089 characters start and 1090 is refused.
    // On NT 5.0 the bound is 259 and 260.
    const Case cases[] = {
        {std::nullopt, false, 1089, true},
        {std::nullopt, false, 1090, false},
        {posix50, false, 1089, true},
        {posix50, false, 1090, false},
        {nt51, false, 1089, true},
        {nt50, false, 259, true},
        {nt50, false, 260, false},
        // The results tail counts as well.
        {std::nullopt, true, 1089 - tail, true},
        {std::nullopt, true, 1090 - tail, false},
        {nt50, true, 259 - tail, true},
        {nt50, true, 260 - tail, false},
    };
    mesh.WorkDir = "C:\\W\\";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " results " << c.resultsRun
                                        << " NT 5.0 " << (c.version == nt50));
        // A case without a version runs with no system version set.
        femplt::ScopedSystemVersion version(c.version);
        const std::string switches = SwitchesForLineLength(c.length);
        // switches lives until the end of the round, so the pointer stored in the mesh stays valid
        // through the start.
        mesh.SolverSwitches = switches.c_str();
        host.Clear();
        const std::size_t callsBefore = solver.Calls().size();

        EXPECT_EQ(MeshAccess::StartMeshGeneration(mesh, c.resultsRun), c.started);
        if (c.started) {
            // A results run adds the tail, so the started line is length + 22.
            EXPECT_EQ(mesh.LastSolverCommand().line.size(),
                      c.resultsRun ? c.length + tail : c.length);
            EXPECT_EQ(solver.Calls().size(), callsBefore + 1);
            EXPECT_TRUE(host.Messages().empty());
        } else {
            EXPECT_EQ(solver.Calls().size(), callsBefore);
            // A refused line starts nothing and shows "Paths too long!".
            EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Paths too long!"});
        }
    }
}

TEST_F(SolverStartTest, AllFourPathsAreTriedAndOneTooLongStopsTheRun) {
    // The short program path "/s/" keeps the command line far from its own limit, so only the path
    // field limit matters.
    registry.SetValue(femplt::kSolverDirectoriesKey, femplt::kSolverExePathValue, "/s/");
    for (std::size_t length : {250u, 251u}) {
        SCOPED_TRACE(length);
        // The work path is exactly length characters long. With "input.asc" (9) it is 259 for 250
        // and 260 for 251, while "mesh.msh" and "R.asf" fit in both.
        const std::string workPath = "/" + std::string(length - 2, 'w') + "/";
        mesh.WorkDir = workPath.c_str();
        // The preset shows whether a refused run writes the input path.
        SetName(mesh.InputPath, "earlier");
        host.Clear();
        const bool started = MeshAccess::StartMeshGeneration(mesh, false);
        // The mesh and results paths are set even in the refused run, so every path is built
        // before the run stops.
        EXPECT_STREQ(mesh.MeshPath, (workPath + "mesh.msh").c_str());
        EXPECT_STREQ(mesh.ResultsPath, (workPath + "R.asf").c_str());
        if (length == 250) {
            EXPECT_TRUE(started);
            EXPECT_STREQ(mesh.InputPath, (workPath + "input.asc").c_str());
            EXPECT_TRUE(host.Messages().empty());
        } else {
            // "input.asc" brings the input path to 260: it is left as it was.
            EXPECT_FALSE(started);
            EXPECT_STREQ(mesh.InputPath, "earlier");
            EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Paths too long!"});
        }
    }
    // Only the 250 run started the solver.
    EXPECT_EQ(solver.Calls().size(), 1u);
}

// The limit is a size the line must stay below: a limit of line.size() + 1 succeeds, and
// line.size() yields no command. Only the switch texts are split on blanks; "/w/in put.asc" stays
// one argument.
TEST(ComposeSolverCommand, LimitsTheLineAndSplitsOnlyTheSwitches) {
    const femplt::SolverCommandParts mesh{"/p/KDPlt.exe", " /S /A ",    "/w/in put.asc", " /MESH ",
                                          "/w/mesh.msh",  std::nullopt, std::nullopt};
    const std::string line = R"(/p/KDPlt.exe  /S /A "/w/in put.asc" /MESH "/w/mesh.msh")";
    const auto command = femplt::ComposeSolverCommand(mesh, line.size() + 1);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->line, line);
    EXPECT_EQ(command->arguments,
              (Arguments{"/p/KDPlt.exe", "/S", "/A", "/w/in put.asc", "/MESH", "/w/mesh.msh"}));
    // A line exactly as long as the limit yields an empty result.
    EXPECT_FALSE(femplt::ComposeSolverCommand(mesh, line.size()));

    femplt::SolverCommandParts results = mesh;
    results.resultsSwitch = " /RESULTS ";
    results.resultsPath = "/w/r.asf";
    const std::string full = line + R"( /RESULTS "/w/r.asf")";
    EXPECT_EQ(femplt::ComposeSolverCommand(results, full.size() + 1)->line, full);
    EXPECT_FALSE(femplt::ComposeSolverCommand(results, full.size()));
}

} // namespace
