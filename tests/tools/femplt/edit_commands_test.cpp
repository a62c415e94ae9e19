// remove, set and add --replace on real drawings: what `list` shows before and after,
// what is left of the removed or replaced macros, and refusals that leave the file as
// it was, byte for byte.
#include "FempltProgram.h"
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_RuntimeSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The scene files the tests in this file build their drawings from, looked up through ExamplePath;
// the tests rely on the order of their placements, e.g. the flat slab lists slab, four walls and
// two area loads, and the office slab has a column with B 400 at #3.
const char* const kFlatSlab = "flat-slab-on-four-walls.json";
const char* const kOfficeSlab = "l-shaped-office-slab.json";

// The macros the drawing file holds: every placement shows one of its own, so a
// removed or rebuilt element that left its macro behind shows up here.
std::size_t MacroCount(const std::string& file) {
    // Opens the drawing in this process, counts the objects of the macro runtime class and closes
    // the file again before returning, so each call is one open and close pair and the next femplt
    // run starts on a closed file.
    CKTA_SmartPtr<CKTA_Database> database = CKTA_RuntimeSystem::openDatabase(file);
    const std::size_t count =
        CKTA_DatabaseQuery(database).GetAllObjects(CKTA_BIE_Macro::ExtractRuntimeClass()).size();
    CKTA_RuntimeSystem::closeDatabase(database);
    return count;
}

// Collects the "kind" of each listed placement in listed order; tests compare these vectors by
// position, and position i is placement number #i+1.
std::vector<std::string> Kinds(const nlohmann::json& list) {
    std::vector<std::string> kinds;
    for (const auto& placement : list["placements"]) {
        kinds.push_back(placement["kind"]);
    }
    return kinds;
}

// Looks a placement up by identifier rather than by position, because remove and replace shift the
// numbers; on a miss it records a non-fatal failure and returns a shared null value so the caller
// still gets a reference.
const nlohmann::json& Placement(const nlohmann::json& list, const std::string& id) {
    for (const auto& placement : list["placements"]) {
        if (placement["id"] == id) {
            return placement;
        }
    }
    static const nlohmann::json none;
    ADD_FAILURE() << "no placement " << id;
    return none;
}

// Seven placements and seven macros before; one call removes a wall by number and an area load by
// identifier, leaving 7 - 2 = 5 of each, with the remaining placements closing up their numbers.
TEST(RemoveTest, TakesPlacementsByNumberAndIdentifierWithTheirMacros) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(kFlatSlab));
    const nlohmann::json before = folder.ListJson("plan.ndw");
    ASSERT_EQ(Kinds(before), (std::vector<std::string>{"slab", "wall", "wall", "wall", "wall",
                                                       "area_load", "area_load"}));
    ASSERT_EQ(MacroCount(folder.File("plan.ndw")), 7u);
    // Taken before the removal, since the load's number changes afterwards but its identifier does
    // not.
    const std::string loadId = before["placements"][5]["id"];

    // Numbers are 1-based as `list` shows them, so "#2" is before["placements"][1], and numbers
    // and identifiers can be mixed in one call.
    const Outcome removed = folder.Run({"remove", "plan.ndw", "#2", loadId});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_THAT(removed.out, HasSubstr("removed 2 placements"));
    EXPECT_THAT(removed.out,
                HasSubstr("wall #2 (id " + before["placements"][1]["id"].get<std::string>()));
    EXPECT_THAT(removed.out, HasSubstr("area_load #6 (id " + loadId));

    const nlohmann::json after = folder.ListJson("plan.ndw");
    EXPECT_EQ(Kinds(after),
              (std::vector<std::string>{"slab", "wall", "wall", "wall", "area_load"}));
    // The wall that was #3 is now #2 and the load that was #7 is now #5: the gaps left by the
    // removals close up.
    EXPECT_EQ(after["placements"][1]["id"], before["placements"][2]["id"]);
    EXPECT_EQ(after["placements"][4]["id"], before["placements"][6]["id"]);
    EXPECT_EQ(MacroCount(folder.File("plan.ndw")), 5u);
}

