// What an analysis would drop without a word, found before the run.
#include "FempltProgram.h"

#include "femplt/MeshFigures.h"

#include "elements/AllElements.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/KTA.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// This is a scene without its closing: SceneWith adds the opening brace, and the elements array is
// left open so more elements can follow the slab. The slab is element #1, and load case 1 is the
// only one registered.
constexpr const char* kSlabAndLoadCase = R"(
  "loadCases": [{"number": 1, "name": "Eigengewicht", "value": 1.35}],
  "elements": [
    {"kind": "slab", "Name": "A", "Thickness": 250, "TopLevel": 3000, "SecondLevel": 2750,
     "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]})";

// An empty argument adds no comma and gives the slab alone. For example, one column gives
// {"loadCases": [...], "elements": [slab, column]}.
std::string SceneWith(const std::string& elements) {
    return std::string("{") + kSlabAndLoadCase + (elements.empty() ? "" : ", ") + elements + "]}";
}

// One error case for check: the elements added after the slab, and the text pieces the single
// reported line must contain.
struct Finding {
    const char* name;
    std::string elements;
    std::vector<std::string> report; // parts of the one line reported
};

// Each added element becomes #2 because the slab is #1. Load cases 4 and 2 are unregistered, since
// the scene registers only case 1.
const Finding kFindings[] = {
    {"LoadOfAnUnregisteredLoadCase",
     R"({"kind": "point_load", "Position": [3000, 2000], "Fz": 10, "LoadCase": 4})",
     {"point_load #2 (at (3000, 2000))", "load case 4 is not registered"}},
    {"TemperatureLoadOfAnUnregisteredLoadCase",
     R"({"kind": "temperature_load", "Temp1": 10, "Temp2": -5, "LoadCase": 2,
         "Polygon": [[0, 0], [1000, 0], [1000, 1000], [0, 1000]]})",
     {"temperature_load #2", "load case 2 is not registered"}},
    {"ColumnOutsideEverySlab",
     R"({"kind": "column", "Position": [9000, 2000]})",
     {"column #2 (at (9000, 2000))", "thickness 200, top level 2850, support height 2850",
      "match no slab"}},
    {"OutlineCrossingItself",
     R"({"kind": "opening", "Polygon": [[1000, 1000], [3000, 3000], [3000, 1000], [1000, 2000]]})",
     {"opening #2", "crosses itself"}},
    {"ConstraintLineAboveTheSlab",
     R"({"kind": "constraint_line", "Points": [[0, 2000, 3500], [6000, 2000, 3500]]})",
     {"constraint_line #2", "level 3500 is no slab's mid-plane"}},
};

// This lets gtest print a parameter by its name instead of by its bytes.
void PrintTo(const Finding& finding, std::ostream* out) {
    *out << finding.name;
}

class CheckFindingTest : public ::testing::TestWithParam<Finding> {};

// Every finding must give exit code 1 and exactly one finding in the summary line.
TEST_P(CheckFindingTest, ReportsIt) {
    const Finding& finding = GetParam();
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), SceneWith(finding.elements));
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 1);
    for (const std::string& part : finding.report) {
        EXPECT_THAT(check.out, HasSubstr(part));
    }
    EXPECT_THAT(check.out, HasSubstr("plan.ndw: 1 finding\n"));
}

