// A scene with any fault adds nothing: the message names the element, the field and
// the reason, and the drawing file keeps every byte.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;

// A valid slab goes first in every scene built by SceneWith, so the faulty element there is
// element 2 (numbered from 1).
constexpr const char* kSlab =
    R"({"kind": "slab", "Name": "A", "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]})";

// Builds {"elements": [kSlab, element]}; the element text may itself hold several comma-separated
// elements.
std::string SceneWith(const std::string& element) {
    return std::string(R"({"elements": [)") + kSlab + ", " + element + "]}";
}

// One rejection case: a scene text and the fragments its error message must hold.
struct BadScene {
    // Used as the test's name suffix, so it must be a valid gtest name.
    const char* name;
    std::string scene;
    std::vector<std::string> message; // parts the message must hold
};

// Each scene has exactly one fault. The cases cover single fields (sign, type, code range, unknown
// field, point counts, a missing field, an unknown kind, text outside Windows-1252), rules across
// fields of one element, a repeated key, faults in load cases, text that is not JSON, and numbers
// that overflow a double. In the Windows-1252 case and the last three, the scene is written in
// full, so the element numbering differs.
const BadScene kBadScenes[] = {
    {"NegativeSize",
     SceneWith(R"({"kind": "column", "Position": [3000, 2000], "B": -300})"),
     {"element 2 (column)", "field \"B\"", "greater than 0", "-300"}},
    {"NumberGivenAsText",
     SceneWith(R"({"kind": "wall", "Start": [0, 0], "End": [6000, 0], "WallThickness": "thick"})"),
     {"element 2 (wall)", "field \"WallThickness\"", "must be a number"}},
    {"CodeOutOfRange",
     SceneWith(R"({"kind": "wall", "Start": [0, 0], "End": [6000, 0], "LagerbedZ": 7})"),
     {"element 2 (wall)", "field \"LagerbedZ\"", "from 0 to 3", "7"}},
    {"UnknownField",
     SceneWith(
         R"({"kind": "opening", "Polygon": [[100, 100], [900, 100], [900, 900]], "Depth": 3})"),
     {"element 2 (opening)", "field \"Depth\"", "not a field of a opening", "OpeningOption"}},
    {"TooFewOutlinePoints",
     SceneWith(R"({"kind": "area_load", "Polygon": [[0, 0], [1000, 0]], "Qz": 2})"),
     {"element 2 (area_load)", "field \"Polygon\"", "at least 3 points, got 2"}},
    {"PointWithFourCoordinates",
     SceneWith(R"({"kind": "line_load", "Points": [[0, 0], [1000, 0, 0, 5]], "Qz1": 2})"),
     {"element 2 (line_load)", "field \"Points\"", "point 2", "[x, y] or [x, y, z]"}},
    {"OutlineOnOneLine",
     SceneWith(R"({"kind": "opening", "Polygon": [[0, 0], [1000, 0], [2000, 0]]})"),
     {"element 2 (opening)", "field \"Polygon\"", "encloses no area"}},
    {"MissingPosition",
     SceneWith(R"({"kind": "point_load", "Fz": 10})"),
     {"element 2 (point_load)", "field \"Position\"", "is missing"}},
    {"UnknownKind",
     SceneWith(R"({"kind": "balcony", "Polygon": [[0, 0], [1, 0], [1, 1]]})"),
     {"element 2", "unknown kind \"balcony\"", "slab, wall, column"}},
    {"TextWithoutWindows1252Form",
     std::string(R"({"elements": [{"kind": "slab", "Name": "Decke 中", )"
                 R"("Polygon": [[0, 0], [6000, 0], [6000, 4000]]}]})"),
     {"element 1 (slab)", "field \"Name\"", "U+4E2D", "no Windows-1252 form"}},
    // Rules across fields of one element.
    {"ComputedSpringWithoutModulus",
     SceneWith(R"({"kind": "wall", "Start": [0, 0], "End": [6000, 0], "LagerbedZ": 1,
                   "EModul": 0})"),
     {"element 2 (wall)", "field \"EModul\"", "when a support condition is 1"}},
    {"HollowRectangleWithoutWall",
     SceneWith(R"({"kind": "column", "Position": [3000, 2000], "Shape": 2, "B": 300,
                   "Bi": 300})"),
     {"element 2 (column)", "field \"Bi\"", "smaller than B"}},
    {"HollowCircleWithoutWall",
     SceneWith(R"({"kind": "column", "Position": [3000, 2000], "Shape": 3, "H": 300,
                   "Hi": 400})"),
     {"element 2 (column)", "field \"Hi\"", "smaller than H"}},
    {"BeamWithoutWidth",
     SceneWith(R"({"kind": "downstand_beam", "Points": [[0, 0], [6000, 0]], "H": 500})"),
     {"element 2 (downstand_beam)", "field \"B\"", "is missing"}},
    {"BeamWithoutHeight",
     SceneWith(R"({"kind": "downstand_beam", "Points": [[0, 0], [6000, 0]], "B": 300})"),
     {"element 2 (downstand_beam)", "field \"H\"", "is missing"}},
    {"ThicknessRegionWithoutThickness",
     SceneWith(R"({"kind": "thickness_region", "Polygon": [[100, 100], [900, 100], [900, 900]]})"),
     {"element 2 (thickness_region)", "field \"Thickness\"", "is missing"}},
    {"VaryingLoadWithCoincidingReferencePoints",
     SceneWith(R"({"kind": "area_load", "Polygon": [[100, 100], [900, 100], [900, 900]],
                   "Uniform": false, "PointAX": 5, "PointAY": 1, "PointBX": 5, "PointBY": 1})"),
     {"element 2 (area_load)", "field \"PointBX\"", "must not coincide"}},
    {"RepeatedKey",
     SceneWith(R"({"kind": "column", "Position": [3000, 2000], "B": 300, "B": 400})"),
     {"\"B\" appears twice"}},
    {"LoadCaseArgumentOfWrongType",
     std::string(R"({"elements": [], "loadCases": [{"number": 1, "value": "x"}]})"),
     {"load case 1", "field \"value\"", "must be a number"}},
    {"NotJson", "{\"elements\": [", {"not a valid JSON file"}},
    {"NumberBeyondDouble",
     std::string(R"({"elements": [{"kind": "slab", "Polygon": [[0, 0], [9, 0], [9, 9]]},
                                  {"kind": "column", "Position": [1, 1], "B": 1e999}]})"),
     {"element 2, field \"B\"", "beyond the range of a double"}},
    {"NumberBeyondDoubleOutsideTheElements",
     std::string(R"({"elements": [], "loadCases": [{"number": 1, "value": -1e400}]})"),
     {"loadCases[0].value", "beyond the range of a double"}},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const BadScene& bad, std::ostream* out) {
    *out << bad.name;
}