// Meshing appends an eighth placement, the mesh; removing slab #1 also takes that mesh, so 8 - 2 =
// 6 placements and 6 macros remain.
TEST(RemoveTest, ASlabGoesWithItsMesh) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(kFlatSlab));
    const Outcome mesh = folder.Run({"mesh", "plan.ndw", "--max-size", "1000"});
    ASSERT_EQ(mesh.exitCode, 0) << mesh.err;
    ASSERT_EQ(Kinds(folder.ListJson("plan.ndw")).back(), "mesh");

    const Outcome removed = folder.Run({"remove", "plan.ndw", "#1"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_THAT(removed.out, HasSubstr("slab #1"));
    EXPECT_THAT(removed.out, HasSubstr("mesh #8"));
    EXPECT_EQ(Kinds(folder.ListJson("plan.ndw")),
              (std::vector<std::string>{"wall", "wall", "wall", "wall", "area_load", "area_load"}));
    EXPECT_EQ(MacroCount(folder.File("plan.ndw")), 6u);
}

TEST(SetTest, AColumnsWidthChangesInPlaceKeepingIdentifierAndColour) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(kOfficeSlab));
    const nlohmann::json before = folder.ListJson("plan.ndw");
    const nlohmann::json& column = before["placements"][2];
    ASSERT_EQ(column["kind"], "column");
    ASSERT_EQ(column["values"]["B"], 400.0);
    const std::string id = column["id"];
    const std::size_t macros = MacroCount(folder.File("plan.ndw"));

    // "Text1=S 1a" is one argument, so a value may hold spaces; the report shows text values in
    // quotes and numbers as given.
    const Outcome set = folder.Run({"set", "plan.ndw", id, "B=550", "Text1=S 1a"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_THAT(set.out, HasSubstr("changed column #3 (id " + id + "): B=550 Text1=\"S 1a\""));

    const nlohmann::json after = folder.ListJson("plan.ndw");
    ASSERT_EQ(after["placements"].size(), before["placements"].size());
    const nlohmann::json& changed = Placement(after, id);
    // The column keeps its number 3 instead of moving to the end of the list, so it was rebuilt in
    // place.
    EXPECT_EQ(changed["number"], 3);
    EXPECT_EQ(changed["colour"], column["colour"]);
    EXPECT_EQ(changed["values"]["B"], 550.0);
    EXPECT_EQ(changed["values"]["Text1"], "S 1a");
    EXPECT_EQ(changed["values"]["H"], column["values"]["H"]);
    // LagerbedZ 1: the spring is E A / L as on export, and A grows with B (550 / 400).
    ASSERT_EQ(column["values"]["LagerbedZ"], 1);
    // With B from 400 to 550 the spring grows by 550 / 400 = 1.375; the tolerance is relative to
    // the old spring so it holds whatever its size.
    EXPECT_NEAR(changed["values"]["FederZ"].get<double>(),
                column["values"]["FederZ"].get<double>() * 550.0 / 400.0,
                1e-9 * column["values"]["FederZ"].get<double>());
    EXPECT_EQ(changed["slab"], column["slab"]);
    // The rebuild's new macro replaces the old one.
    EXPECT_EQ(MacroCount(folder.File("plan.ndw")), macros);
    const Outcome list = folder.Run({"list", "plan.ndw"});
    // The text form of `list` prints numbers with one decimal, and H is still the unchanged 400.
    EXPECT_THAT(list.out, HasSubstr("B=550.0 H=400.0"));
}

// Colour is accepted by set on a slab, given as a table entry, and comes back from `list` as a hex
// colour; Name takes a value with a space.
TEST(SetTest, ColourIsTheSlabsToChange) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(kFlatSlab));
    const std::string before = folder.ListJson("plan.ndw")["placements"][0]["colour"];
    const Outcome set = folder.Run({"set", "plan.ndw", "#1", "Colour=1", "Name=Decke neu"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const nlohmann::json slab = folder.ListJson("plan.ndw")["placements"][0];
    EXPECT_NE(slab["colour"], before);
    EXPECT_EQ(slab["colour"], "#ff0000"); // entry 1 of a new drawing's table: red
    EXPECT_EQ(slab["values"]["Name"], "Decke neu");
}

// One refused edit: name becomes the test name through PrintTo and the name generator below, so it
// may hold only letters, digits and underscores; exitCode is 1 for edits the drawing refuses and 2
// for malformed command lines, as the cases show; message must appear in stderr.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments; // after the command and the drawing
    int exitCode;
    const char* message;
};

// Found by gtest through argument-dependent lookup; prints only the case name in failure messages
// instead of the struct's raw bytes.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

class RefusedEdit : public ::testing::TestWithParam<RefusedCase> {};

// The office slab: #1 slab, #2 opening, #3 .. #10 columns, 21 placements in all.
TEST_P(RefusedEdit, LeavesTheDrawingByteForByte) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(kOfficeSlab));
    // Guards the scene itself: most cases address #3 and expect it to be a column.
    ASSERT_EQ(folder.ListJson("plan.ndw")["placements"][2]["kind"], "column");
    // Snapshot of the whole file before the run, compared after it.
    const std::string file = ReadFile(folder.File("plan.ndw"));

    std::vector<std::string> arguments = GetParam().arguments;
    // Puts the drawing right after the command word, so {"remove", "#0"} runs as remove plan.ndw
    // #0; for {"remove"} begin() + 1 is end() and the drawing is simply appended.
    arguments.insert(arguments.begin() + 1, "plan.ndw");
    const Outcome outcome = folder.Run(arguments);
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode) << outcome.out << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(GetParam().message));
    // EXPECT_TRUE with == instead of EXPECT_EQ keeps a failure from printing both binary files in
    // full.
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == file);
}