// Test names come from Finding::name, so each name must be unique and valid as a gtest name.
INSTANTIATE_TEST_SUITE_P(Findings, CheckFindingTest, ::testing::ValuesIn(kFindings),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the element lies against the slab (6 m x 4 m at (0, 0), element #2 and on), or
// why its values look wrong: the distances are read off the coordinates.
struct Explained {
    // The test name suffix, which PrintTo also prints.
    const char* name;
    std::string scene;
    std::vector<std::string> report; // parts of the output
    // The count line, e.g. "plan.ndw: 1 finding\n" or "plan.ndw: 2 warnings\n".
    std::string summary;             // the closing lines
    // 1 where the table expects a finding and 0 where it expects only warnings.
    int exitCode;
};

// Distances come from the coordinates. A column at x 9000 lies 9000 - 6000 = 3000 mm outside. A
// wall from x 5000 to 6500 is 1.50 m long and passes the 6000 edge by 500 mm. An opening reaching
// x 6250 is 250 mm over the edge. The slab in metres spans only 18 x 24 when read as mm.
const Explained kExplained[] = {
    {"ColumnOutsideTheSlab",
     SceneWith(R"({"kind": "column", "Position": [9000, 2000]})"),
     {"column #2 (at (9000, 2000)) ",
      ": lies 3000 mm outside slab #1 \"A\" (distance to its outline); its slab values"},
     "plan.ndw: 1 finding\n",
     1},
    // Diagonally off the corner (6000, 4000): 300 mm and 400 mm make 500 mm.
    {"ColumnOffTheCorner",
     SceneWith(R"({"kind": "column", "Position": [6300, 4400]})"),
     {": lies 500 mm outside slab #1 \"A\""},
     "plan.ndw: 1 finding\n",
     1},
    {"WallOverTheEdge",
     SceneWith(R"({"kind": "wall", "Start": [5000, 1000], "End": [6500, 1000]})"),
     {"wall #2 (from (5000, 1000) to (6500, 1000), 1.50 m) ",
      ": reaches 500 mm over the edge of slab #1 \"A\"; its slab values"},
     "plan.ndw: 1 finding\n",
     1},
    {"ColumnInAnOpening",
     SceneWith(R"({"kind": "opening", "Polygon": [[1000, 1000], [2000, 1000], [2000, 2000],
                                                  [1000, 2000]]},
                  {"kind": "column", "Position": [1500, 1500]})"),
     {"column #3 (at (1500, 1500)) ", ": lies inside opening #2 (4 points",
      "of slab #1 \"A\"; the mesher leaves it out\n"},
     "plan.ndw: 1 finding\n",
     1},
    {"OpeningOverTheEdge",
     SceneWith(R"({"kind": "opening", "Polygon": [[5500, 3000], [6250, 3000], [6250, 3500],
                                                  [5500, 3500]]})"),
     {"opening #2 (4 points", ": reaches 250 mm over the edge of slab #1 \"A\"; the mesher "
                              "clips it\n"},
     "plan.ndw: 1 finding\n",
     1},
    {"SlabInMetres",
     R"({"elements": [{"kind": "slab", "Name": "M", "Thickness": 0.25, "TopLevel": 3,
                       "SecondLevel": 2.75, "Polygon": [[0, 0], [18, 0], [18, 24], [0, 24]]}]})",
     {"plan.ndw: warning: slab #1 (4 points",
      ": the slab measures only 18 x 24 mm; lengths are in mm, were metres or cm entered?\n",
      ": a thickness of 0.25 mm is thinner than any slab (below 50 mm)"},
     "plan.ndw: 2 warnings\n",
     0},
    {"SlabThickerThanAnyBuildingHas",
     R"({"elements": [{"kind": "slab", "Name": "T", "Thickness": 2500, "TopLevel": 3000,
                       "SecondLevel": 500, "Polygon": [[0, 0], [6000, 0], [6000, 4000],
                       [0, 4000]]}]})",
     {": a thickness of 2500 mm is thicker than any slab (above 2000 mm)"},
     "plan.ndw: 1 warning\n",
     0},
    {"ColumnTwice",
     SceneWith(R"({"kind": "column", "Position": [3000, 2000]},
                  {"kind": "column", "Position": [3000, 2000]})"),
     {"plan.ndw: warning: column #3 (at (3000, 2000)) ",
      ": lies on the same points as column #2 (at (3000, 2000)) ", "; the analysis takes both\n"},
     "plan.ndw: 1 warning\n",
     0},
    {"AreaLoadInTheThousands",
     SceneWith(R"({"kind": "area_load", "LoadCase": 1, "Uniform": true, "Qz": 3000,
                   "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]})"),
     {"plan.ndw: warning: area_load #2 (4 points",
      ": its load Qz = 3000 kN/m² is more than a building carries (above 100 kN/m²)"},
     "plan.ndw: 1 warning\n",
     0},
    {"LineLoadAboveItsLimit",
     SceneWith(R"({"kind": "line_load", "Points": [[0, 0], [6000, 0]], "Qz1": 5, "Qz2": -600,
                   "LoadCase": 1})"),
     {": its load Qz2 = -600 kN/m is more than a building carries (above 500 kN/m)"},
     "plan.ndw: 1 warning\n",
     0},
    {"PointLoadAboveItsLimit",
     SceneWith(R"({"kind": "point_load", "Position": [3000, 2000], "Fz": 6000, "LoadCase": 1})"),
     {": its load Fz = 6000 kN is more than a building carries (above 5000 kN)"},
     "plan.ndw: 1 warning\n",
     0},
};

void PrintTo(const Explained& explained, std::ostream* out) {
    *out << explained.name;
}

class CheckExplainedTest : public ::testing::TestWithParam<Explained> {};

