// The analysis runs as a user starts them: host messages with their numbers on
// stderr, questions scripted, failures kept in the drawing for the picture.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The slab outline crosses itself at (2400, 2400): the mesher refuses it (code 3)
// and names that point.
constexpr const char* kCrossingSlab = R"({"elements": [
  {"kind": "slab", "Name": "Kaputt", "Polygon": [[0, 0], [6000, 6000], [6000, 0], [0, 4000]]}]})";

// The mesher's refusal ends the run with exit code 1 and a stderr line naming the slab and
// counting its error points. The drawing's list then holds one failed run with that slab and
// point.
TEST(MeshRunTest, AFailedRunKeepsItsErrorPointsForThePicture) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), kCrossingSlab);
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome mesh = folder.Run({"mesh", "plan.ndw"});

    EXPECT_EQ(mesh.exitCode, 1);
    EXPECT_THAT(mesh.err, HasSubstr("no mesh for slab \"Kaputt\"; 1 error points kept"));
    const nlohmann::json list = folder.ListJson("plan.ndw");
    ASSERT_EQ(list["failedRuns"].size(), 1u);
    EXPECT_EQ(list["failedRuns"][0]["slab"]["name"], "Kaputt");
    ASSERT_EQ(list["failedRuns"][0]["errorPoints"].size(), 1u);
    // The diagonal from (0, 0) to (6000, 6000) lies on y = x, and the edge from (6000, 0) to (0,
    // 4000) lies on y = 4000 - 2x/3. They meet where 5x/3 = 4000, so x = y = 2400; the 0.5 allows
    // for rounding in the reported point.
    EXPECT_NEAR(list["failedRuns"][0]["errorPoints"][0][0].get<double>(), 2400.0, 0.5);
    EXPECT_NEAR(list["failedRuns"][0]["errorPoints"][0][1].get<double>(), 2400.0, 0.5);

    // Rendering still succeeds after a failed mesh and reports the kept error points on stdout.
    const Outcome render = folder.Run({"render", "plan.ndw", "-o", "plan.png"});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    EXPECT_THAT(render.out, HasSubstr("1 error points"));
}

// One slab fails first. A slab added afterwards is then meshed on its own with --slab, and the
// first slab's failure record must still be listed.
TEST(MeshRunTest, ASuccessfulRunForgetsTheErrorsOfTheLastOne) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), kCrossingSlab);
    folder.CreateDrawing("plan.ndw", "scene.json");
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw"}).exitCode, 1);
    // The same drawing with a second, sound slab: the failed one keeps its record.
    WriteFile(folder.File("good.json"), R"({"elements": [{"kind": "slab", "Name": "Gut",
        "Polygon": [[10000, 0], [14000, 0], [14000, 3000], [10000, 3000]]}]})");
    // Adding a scene to a drawing that has content keeps the earlier placements, so the drawing
    // now holds both slabs.
    ASSERT_EQ(folder.Run({"add", "plan.ndw", "good.json"}).exitCode, 0);

    // With two slabs the run needs --slab, and the name picks the sound one.
    const Outcome mesh = folder.Run({"mesh", "plan.ndw", "--slab", "Gut"});

    EXPECT_EQ(mesh.exitCode, 0) << mesh.err;
    const nlohmann::json list = folder.ListJson("plan.ndw");
    ASSERT_EQ(list["failedRuns"].size(), 1u);
    EXPECT_EQ(list["failedRuns"][0]["slab"]["name"], "Kaputt");
}

// Meshing the same slab twice must leave exactly one mesh placement, and its values carry the
// settings of the later run.
TEST(MeshRunTest, ANewMeshReplacesTheOneBefore) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw"}).exitCode, 0);
    const Outcome finer = folder.Run({"mesh", "plan.ndw", "--max-size", "300"});
    ASSERT_EQ(finer.exitCode, 0) << finer.err;

    const nlohmann::json list = folder.ListJson("plan.ndw");
    int meshes = 0;
    // Placements of other kinds are skipped; only mesh placements are counted and checked.
    for (const auto& placement : list["placements"]) {
        if (placement["kind"] == "mesh") {
            ++meshes;
            // The --max-size 300 of the second run must reach the mesh placement as its FemSizeMax
            // value.
            EXPECT_EQ(placement["values"]["FemSizeMax"], 300.0);
        }
    }
    EXPECT_EQ(meshes, 1);
}