// Each case gets a fresh folder and drawing; RemoveOneBadOfTwo shows that one bad identifier
// refuses the whole command even though #3 exists, and SetTwice, SetNoAssignment and the
// missing-argument cases end with exit code 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedEdit,
    ::testing::Values(
        RefusedCase{
            "RemoveUnknownId", {"remove", "{0000}"}, 1, "no FEM placement has the identifier"},
        RefusedCase{"RemoveNumberZero", {"remove", "#0"}, 1, "#0 names no placement"},
        RefusedCase{"RemoveOutOfRange", {"remove", "#99"}, 1, "the drawing lists #1 to #"},
        RefusedCase{"RemoveNotANumber", {"remove", "#x"}, 1, "#x names no placement"},
        RefusedCase{"RemoveOneBadOfTwo", {"remove", "#3", "#99"}, 1, "#99 names no placement"},
        RefusedCase{"SetOutOfLimits",
                    {"set", "#3", "B=-300"},
                    1,
                    "column #3, field \"B\": must be greater than 0, got -300"},
        RefusedCase{"SetWrongType",
                    {"set", "#3", "B=wide"},
                    1,
                    "field \"B\": must be a number, got \"wide\""},
        RefusedCase{"SetCrossField",
                    {"set", "#3", "Shape=2", "Bi=400"},
                    1,
                    "field \"Bi\": must be smaller than B for a hollow rectangle"},
        RefusedCase{"SetUnknownField",
                    {"set", "#3", "Width=300"},
                    1,
                    "field \"Width\": is not a field of a column"},
        RefusedCase{"SetGeometry",
                    {"set", "#3", "Position=[1,2]"},
                    1,
                    "field \"Position\": cannot be changed by set"},
        RefusedCase{"SetSlabThickness",
                    {"set", "#1", "Thickness=250"},
                    1,
                    "is changed by femplt slab-height"},
        RefusedCase{"SetUnknownElement", {"set", "#0", "B=300"}, 1, "#0 names no placement"},
        RefusedCase{"SetNoAssignment", {"set", "#3", "B"}, 2, "\"B\" is not FIELD=VALUE"},
        RefusedCase{"RemoveNothing", {"remove"}, 2, "ID is required"},
        RefusedCase{"SetNothing", {"set", "#3"}, 2, "CHANGES is required"},
        RefusedCase{"SetTwice", {"set", "#3", "B=300", "B=400"}, 2, "B is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding the same scene again matches every element to its existing placement: without --replace
// the run is refused with exit 1, naming each match and leaving the file unchanged; with --replace
// the placements are rebuilt with new identifiers but the same kinds, values, outlines, load cases
// and macro count.
TEST(ReAddTest, AnExampleTwiceIsRefusedAndReplacedOnRequest) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(kOfficeSlab));
    const nlohmann::json before = folder.ListJson("plan.ndw");
    const std::size_t macros = MacroCount(folder.File("plan.ndw"));
    const std::string file = ReadFile(folder.File("plan.ndw"));

    const Outcome refused = folder.Run({"add", "plan.ndw", ExamplePath(kOfficeSlab)});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("--replace"));
    EXPECT_THAT(refused.err, HasSubstr("element 1 (slab) as #1;"));
    EXPECT_THAT(refused.err, HasSubstr("element 3 (column) as #3;"));
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == file);

    const Outcome replaced = folder.Run({"add", "plan.ndw", ExamplePath(kOfficeSlab), "--replace"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_THAT(replaced.out, HasSubstr("replaced slab #1"));
    const nlohmann::json after = folder.ListJson("plan.ndw");
    EXPECT_EQ(Kinds(after), Kinds(before));
    // Only the first placement's identifier is checked; a new identifier shows the slab was
    // replaced rather than left standing.
    EXPECT_NE(after["placements"][0]["id"], before["placements"][0]["id"]);
    for (std::size_t i = 0; i < after["placements"].size(); ++i) {
        EXPECT_EQ(after["placements"][i]["values"], before["placements"][i]["values"]) << i;
        EXPECT_EQ(after["placements"][i]["outline"], before["placements"][i]["outline"]) << i;
    }
    EXPECT_EQ(after["loadCases"], before["loadCases"]);
    EXPECT_EQ(MacroCount(folder.File("plan.ndw")), macros);
}

// Two walls whose positions and values match none of the flat slab's placements are added rather
// than refused, giving 7 + 2 = 9 placements.
TEST(ReAddTest, AnElementElsewhereWithOtherValuesIsNew) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(kFlatSlab));
    WriteFile(folder.File("wall.json"), R"({"elements": [
        {"kind": "wall", "Start": [120, 120], "End": [6120, 120], "WallThickness": 300},
        {"kind": "wall", "Start": [120, 2000], "End": [6120, 2000], "WallThickness": 240}]})");
    const Outcome added = folder.Run({"add", "plan.ndw", "wall.json"});
    EXPECT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(folder.ListJson("plan.ndw")["placements"].size(), 9u);
}