// Unlike CheckFindingTest, the exit code comes from the table, and the output is printed when the
// code does not match.
TEST_P(CheckExplainedTest, SaysWhereAndWhy) {
    const Explained& explained = GetParam();
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), explained.scene);
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, explained.exitCode) << check.out;
    for (const std::string& part : explained.report) {
        EXPECT_THAT(check.out, HasSubstr(part));
    }
    EXPECT_THAT(check.out, HasSubstr(explained.summary));
}

INSTANTIATE_TEST_SUITE_P(Explained, CheckExplainedTest, ::testing::ValuesIn(kExplained),
                         [](const auto& info) { return std::string(info.param.name); });

// A column on the slab in plan whose carried top level was left at 3100 when the slab
// stayed at 3000 (as a host user may leave it): the 100 mm is what check names.
TEST(CheckTest, NamesByHowMuchTheCarriedValuesMissTheSlab) {
    // The drawing is built by init and add, then edited through the database to mismatch the
    // column's slab top level before check runs.
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"),
              SceneWith(R"({"kind": "column", "Position": [3000, 2000]})"));
    folder.CreateDrawing("plan.ndw", "scene.json");
    {
        // The database is opened in its own block and closed before check runs on the same file.
        CKTA_SmartPtr<CKTA_Database> database =
            CKTA_RuntimeSystem::openDatabase(folder.File("plan.ndw"));
        CKTA_DBObjectList all;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(database, all);
        for (const auto& object : all) {
            auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
            // Only the column placement is edited. The slab and any other FEM placements are
            // skipped.
            if (!placement || placement->Style()->SubType() != subtype::kColumn) {
                continue;
            }
            Tarsel_FemPlatte_KTA_Stuetze column;
            // Reading the stored attributes first keeps thickness 250 and support height 2750,
            // which the expected message repeats.
            column.ReadAttributes(placement);
            column.Position = {3000, 2000}; // the update places the column at its Position
            // 3100 against the slab's 3000 gives the 100 mm the message names.
            column.SlabTopLevel = 3100.0;
            CKTA_Transaction transaction;
            // The update, the matrix reset and the store all happen inside one transaction, which
            // is committed before the database closes.
            transaction.StartTransaction(database, 0);
            column.UpdateMacroplacement(database, placement);
            column.UpdateFreeAttributes(placement);
            placement->Style()->Matrix()->IdentityMatrix();
            database->StoreObject(placement);
            transaction.Commit();
        }
        CKTA_RuntimeSystem::closeDatabase(database);
    }

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 1) << check.out;
    EXPECT_THAT(check.out, HasSubstr("column #2 (at (3000, 2000)) "));
    EXPECT_THAT(check.out, HasSubstr(": lies on slab #1 \"A\" in plan, but its slab values "
                                     "(thickness 250, top level 3100, support height 2750) match "
                                     "no slab: top level 3100 against 3000 (off by 100 mm); no "
                                     "analysis collects it\n"));
}

// Loads of two load cases on one area are how loads are entered, not a doubled element.
TEST(CheckTest, LoadsOfTwoLoadCasesOnOneAreaAreNoWarning) {
    // Two area loads with the same polygon but load cases 1 and 2 must not count as a duplicate,
    // and no warning of any kind may appear.
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"),
              R"({"loadCases": [{"number": 1, "name": "G"}, {"number": 2, "name": "Q"}],
                  "elements": [
                    {"kind": "slab", "Name": "A", "Thickness": 250, "TopLevel": 3000,
                     "SecondLevel": 2750, "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]},
                    {"kind": "area_load", "LoadCase": 1, "Uniform": true, "Qz": 2,
                     "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]},
                    {"kind": "area_load", "LoadCase": 2, "Uniform": true, "Qz": 3,
                     "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]}]})");
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, Not(HasSubstr("warning")));
}

// A bow-tie's two loops cancel to no area, but its points do not lie on one line.
TEST(CheckTest, ABowTieSlabIsRefusedForCrossingItself) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"),
              R"({"elements": [{"kind": "slab", "Name": "X", "Thickness": 250, "TopLevel": 3000,
                  "SecondLevel": 2750,
                  "Polygon": [[0, 0], [1000, 1000], [1000, 0], [0, 1000]]}]})");
    // Only init is asserted here, because add is the step under test.
    ASSERT_EQ(folder.Run({"init", "plan.ndw"}).exitCode, 0);

    const Outcome add = folder.Run({"add", "plan.ndw", "scene.json"});

    // add must refuse the outline with a nonzero exit code and give the reason on standard error.
    EXPECT_NE(add.exitCode, 0);
    EXPECT_THAT(add.err, HasSubstr("field \"Polygon\": encloses no area: the outline crosses "
                                   "itself and its loops cancel"));
    // The message must name the crossing and must not say that the points lie on one line.
    EXPECT_THAT(add.err, Not(HasSubstr("one line")));
}