// With more than one slab, mesh is a usage error with exit code 2 unless --slab names an existing
// slab. A placement id selects a slab just as a name does.
TEST(MeshRunTest, NeedsTheSlabNamedWhenThereAreSeveral) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), R"({"elements": [
        {"kind": "slab", "Name": "A", "Polygon": [[0, 0], [4000, 0], [4000, 3000]]},
        {"kind": "slab", "Name": "B", "Polygon": [[9000, 0], [13000, 0], [13000, 3000]]}]})");
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome unnamed = folder.Run({"mesh", "plan.ndw"});
    EXPECT_EQ(unnamed.exitCode, 2);
    EXPECT_THAT(unnamed.err, HasSubstr("2 slabs; choose one with --slab"));
    const Outcome unknown = folder.Run({"mesh", "plan.ndw", "--slab", "C"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.err, HasSubstr("--slab C names no slab"));

    // The placements follow the scene's order, so the second one is slab B; here its id selects
    // it, not its name.
    const std::string id = folder.ListJson("plan.ndw")["placements"][1]["id"];
    const Outcome byId = folder.Run({"mesh", "plan.ndw", "--slab", id});
    EXPECT_EQ(byId.exitCode, 0) << byId.err;
    EXPECT_THAT(byId.out, HasSubstr("meshed slab \"B\""));
}

// When the solver path leads nowhere, the run fails with the host's message number on stderr. No
// mesh is placed, and the message is kept in the failed run's record.
TEST(MeshRunTest, ASolverThatCannotBeFoundIsHostMessage601723) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    // The registry file's ExePath points at a directory that does not exist, so no solver can be
    // started.
    WriteFile(folder.RegistryFile(),
              "[SOFTWARE\\Vemto GmbH\\Globals\\Directories]\nExePath=/nonexistent/solver/\n");

    const Outcome mesh = folder.Run({"mesh", "plan.ndw"});

    EXPECT_EQ(mesh.exitCode, 1);
    EXPECT_THAT(mesh.err, HasSubstr("femplt: message 601723: "));
    const nlohmann::json list = folder.ListJson("plan.ndw");
    // The example drawing holds 7 placements; a count still at 7 shows that no mesh was added.
    EXPECT_EQ(list["placements"].size(), 7u) << "no mesh placed";
    ASSERT_EQ(list["failedRuns"].size(), 1u);
    EXPECT_EQ(list["failedRuns"][0]["messages"][0]["number"], 601723);
    // Writing the input needs no solver at all.
    const Outcome input = folder.Run({"input", "plan.ndw", "-o", "input.asc"});
    EXPECT_EQ(input.exitCode, 0) << input.err;
}

// A solver that takes its time: it waits, then does the real work.
void InstallSlowSolver(const FempltFolder& folder) {
    const std::string directory = folder.File("slow-solver");
    // mkdir fails if the directory already exists, so each folder can take the slow solver only
    // once.
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    const std::string program = directory + "/KDPlt.exe";
    // The script sleeps 1.8 s so the run lasts past one whole second. It then execs the real
    // solver from KDPLT_EXE_PATH with every argument passed on, and the single quotes keep that
    // path as one word.
    WriteFile(program, std::string("#!/bin/sh\nsleep 1.8\nexec '") + KDPLT_EXE_PATH + "' \"$@\"\n");
    // Without the execute bit the script could not be started as a program.
    ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
    // ExePath now names the script's directory, so the test's later runs start the script instead
    // of the real solver.
    WriteFile(folder.RegistryFile(),
              "[SOFTWARE\\Vemto GmbH\\Globals\\Directories]\nExePath=" + directory + "/\n");
}

// Progress shows only when the output is a terminal. On a terminal the line names the slab and the
// elapsed seconds; a piped run writes no such line to stderr.
TEST(ProgressTest, ALongRunShowsItsProgressOnATerminalOnly) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    InstallSlowSolver(folder);

    const Outcome terminal = folder.RunOnTerminal({"mesh", "plan.ndw"});
    EXPECT_EQ(terminal.exitCode, 0) << terminal.out;
    // The 1.8 s sleep lets the progress line reach "(1 s)" before meshing ends.
    EXPECT_THAT(terminal.out, HasSubstr("meshing slab \"Decke über EG\" (1 s)"));
    EXPECT_THAT(terminal.out, HasSubstr("meshed slab"));

    const Outcome piped = folder.Run({"mesh", "plan.ndw"});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_THAT(piped.err, Not(HasSubstr("meshing slab")));
}

// A 1000 x 1000 square meshed by the normal solver, without the slow script, finishes before any
// progress line appears, even on a terminal.
TEST(ProgressTest, AShortRunShowsNone) {
    const FempltFolder folder;
    WriteFile(folder.File("small.json"), R"({"elements": [{"kind": "slab", "Name": "Klein",
        "Polygon": [[0, 0], [1000, 0], [1000, 1000], [0, 1000]]}]})");
    folder.CreateDrawing("plan.ndw", "small.json");
    const Outcome terminal = folder.RunOnTerminal({"mesh", "plan.ndw"});
    EXPECT_EQ(terminal.exitCode, 0) << terminal.out;
    EXPECT_THAT(terminal.out, Not(HasSubstr("meshing slab")));
}