class SceneRejectionTest : public ::testing::TestWithParam<BadScene> {};

// The byte-for-byte comparison of the drawing is the proof that a rejected add is all or nothing.
TEST_P(SceneRejectionTest, NamesTheFaultAndLeavesTheDrawingAsItWas) {
    const BadScene& bad = GetParam();
    const FempltFolder folder;
    // A drawing with content already, so that "unchanged" means something.
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    // Snapshot of the drawing's bytes, compared after the failed add.
    const std::string before = ReadFile(folder.File("plan.ndw"));
    WriteFile(folder.File("bad.json"), bad.scene);

    const Outcome add = folder.Run({"add", "plan.ndw", "bad.json"});

    EXPECT_EQ(add.exitCode, 1);
    // The message must name the scene file as well as the element, field and reason.
    EXPECT_THAT(add.err, HasSubstr("bad.json"));
    for (const std::string& part : bad.message) {
        EXPECT_THAT(add.err, HasSubstr(part));
    }
    // Nothing may be reported as added on stdout.
    EXPECT_EQ(add.out, "");
    // EXPECT_TRUE on == keeps gtest from printing both binary files when they differ.
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == before) << "the drawing file changed";
}

// The lambda names each instance after its case, such as
// BadScenes/SceneRejectionTest.NamesTheFaultAndLeavesTheDrawingAsItWas/NegativeSize.
INSTANTIATE_TEST_SUITE_P(BadScenes, SceneRejectionTest, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// The slab and the first column are valid and only element 3 carries the fault (Shape 9), yet the
// drawing must stay empty.
TEST(SceneTest, AFaultInTheLastElementAddsNoneOfTheEarlierOnes) {
    const FempltFolder folder;
    // init creates an empty drawing, whose placement list is then checked to still be empty.
    ASSERT_EQ(folder.Run({"init", "plan.ndw"}).exitCode, 0);
    const std::string before = ReadFile(folder.File("plan.ndw"));
    WriteFile(folder.File("scene.json"), SceneWith(R"({"kind": "column", "Position": [3000, 2000]},
                           {"kind": "column", "Position": [1000, 2000], "Shape": 9})"));

    const Outcome add = folder.Run({"add", "plan.ndw", "scene.json"});

    EXPECT_EQ(add.exitCode, 1);
    EXPECT_THAT(add.err, HasSubstr("element 3 (column), field \"Shape\""));
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == before);
    EXPECT_TRUE(folder.ListJson("plan.ndw")["placements"].empty());
}

TEST(SceneTest, ADrawingThatAnotherProgramWritesIsLeftAlone) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    const std::string before = ReadFile(folder.File("plan.ndw"));
    sqlite3* other = nullptr;
    // A second SQLite connection to the drawing file.
    ASSERT_EQ(sqlite3_open(folder.File("plan.ndw").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the program's add finds the drawing locked
    // for the whole run.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const Outcome add = folder.Run({"add", "plan.ndw", ExamplePath("l-shaped-office-slab.json")});

    // The lock is released only after Run returns; the results of these cleanup calls are not
    // checked.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(add.exitCode, 1);
    EXPECT_THAT(add.err, HasSubstr("plan.ndw"));
    EXPECT_EQ(add.out, "");
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == before) << "the drawing file changed";
    // The example's 7 placements are all still there and nothing was added.
    EXPECT_EQ(folder.ListJson("plan.ndw")["placements"].size(), 7u);
}

// UTF-8 texts in a scene are stored as Windows-1252 bytes in the drawing and listed back as UTF-8.
TEST(SceneTest, TextsReachTheDrawingInWindows1252AndComeBackAsUtf8) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"),
              R"({"elements": [{"kind": "slab", "Name": "Decke über EG – Süd", "Text1": "Ø 12 €",
                  "ShowLabel": true, "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]},
                 {"kind": "span_direction", "Angle": 30, "Text1": "Tragrichtung",
                  "ShowLabel": true, "Polygon": [[0, 0], [2000, 0], [2000, 2000], [0, 2000]]}]})");
    folder.CreateDrawing("plan.ndw", "scene.json");

    const nlohmann::json list = folder.ListJson("plan.ndw");
    EXPECT_EQ(list["placements"][0]["values"]["Name"], "Decke über EG – Süd");
    EXPECT_EQ(list["placements"][0]["values"]["Text1"], "Ø 12 €");
    // The drawing holds the single bytes of Windows-1252.
    const std::string bytes = ReadFile(folder.File("plan.ndw"));
    // The literal is split because \xFC followed by "be" or "d" would be read as one longer hex
    // escape.
    EXPECT_THAT(bytes, HasSubstr("Decke \xFC"
                                 "ber EG \x96 S\xFC"
                                 "d"));

    // The span direction's label carries the degree sign 0xB0; the picture shows "°".
    const Outcome svg = folder.Run({"render", "plan.ndw", "-o", "plan.svg"});
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    // Both elements set ShowLabel, so the picture has 2 labels.
    EXPECT_THAT(svg.out, HasSubstr("2 labels"));
}

// Load cases merge by number. Case 2 replaces the drawing's case, case 7 is added, and the list
// comes back ordered by number.
TEST(SceneTest, LoadCasesAndMaterialsJoinThoseOfTheDrawing) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    WriteFile(folder.File("more.json"),
              R"({"elements": [], "loadCases": [
                    {"number": 2, "name": "Nutzlast neu", "value": 1.5},
                    {"number": 7, "name": "Schnee", "category": 6, "value": 1.5}]})");

    const Outcome add = folder.Run({"add", "plan.ndw", "more.json"});

    ASSERT_EQ(add.exitCode, 0) << add.err;
    EXPECT_THAT(add.out, HasSubstr("replaced load case 2"));
    const nlohmann::json cases = folder.ListJson("plan.ndw")["loadCases"];
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0]["number"], 1);
    EXPECT_EQ(cases[1]["number"], 2);
    EXPECT_EQ(cases[1]["name"], "Nutzlast neu");
    EXPECT_EQ(cases[2]["name"], "Schnee");
    // more.json brings no materials, so the drawing's single material stays.
    EXPECT_EQ(folder.ListJson("plan.ndw")["materials"].size(), 1u);
}

} // namespace
} // namespace femplt::test