// The slab, point load, constraint line and column make the 4 FEM placements the summary counts.
TEST(CheckTest, FindsNothingInADrawingThatTheAnalysisTakesWhole) {
    const FempltFolder folder;
    WriteFile(
        folder.File("scene.json"),
        SceneWith(R"({"kind": "point_load", "Position": [3000, 2000], "Fz": 10, "LoadCase": 1},
                          {"kind": "constraint_line", "Points": [[0, 2000], [6000, 2000]]},
                          {"kind": "column", "Position": [3000, 3000]})"));
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, HasSubstr("nothing that the analysis would drop (4 FEM placements"));
}

// Load case 3 is not registered at first, so check must report the line load. A later add that
// registers case 3 must clear the finding.
TEST(CheckTest, ALoadCaseRegisteredLaterClearsTheFinding) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"),
              SceneWith(R"({"kind": "line_load", "Points": [[0, 0], [6000, 0]], "Qz1": 5,
                            "Qz2": 5, "LoadCase": 3})"));
    folder.CreateDrawing("plan.ndw", "scene.json");
    ASSERT_EQ(folder.Run({"check", "plan.ndw"}).exitCode, 1);

    WriteFile(folder.File("cases.json"),
              R"({"elements": [], "loadCases": [{"number": 3, "name": "Wind"}]})");
    ASSERT_EQ(folder.Run({"add", "plan.ndw", "cases.json"}).exitCode, 0);

    const Outcome check = folder.Run({"check", "plan.ndw"});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, Not(HasSubstr("not registered")));
}

// A solver that writes a mesh of its own for the 6 m x 4 m slab: four triangles round a
// node 2 cm above the middle of the lower edge. The first is a sliver along that edge
// (angles atan(2 / 300) = 0.38, 0.38 and 179.24 degrees, edges 600 and twice 300.007 cm),
// and the edge of 6 m is far beyond 1.1 times the largest size of 500 mm.
void InstallSliverSolver(const FempltFolder& folder) {
    const std::string directory = folder.File("sliver-solver");
    // mkdir fails if the folder already exists, so this can run only once per FempltFolder.
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    const std::string program = directory + "/KDPlt.exe";
    // The script skips arguments up to /MESH and writes a fixed mesh, with CRLF line ends, to the
    // path that follows it. The mesh is a header of 5 points and 4 elements, then the points, then
    // each triangle as the count 3 and three point numbers.
    WriteFile(program,
              "#!/bin/sh\nwhile [ \"$1\" != /MESH ]; do shift; done\n"
              "printf '5 4\\r\\n1 0 0\\r\\n2 600 0\\r\\n3 600 400\\r\\n4 0 400\\r\\n"
              "5 300 2\\r\\n3 1 2 5\\r\\n3 5 2 3\\r\\n3 5 3 4\\r\\n3 1 5 4\\r\\n' > \"$2\"\n");
    // The script is made executable so femplt can start it as the solver.
    ASSERT_EQ(::chmod(program.c_str(), 0700), 0);
    // The registry file's ExePath points femplt at this folder instead of at the build's own
    // solver.
    WriteFile(folder.RegistryFile(),
              "[SOFTWARE\\Vemto GmbH\\Globals\\Directories]\nExePath=" + directory + "/\n");
}

// In check's output the sliver's 0.38 and 179.24 degree angles are rounded to 0.4 and 179.2. Its
// longest/shortest edge is 600 / 300.007 = 2.0. Its centre x is (0 + 600 + 300) / 3 = 300 cm,
// shown as 3000 mm. The per-element line is a note, so only the edge and the distortion count as
// findings.
TEST(CheckTest, NamesAMeshsDistortedElementsAndOverlongEdges) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), SceneWith(""));
    folder.CreateDrawing("plan.ndw", "scene.json");
    InstallSliverSolver(folder);
    const Outcome mesh = folder.Run({"mesh", "plan.ndw"});
    ASSERT_EQ(mesh.exitCode, 0) << mesh.err;

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 1);
    // Each line names the mesh by its list number, its extent and its identifier.
    EXPECT_THAT(check.out, HasSubstr("mesh #2 (5 points, (0, 0) .. (6000, 4000)) "));
    EXPECT_THAT(check.out, HasSubstr(": its longest element edge, 6000, exceeds 1.1 times its "
                                     "largest size 500\n"));
    EXPECT_THAT(check.out, HasSubstr(": 1 of 4 elements distorted (an angle outside 10 to 170 "
                                     "degrees or longest/shortest edge above 5)\n"));
    // Where, in drawing units: the sliver's centre lies 20 / 3 mm above the edge.
    EXPECT_THAT(check.out, HasSubstr("plan.ndw: note: mesh #2 element 1 at (3000, 6.66667): "
                                     "angles 0.4 to 179.2 degrees, longest/shortest edge 2.0\n"));
    EXPECT_THAT(check.out, HasSubstr("plan.ndw: 2 findings\n"));
}