// An element with a Key is matched by that key alone, whatever its position or values:
// moved.json's column lies elsewhere with another B and is still reported as #2.
TEST(KeyTest, AKeyedElementIsFoundWhereverItStandsAndSurvivesSet) {
    const FempltFolder folder;
    WriteFile(folder.File("first.json"), R"({"elements": [
        {"kind": "slab", "Key": "D1", "Name": "D1",
         "Polygon": [[0, 0], [8000, 0], [8000, 6000], [0, 6000]]},
        {"kind": "column", "Key": "S1", "Position": [1000, 1000], "B": 300}]})");
    WriteFile(folder.File("moved.json"), R"({"elements": [
        {"kind": "column", "Key": "S1", "Position": [4000, 3000], "B": 450}]})");
    folder.CreateDrawing("plan.ndw", folder.File("first.json"));
    const std::string columnId = folder.ListJson("plan.ndw")["placements"][1]["id"];
    // The set runs before the snapshot, so the key must survive set's rebuild for the refusal
    // below to happen.
    ASSERT_EQ(folder.Run({"set", "plan.ndw", columnId, "H=350"}).exitCode, 0);
    const std::string file = ReadFile(folder.File("plan.ndw"));

    const Outcome refused = folder.Run({"add", "plan.ndw", "moved.json"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("element 1 (column) as #2"));
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == file);

    const Outcome replaced = folder.Run({"add", "plan.ndw", "moved.json", "--replace"});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
    const nlohmann::json after = folder.ListJson("plan.ndw");
    ASSERT_EQ(Kinds(after), (std::vector<std::string>{"slab", "column"}));
    // Replacing gives the column a new identifier while taking B and the position from moved.json.
    EXPECT_NE(after["placements"][1]["id"], columnId);
    EXPECT_EQ(after["placements"][1]["values"]["B"], 450.0);
    EXPECT_EQ(after["placements"][1]["outline"]["at"], nlohmann::json({4000.0, 3000.0}));

    // The key went with the replaced placement to the new one.
    const Outcome again = folder.Run({"add", "plan.ndw", "moved.json"});
    // Only the message is checked here; the same match as #2 shows the key moved to the new
    // placement, and after #2 is removed no placement holds the key, so the same add succeeds.
    EXPECT_THAT(again.err, HasSubstr("element 1 (column) as #2"));
    const Outcome removed = folder.Run({"remove", "plan.ndw", "#2"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err;
    EXPECT_EQ(folder.Run({"add", "plan.ndw", "moved.json"}).exitCode, 0);
}

// Keys are checked before anything is written: a key repeated within one file is refused, naming
// both elements by their 1-based positions, and a number is refused as a key; the file made by
// init stays byte for byte the same.
TEST(KeyTest, AKeyMustBeATextGivenOnce) {
    const FempltFolder folder;
    ASSERT_EQ(folder.Run({"init", "plan.ndw"}).exitCode, 0);
    const std::string file = ReadFile(folder.File("plan.ndw"));
    WriteFile(folder.File("repeated.json"), R"({"elements": [
        {"kind": "column", "Key": "S1", "Position": [0, 0]},
        {"kind": "column", "Key": "S1", "Position": [900, 0]}]})");
    WriteFile(folder.File("number.json"),
              R"({"elements": [{"kind": "column", "Key": 7, "Position": [0, 0]}]})");
    const Outcome repeated = folder.Run({"add", "plan.ndw", "repeated.json"});
    EXPECT_THAT(repeated.err,
                HasSubstr("element 2 (column), field \"Key\": repeats the key of element 1"));
    const Outcome number = folder.Run({"add", "plan.ndw", "number.json"});
    EXPECT_THAT(number.err, HasSubstr("field \"Key\": must be a text that is not empty, got 7"));
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == file);
}

} // namespace
} // namespace femplt::test