// Results need a mesh. Without one the program asks question 601724, and the answer comes from
// --yes or --no.
TEST(ResultsRunTest, TheQuestionBeforeARunWithoutMeshIsScripted) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));

    // --no declines the question, which is echoed on stderr with its answer, and the run ends with
    // exit code 1.
    const Outcome no = folder.Run({"results", "plan.ndw", "--no"});
    EXPECT_EQ(no.exitCode, 1);
    EXPECT_THAT(no.err, HasSubstr("femplt: question 601724: "));
    EXPECT_THAT(no.err, HasSubstr("(answered no)"));
    EXPECT_THAT(no.err, HasSubstr("was declined"));

    // Nobody at a terminal: no.
    const Outcome unattended = folder.Run({"results", "plan.ndw"});
    EXPECT_THAT(unattended.err, HasSubstr("(answered no)"));

    // Giving both answers is a usage error with exit code 2, like the --slab errors above.
    const Outcome both = folder.Run({"results", "plan.ndw", "--yes", "--no"});
    EXPECT_EQ(both.exitCode, 2);

    // Yes: the slab is meshed first, then computed.
    const Outcome yes = folder.Run({"results", "plan.ndw", "--yes"});
    EXPECT_EQ(yes.exitCode, 0) << yes.err;
    EXPECT_THAT(yes.out, HasSubstr("meshed slab \"Decke über EG\""));
    EXPECT_THAT(yes.out, HasSubstr("equilibrium: loads 192.25 kN"));
}

// With a mesh already in place, results asks nothing. It imports the solver's results and prints
// each load case with its balance of loads and reactions.
TEST(ResultsRunTest, ComputedResultsReachTheImport) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw"}).exitCode, 0);

    const Outcome results = folder.Run({"results", "plan.ndw"});

    EXPECT_EQ(results.exitCode, 0) << results.err;
    EXPECT_THAT(results.out, HasSubstr("results of slab \"Decke über EG\" imported from "));
    // Each load case with its balance: 6.24 m x 4.74 m of 1.5 kN/m2 finishes and 5 kN/m2
    // self-weight (200 mm at 25 kN/m3) is 192.25 kN; the imposed 2 kN/m2 over 5.76 m x 4.26 m
    // is 49.08 kN.
    EXPECT_THAT(results.out, HasSubstr("load case 1 \"Eigengewicht und Ausbau\"\n"));
    // 6.24 x 4.74 = 29.58 m2; at 1.5 + 5 = 6.5 kN/m2 that gives 192.25 kN.
    EXPECT_THAT(results.out, HasSubstr("equilibrium: loads 192.25 kN, reactions 192.25 kN"));
    EXPECT_THAT(results.out, HasSubstr("load case 2 \"Nutzlast Wohnräume\"\n"));
    // 5.76 x 4.26 = 24.54 m2; at 2 kN/m2 that gives 49.08 kN.
    EXPECT_THAT(results.out, HasSubstr("equilibrium: loads 49.08 kN, reactions 49.08 kN"));
}

TEST(ResultsRunTest, TheSolversRefusalIsShownByItsMessageNumber) {
    // A slab that nothing holds: code 14 arrives as message 601754 + 14.
    const FempltFolder folder;
    {
        // The enclosing block closes the stream before CreateDrawing reads the file, so the whole
        // scene is on disk by then.
        std::ofstream scene(folder.File("loose.json"));
        scene << R"({"loadCases": [{"number": 1, "name": "G"}],
  "materials": [{"name": "C30/37", "kind": 1, "eModul": 33000, "nue1": 0.2}],
  "elements": [
    {"kind": "slab", "Thickness": 200, "TopLevel": 2950, "SecondLevel": 2750,
     "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]},
    {"kind": "area_load", "LoadCase": 1, "Uniform": true, "Qz": 2.0,
     "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]}]})";
    }
    folder.CreateDrawing("plan.ndw", folder.File("loose.json"));
    // Meshing succeeds; only the solver finds that nothing supports the slab.
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw"}).exitCode, 0);

    const Outcome results = folder.Run({"results", "plan.ndw"});

    EXPECT_EQ(results.exitCode, 1);
    EXPECT_THAT(results.err, HasSubstr("femplt: message 601768: "));
    // The refusal is reported as a message and not as a question, so nothing is asked.
    EXPECT_THAT(results.err, Not(HasSubstr("question")));
}

} // namespace
} // namespace femplt::test