// Opens the drawing directly and collects the identifiers of meshes that have kept figures, then
// closes it again before femplt runs.
std::set<std::string> MeshesWithFigures(const FempltFolder& folder) {
    CKTA_SmartPtr<CKTA_Database> database =
        CKTA_RuntimeSystem::openDatabase(folder.File("plan.ndw"));
    std::set<std::string> meshes;
    for (const auto& [mesh, figures] : ReadMeshFigures(database)) {
        meshes.insert(mesh);
    }
    CKTA_RuntimeSystem::closeDatabase(database);
    return meshes;
}

// list and check take a mesh's figures from what the mesh run kept; they must say what
// the body itself says. The figures follow the mesh: replaced with it, removed with it.
TEST(CheckTest, TheMeshsKeptFiguresSayWhatItsBodySays) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), SceneWith(""));
    folder.CreateDrawing("plan.ndw", "scene.json");
    InstallSliverSolver(folder);
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw"}).exitCode, 0);
    const nlohmann::json listed = folder.ListJson("plan.ndw");
    // placements[1] is the mesh, because the slab is placements[0], which matches "mesh #2" in
    // check.
    const std::string mesh = listed["placements"][1]["id"];
    ASSERT_EQ(MeshesWithFigures(folder), std::set<std::string>{mesh});
    const Outcome kept = folder.Run({"check", "plan.ndw"});
    const Outcome keptText = folder.Run({"list", "plan.ndw"});

    {
        // The figures are dropped while the mesh stays. list and check must then print exactly
        // what they printed from the kept figures.
        CKTA_SmartPtr<CKTA_Database> database =
            CKTA_RuntimeSystem::openDatabase(folder.File("plan.ndw"));
        CKTA_Transaction transaction;
        transaction.StartTransaction(database, 0);
        ForgetMeshFigures(database, {mesh});
        transaction.Commit();
        CKTA_RuntimeSystem::closeDatabase(database);
    }
    ASSERT_TRUE(MeshesWithFigures(folder).empty());
    EXPECT_EQ(folder.ListJson("plan.ndw"), listed);
    EXPECT_EQ(folder.Run({"list", "plan.ndw"}).out, keptText.out);
    EXPECT_EQ(folder.Run({"check", "plan.ndw"}).out, kept.out);
    EXPECT_THAT(kept.out, HasSubstr("1 of 4 elements distorted"));

    // A second mesh run replaces the mesh under a new identifier, and only that new mesh has
    // figures.
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw"}).exitCode, 0);
    const std::string second = folder.ListJson("plan.ndw")["placements"][1]["id"];
    EXPECT_NE(second, mesh);
    EXPECT_EQ(MeshesWithFigures(folder), std::set<std::string>{second});
    ASSERT_EQ(folder.Run({"remove", "plan.ndw", "#1"}).exitCode, 0);
    EXPECT_TRUE(MeshesWithFigures(folder).empty());
}

// The example scene meshed by the build's own solver must give neither mesh finding.
TEST(CheckTest, TheSolversOwnMeshPasses) {
    const FempltFolder folder;
    // ExamplePath gives a path outside the test folder, which add reads directly.
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw"}).exitCode, 0);

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, Not(HasSubstr("distorted")));
    EXPECT_THAT(check.out, Not(HasSubstr("longest element edge")));
}

// A mesh run names what the mesher left out by the numbers of `femplt list`, as check does.
TEST(CheckTest, AMeshRunNamesItsLossesByTheListsNumbers) {
    // This is the same opening and column as ColumnInAnOpening. The mesh run still exits 0 but
    // gives a note on standard error with the same #2 and #3 numbers that check uses.
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"),
              SceneWith(R"({"kind": "opening", "Polygon": [[1000, 1000], [2000, 1000],
                                                           [2000, 2000], [1000, 2000]]},
                           {"kind": "column", "Position": [1500, 1500]})"));
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome mesh = folder.Run({"mesh", "plan.ndw"});

    EXPECT_EQ(mesh.exitCode, 0) << mesh.err;
    EXPECT_THAT(mesh.err, HasSubstr("femplt: note: column #3 (at (1500, 1500)) "));
    EXPECT_THAT(mesh.err, HasSubstr("lies inside opening #2"));
}

} // namespace
} // namespace femplt::test
