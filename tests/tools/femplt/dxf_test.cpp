// import-dxf and export-dxf as a user runs them: a plan written by another program
// (ezdxf, data/make_dxf.py) becomes the scene its geometry gives, the exported plan reads
// back to the same outlines, and a bad plan writes nothing.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;

// Fixture plans and maps are reached by going up one level from the examples folder into this
// test's data folder, so both folders must keep their places in the source tree.
std::string DataPath(const std::string& name) {
    return std::string(FEMPLT_EXAMPLES_DIR) + "/../tests/tools/femplt/data/dxf/" + name;
}

// Shoelace formula: each edge adds the cross product of its two ends. The modulo closes the
// outline from the last point back to the first, so a polygon need not repeat its start. The
// absolute value makes the direction of travel irrelevant. Example: [[0,0],[2,0],[2,2],[0,2]]
// gives the terms 0, 4, 4 and 0, so twice = 8 and the area is 4. An empty polygon gives 0.
double Area(const nlohmann::json& polygon) {
    double twice = 0.0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const nlohmann::json& a = polygon[i];
        const nlohmann::json& b = polygon[(i + 1) % polygon.size()];
        twice += a[0].get<double>() * b[1].get<double>() - b[0].get<double>() * a[1].get<double>();
    }
    return std::abs(twice) / 2.0;
}

// Returns copies of the scene's elements of that kind, in scene order. An empty result makes a
// caller's .at(0) throw, and gtest reports that as a failure of the test.
std::vector<nlohmann::json> OfKind(const nlohmann::json& scene, const std::string& kind) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& element : scene["elements"]) {
        if (element["kind"] == kind) {
            found.push_back(element);
        }
    }
    return found;
}

// The column at a position (within 0.01 mm), or null.
nlohmann::json ColumnAt(const nlohmann::json& scene, double x, double y) {
    // The first column within 0.01 mm of the point wins. The distance is Euclidean, so a column
    // 0.007 mm off in both x and y (about 0.0099 mm) still matches.
    for (const nlohmann::json& column : OfKind(scene, "column")) {
        if (std::hypot(column["Position"][0].get<double>() - x,
                       column["Position"][1].get<double>() - y) < 0.01) {
            return column;
        }
    }
    // On a miss the failure is recorded and the test goes on. The returned object holds B, H,
    // Angle and Shape, with zero sizes and Shape -1, so the callers' size, angle and shape checks
    // fail on their values instead of stopping.
    ADD_FAILURE() << "no column at (" << x << ", " << y << ")";
    return nlohmann::json::object({{"B", 0}, {"H", 0}, {"Angle", 0}, {"Shape", -1}});
}

// Runs the command, then parses scene.json from the folder whatever the arguments name, so every
// caller passes -o scene.json. The outcome is handed back so the caller can check the printed
// summary and the warnings. A nonzero exit is reported with its stderr before the file is read.
nlohmann::json Imported(const FempltFolder& folder, std::vector<std::string> arguments,
                        Outcome& outcome) {
    outcome = folder.Run(std::move(arguments));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return nlohmann::json::parse(ReadFile(folder.File("scene.json")));
}

// The mapping of the layers export-dxf writes.
const char* const kExportedLayers = R"({"layers": {
  "FEM-SLAB": {"kind": "slab", "fields": {"Thickness": 220}},
  "FEM-OPENING": {"kind": "opening"},
  "FEM-COLUMN": {"kind": "column"},
  "FEM-WALL": {"kind": "wall"},
  "FEM-DOWNSTAND_BEAM": {"kind": "downstand_beam", "fields": {"H": 600}}}})";

TEST(ImportDxfTest, APlanWithEveryEntityKindGivesTheScene) {
    const FempltFolder folder;
    Outcome run;
    const nlohmann::json scene = Imported(folder,
                                          {"import-dxf", DataPath("floor.dxf"), "--map",
                                           DataPath("floor-map.json"), "-o", "scene.json"},
                                          run);
    // The summary counts each kind. Here they come in alphabetical order, and they add up to the
    // ten elements checked next.
    EXPECT_THAT(run.out, HasSubstr("5 columns, 1 downstand_beam, 1 opening, 1 slab, 2 walls"));
    ASSERT_EQ(scene["elements"].size(), 10u);
    EXPECT_EQ(scene["elements"][0]["kind"], "slab");
    EXPECT_EQ(scene["loadCases"][0]["number"], 1);

    // Slab: the 10 x 8 m rectangle whose right edge is an arc of bulge 0.25: sagitta
    // s = 0.25 * 8000 / 2 = 1000, radius r = (4000^2 + s^2) / (2 s) = 8500, angle
    // t = 4 atan(0.25); the segment adds r^2 / 2 (t - sin t). The chords (sagitta <= 1 mm)
    // lose less than 1 mm times the arc's length (r t = 8329 mm).
    const nlohmann::json slab = OfKind(scene, "slab").at(0);
    EXPECT_EQ(slab["Thickness"], 220);
    EXPECT_EQ(slab["Name"], "Decke 1.OG");
    const double t = 4.0 * std::atan(0.25);
    // 80e6 is the 10000 x 8000 mm rectangle. With t ≈ 0.980 rad, the segment adds 36.125e6 (t -
    // sin t) ≈ 5.39e6, so the area is about 85.4e6 mm² in all.
    const double slabArea = 80e6 + 8500.0 * 8500.0 / 2.0 * (t - std::sin(t));
    // A chord lies inside the arc it replaces, so the imported outline can only come out smaller
    // than the true area.
    EXPECT_LT(Area(slab["Polygon"]), slabArea);
    // The tolerance 8500 t ≈ 8329 mm² is the arc's length times the largest sagitta of a chord, 1
    // mm.
    EXPECT_NEAR(Area(slab["Polygon"]), slabArea, 8500.0 * t * 1.0);
    double right = 0.0;
    for (const nlohmann::json& point : slab["Polygon"]) {
        right = std::max(right, point[0].get<double>());
        // Only the arc can put points right of x = 10000. Its centre lies 8500 left of its apex at
        // (11000, 4000), and every such point must sit on that circle to within 0.01 mm.
        if (point[0].get<double>() > 10000.0) { // on the arc: 8500 from (2500, 4000)
            EXPECT_NEAR(
                std::hypot(point[0].get<double>() - 2500.0, point[1].get<double>() - 4000.0),
                8500.0, 0.01);
        }
    }
    EXPECT_NEAR(right, 11000.0, 1.0); // the sagitta's top, within the chord tolerance

    // Opening: 1000 x 1000 with a half circle of r = 500 on top, from three lines and an
    // arc; the 2 mm gap is closed at its mean point (area change under 1000 mm2).
    const nlohmann::json opening = OfKind(scene, "opening").at(0);
    // Square plus half disc is about 1.3927e6 mm². The tolerance allows the half circle's length
    // (about 1571 mm) times the 1 mm chord sagitta, plus 1000 mm² for closing the gap.
    EXPECT_NEAR(Area(opening["Polygon"]), 1e6 + std::numbers::pi * 500.0 * 500.0 / 2.0,
                std::numbers::pi * 500.0 * 1.0 + 1000.0);

    // Columns: B the long side, Angle its direction, both from the geometry.
    const nlohmann::json turned = ColumnAt(scene, 5000.0, 4000.0); // POLYLINE
    // The polyline column comes out with Shape 0 and the circle with Shape 1, with sizes and angle
    // read off the outline.
    EXPECT_EQ(turned["Shape"], 0);
    EXPECT_NEAR(turned["B"].get<double>(), 400.0, 0.01);
    EXPECT_NEAR(turned["H"].get<double>(), 300.0, 0.01);
    EXPECT_NEAR(turned["Angle"].get<double>(), 30.0, 0.01);
    // A modulus cannot be read from geometry, so 31000 must come from the mapping's fields for the
    // column layer.
    EXPECT_EQ(turned["EModul"], 31000);
    // A circle of radius 200 gives H equal to its 400 mm diameter.
    const nlohmann::json round = ColumnAt(scene, 8000.0, 6000.0); // CIRCLE r = 200
    EXPECT_EQ(round["Shape"], 1);
    EXPECT_NEAR(round["H"].get<double>(), 400.0, 0.01);
    // The x scale of 1.5 makes the scaled side the long one, 450, so it becomes B. The angle is
    // the insert's rotation of 45 degrees.
    const nlohmann::json block = ColumnAt(scene, 2000.0, 2000.0); // INSERT, x scale 1.5, 45 deg
    EXPECT_NEAR(block["B"].get<double>(), 450.0, 0.01);
    EXPECT_NEAR(block["H"].get<double>(), 300.0, 0.01);
    EXPECT_NEAR(block["Angle"].get<double>(), 45.0, 0.01);
    // Nested: PAIR (COL at 0 and 1000) inserted at (6000, 1000), scale 2, turned 90 deg.
    for (const double y : {1000.0, 3000.0}) {
        // The 1000 spacing inside the block doubles to 2000 and is turned onto the y axis, so the
        // two columns land at y = 1000 and y = 3000 above the insert point. Both sides come out
        // 600 after the scale of 2.
        const nlohmann::json nested = ColumnAt(scene, 6000.0, y);
        EXPECT_NEAR(nested["B"].get<double>(), 600.0, 0.01);
        EXPECT_NEAR(nested["H"].get<double>(), 600.0, 0.01);
    }

    // Walls: a line takes the mapping's thickness, a rectangle its short side.
    const std::vector<nlohmann::json> walls = OfKind(scene, "wall");
    // walls[0] is the line, which takes 200 from the mapping. walls[1] comes from the rectangle,
    // whose short side 240 becomes its thickness.
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0]["Start"], nlohmann::json::parse("[100.0, 100.0]"));
    EXPECT_EQ(walls[0]["End"], nlohmann::json::parse("[9900.0, 100.0]"));
    EXPECT_EQ(walls[0]["WallThickness"], 200);
    EXPECT_EQ(walls[1]["Start"], nlohmann::json::parse("[0.0, 7880.0]"));
    EXPECT_EQ(walls[1]["End"], nlohmann::json::parse("[6000.0, 7880.0]"));
    EXPECT_EQ(walls[1]["WallThickness"], 240.0);
    const nlohmann::json beam = OfKind(scene, "downstand_beam").at(0);
    // A single straight beam line becomes a two-point list in Points.
    EXPECT_EQ(beam["Points"], nlohmann::json::parse("[[0.0, 4000.0], [4000.0, 4000.0]]"));

    // Nothing dropped without a word.
    EXPECT_THAT(run.err, HasSubstr("layer S-OPEN: closed a gap of 2 mm at (2000.0, 6000.0)"));
    // Each entity that is merged, dropped or left unused is named with its layer on stderr, while
    // the run still exits 0.
    EXPECT_THAT(run.err, HasSubstr("layer S-OPEN: dropped a LINE repeating a LINE"));
    EXPECT_THAT(run.err,
                HasSubstr("layer A-TEXT: 1 TEXT not used: the layer is not in the mapping"));
    EXPECT_THAT(run.err, HasSubstr("layer S-SLAB: 1 HATCH not used: a slab layer takes lines, "
                                   "arcs, polylines and circles"));
    EXPECT_THAT(run.err, HasSubstr("layer S-WALL: 1 CIRCLE not used"));

    // The scene is one `add` takes.
    ASSERT_EQ(folder.Run({"init", "plan.ndw"}).exitCode, 0);
    // The written scene must be accepted by add as it stands: each of the ten elements becomes one
    // placement, and the load case comes along.
    const Outcome add = folder.Run({"add", "plan.ndw", "scene.json"});
    ASSERT_EQ(add.exitCode, 0) << add.err;
    EXPECT_THAT(add.out, HasSubstr("added 10 elements (10 placements), 1 load cases"));
}

TEST(ImportDxfTest, TheExampleGoesIntoADrawingAsDocsDxfShows) {
    const FempltFolder folder;
    ASSERT_EQ(folder.Run({"init", "plan.ndw"}).exitCode, 0);
    // --into adds the scene to the drawing in the same run, while -o still writes the file. The
    // summary also names the units read from $INSUNITS.
    const Outcome run =
        folder.Run({"import-dxf", ExamplePath("dxf/floor.dxf"), "--map",
                    ExamplePath("dxf/floor-map.json"), "-o", "floor.json", "--into", "plan.ndw"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("added 10 elements (10 placements), 1 load cases and 0 "
                                   "materials to plan.ndw"));
    EXPECT_THAT(run.out, HasSubstr("(units mm ($INSUNITS 4)): 5 columns, 1 downstand_beam, 1 "
                                   "opening, 1 slab, 2 walls; scene written to floor.json"));
    EXPECT_EQ(folder.ListJson("plan.ndw")["placements"].size(), 10u);
    // Again: `add` refuses the elements it holds already, and names the plan.
    const Outcome again = folder.Run({"import-dxf", ExamplePath("dxf/floor.dxf"), "--map",
                                      ExamplePath("dxf/floor-map.json"), "--into", "plan.ndw"});
    // A second import of the same plan into the same drawing fails with exit 1. The message names
    // the DXF file whose elements the drawing already holds.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_THAT(again.err, HasSubstr("the drawing holds elements of the scene from " +
                                     ExamplePath("dxf/floor.dxf") + " already"));
}

TEST(ImportDxfTest, WindowsLineEndsAndBlankLinesAfterTheEndReadTheSame) {
    const FempltFolder folder;
    Outcome run;
    const nlohmann::json plain = Imported(folder,
                                          {"import-dxf", DataPath("floor.dxf"), "--map",
                                           DataPath("floor-map.json"), "-o", "scene.json"},
                                          run);
    std::string windows;
    // Every newline becomes CR LF, and two empty CR LF lines follow the end marker, so both line
    // ends and trailing blank lines are covered in one run.
    for (const char c : ReadFile(DataPath("floor.dxf"))) {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    WriteFile(folder.File("windows.dxf"), windows + "\r\n\r\n");
    const nlohmann::json crlf = Imported(
        folder,
        {"import-dxf", "windows.dxf", "--map", DataPath("floor-map.json"), "-o", "scene.json"},
        run);
    // The elements must match exactly, with no tolerance.
    EXPECT_EQ(crlf["elements"], plain["elements"]);
}

TEST(ImportDxfTest, UnitsComeFromTheOptionWhenThePlanHasNone) {
    const FempltFolder folder;
    Outcome run;
    // unitless.dxf carries no units, so --units m scales its 10 x 8 rectangle by 1000 into the
    // scene's mm.
    const nlohmann::json scene =
        Imported(folder,
                 {"import-dxf", DataPath("unitless.dxf"), "--map", DataPath("floor-map.json"),
                  "--units", "m", "-o", "scene.json"},
                 run);
    // A 10 x 8 rectangle in m.
    EXPECT_EQ(
        OfKind(scene, "slab").at(0)["Polygon"],
        nlohmann::json::parse("[[0.0, 0.0], [10000.0, 0.0], [10000.0, 8000.0], [0.0, 8000.0]]"));
    // --units overrides $INSUNITS 4 (mm) as well: in cm the floor's wall line is ten times
    // longer, and so is the opening's gap of 2 units: 20 mm, closed only with a --gap above it
    // (the tolerances are in the scene's mm).
    const nlohmann::json cm =
        Imported(folder,
                 {"import-dxf", DataPath("floor.dxf"), "--map", DataPath("floor-map.json"),
                  "--units", "cm", "--gap", "25", "-o", "scene.json"},
                 run);
    // The line's end (9900, 100), read as cm, becomes (99000, 1000) mm.
    EXPECT_EQ(OfKind(cm, "wall").at(0)["End"], nlohmann::json::parse("[99000.0, 1000.0]"));
}

TEST(ImportDxfTest, ExportedPlanReadsBackToTheSameOutlines) {
    const FempltFolder folder;
    ASSERT_EQ(folder.Run({"init", "plan.ndw"}).exitCode, 0);
    Outcome run;
    const nlohmann::json first =
        Imported(folder,
                 {"import-dxf", DataPath("floor.dxf"), "--map", DataPath("floor-map.json"),
                  "--into", "plan.ndw", "-o", "scene.json"},
                 run);
    EXPECT_THAT(run.out, HasSubstr("added 10 elements"));
    const Outcome exported = folder.Run({"export-dxf", "plan.ndw", "-o", "plan.dxf"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string dxf = ReadFile(folder.File("plan.dxf"));
    // AC1009 is the version marker of a DXF R12 header. The file must also end with the EOF group
    // and a final newline.
    EXPECT_THAT(dxf, HasSubstr("AC1009"));
    EXPECT_EQ(dxf.substr(dxf.size() - 7), "\n0\nEOF\n");

    // This maps the layers export-dxf writes back to kinds. The slab Thickness and the beam H are
    // given here as fields, because an outline alone does not carry them.
    WriteFile(folder.File("fem-map.json"), kExportedLayers);
    const nlohmann::json back = Imported(
        folder, {"import-dxf", "plan.dxf", "--map", "fem-map.json", "-o", "scene.json"}, run);
    ASSERT_EQ(back["elements"].size(), first["elements"].size()) << run.err;

    // Outlines point by point, columns and walls by their values; the drawing keeps
    // points to well within 0.01 mm.
    for (const std::string kind : {"slab", "opening"}) {
        const nlohmann::json a = OfKind(first, kind).at(0)["Polygon"];
        const nlohmann::json b = OfKind(back, kind).at(0)["Polygon"];
        ASSERT_EQ(a.size(), b.size()) << kind;
        // The drawing may start the outline elsewhere or run it the other way.
        std::size_t offset = 0;
        // offset becomes the first point of b within 0.01 mm of a's first point. If no point
        // matches, the assert below stops the test.
        while (offset < b.size() &&
               (std::abs(a[0][0].get<double>() - b[offset][0].get<double>()) > 0.01 ||
                std::abs(a[0][1].get<double>() - b[offset][1].get<double>()) > 0.01)) {
            ++offset;
        }
        ASSERT_LT(offset, b.size()) << kind;
        // The direction is judged by x alone: if b's next point differs from a[1] in x, b runs
        // backwards. Example: a = p0 p1 p2 p3 and b = p2 p1 p0 p3 give offset 2; b[3] = p3 is not
        // p1, so j runs 2, 1, 0, 3.
        const bool reversed =
            std::abs(a[1][0].get<double>() - b[(offset + 1) % b.size()][0].get<double>()) > 0.01;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const std::size_t j =
                reversed ? (offset + b.size() - i) % b.size() : (offset + i) % b.size();
            EXPECT_NEAR(a[i][0].get<double>(), b[j][0].get<double>(), 0.01) << kind << " " << i;
            EXPECT_NEAR(a[i][1].get<double>(), b[j][1].get<double>(), 0.01) << kind << " " << i;
        }
    }
    for (const nlohmann::json& column : OfKind(first, "column")) {
        const nlohmann::json again = ColumnAt(back, column["Position"][0].get<double>(),
                                              column["Position"][1].get<double>());
        EXPECT_EQ(again["Shape"], column["Shape"]);
        // A round column comes back as the plan's polygon, its corners on the circle.
        EXPECT_NEAR(again["H"].get<double>(), column["H"].get<double>(), 1.0);
        EXPECT_NEAR(again["B"].get<double>(), column["B"].get<double>(), 1.0);
        if (column["Shape"] == 0) {
            EXPECT_NEAR(again["Angle"].get<double>(), column["Angle"].get<double>(), 0.01);
        }
    }
    const std::vector<nlohmann::json> walls = OfKind(first, "wall");
    const std::vector<nlohmann::json> wallsBack = OfKind(back, "wall");
    // Walls are matched by index, so the round trip must keep their order.
    ASSERT_EQ(walls.size(), wallsBack.size());
    for (std::size_t i = 0; i < walls.size(); ++i) {
        for (const char* key : {"Start", "End"}) {
            for (int c = 0; c < 2; ++c) {
                EXPECT_NEAR(walls[i][key][c].get<double>(), wallsBack[i][key][c].get<double>(),
                            0.01);
            }
        }
        EXPECT_NEAR(walls[i]["WallThickness"].get<double>(),
                    wallsBack[i]["WallThickness"].get<double>(), 0.01);
    }
}

TEST(ExportDxfTest, ContoursOfAResultWithTheirValues) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    // The results are computed first, so the export has a result for load case 1 to draw.
    ASSERT_EQ(folder.Run({"results", "plan.ndw", "--yes"}).exitCode, 0);
    const Outcome exported =
        folder.Run({"export-dxf", "plan.ndw", "-o", "plan.dxf", "--result", "w", "--case", "1"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_THAT(exported.out, HasSubstr("contours of w [mm]"));
    const std::string dxf = ReadFile(folder.File("plan.dxf"));
    // In DXF, group code 8 precedes a layer name, so each match shows that the layer is used:
    // contours, their labels, the mesh and the wall labels.
    EXPECT_THAT(dxf, HasSubstr("\n8\nFEM-CONTOUR\n"));
    EXPECT_THAT(dxf, HasSubstr("\n8\nFEM-CONTOUR-TEXT\n"));
    EXPECT_THAT(dxf, HasSubstr("\n8\nFEM-MESH\n"));
    EXPECT_THAT(dxf, HasSubstr("\n8\nFEM-WALL-TEXT\n"));

    // Load case 9 does not exist, so the run exits 1 and writes no file at all, not even an empty
    // one.
    const Outcome missing =
        folder.Run({"export-dxf", "plan.ndw", "-o", "other.dxf", "--result", "w", "--case", "9"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(FileExists(folder.File("other.dxf")));
}

TEST(ImportDxfTest, ABadPlanWritesNothing) {
    const std::string floor = ReadFile(DataPath("floor.dxf"));
    struct Case {
        const char* what;
        std::string content;
        const char* message;
    };
    std::string brokenCode = floor;
    // The group code line now reads x8, which is not an integer, so the reader must stop there.
    brokenCode.replace(brokenCode.find("\n  8\nS-COLS"), 5, "\n  x8\nS-COLS");
    std::string overflow = floor;
    // Group code 10 carries an X coordinate, and 1e999 overflows a double.
    overflow.replace(overflow.find("\n 10\n100.0\n"), 11, "\n 10\n1e999\n");
    // A file cut in half and an empty file are both reported as truncated. The binary case is
    // built with an explicit length of 22 so that its NUL byte is kept.
    const std::vector<Case> cases = {
        {"truncated", floor.substr(0, floor.size() / 2), "it is truncated"},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest",
         "a binary DXF file; save the plan as ASCII DXF"},
        {"unknown units", ReadFile(DataPath("unitless.dxf")),
         "the plan does not say its units ($INSUNITS 0); give them with --units"},
        {"open outline", ReadFile(DataPath("open-outline.dxf")),
         "layer S-SLAB: an outline does not close: its ends (0.0, 100.0) and (0.0, 0.0)"},
        {"huge coordinates", ReadFile(DataPath("huge.dxf")),
         "layer S-SLAB: a LWPOLYLINE reaches (1e+300, 0) mm, beyond the 1000 km"},
        {"broken group code", brokenCode, "a group code was expected, got \"x8\""},
        {"number out of range", overflow, "\"1e999\" is not a number a plan can hold"},
        {"empty", "", "it is truncated"},
    };
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    const std::string drawing = ReadFile(folder.File("plan.ndw"));
    // Both -o and --into are given, so each case must leave no scene file and leave the drawing
    // unchanged byte for byte against the copy taken before the loop.
    for (const Case& c : cases) {
        WriteFile(folder.File("bad.dxf"), c.content);
        const Outcome run =
            folder.Run({"import-dxf", "bad.dxf", "--map", DataPath("floor-map.json"), "--into",
                        "plan.ndw", "-o", "scene.json"});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_THAT(run.err, HasSubstr("femplt: bad.dxf: ")) << c.what;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.what;
        EXPECT_FALSE(FileExists(folder.File("scene.json"))) << c.what;
        EXPECT_EQ(ReadFile(folder.File("plan.ndw")), drawing) << c.what;
    }
}

// Mistakes in the arguments exit 2, whereas faults in the plan or the mapping exit 1.
TEST(DxfCommandsTest, AskedWronglyIsExitCode2) {
    const FempltFolder folder;
    const std::string plan = DataPath("floor.dxf"), map = DataPath("floor-map.json");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"import-dxf", plan, "--map", map}, "give -o SCENE.json, --into DRAWING or both"},
        {{"import-dxf", plan, "--map", map, "-o", "s.json", "--units", "furlong"},
         "--units must be mm, cm, m, in or ft, got \"furlong\""},
        {{"import-dxf", plan, "-o", "s.json"}, "--map is required"},
        {{"export-dxf", "plan.ndw", "-o", "p.dxf", "--result", "w"}, "--result needs --case"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome run = folder.Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_THAT(run.err, HasSubstr(message));
    }
    EXPECT_FALSE(FileExists(folder.File("s.json")));
}

TEST(ImportDxfTest, AMappingFaultIsNamedBeforeThePlanIsRead) {
    const FempltFolder folder;
    // The cases are keyed by the mapping text, so each must be distinct, and they run in text
    // order. S-SLAB and s-slab count as one layer, so layer names are compared without regard to
    // case.
    const std::map<std::string, std::string> cases = {
        {R"({"layers": {"S-COLS": {"kind": "point_load"}}})",
         "layer \"S-COLS\": kind \"point_load\" cannot be read from a plan"},
        {R"({"layers": {"S-SLAB": {"kind": "slab", "fields": {"Polygon": []}}}})",
         "layer \"S-SLAB\": field \"Polygon\" cannot come from the mapping"},
        {R"({"layers": {"S-SLAB": {"kind": "slab"}, "s-slab": {"kind": "opening"}}})",
         "layer \"s-slab\": given twice"},
        {R"({"layers": {"S-COLS": {"kind": "column", "fields": {"EModul": -5}}}})",
         "field \"EModul\": must be at least 0, got -5 (element 1 comes from layer S-COLS"},
    };
    for (const auto& [map, message] : cases) {
        WriteFile(folder.File("map.json"), map);
        const Outcome run = folder.Run(
            {"import-dxf", DataPath("floor.dxf"), "--map", "map.json", "-o", "scene.json"});
        // Mapping faults exit 1 like plan faults, not 2 like argument errors, and they write no
        // scene.
        EXPECT_EQ(run.exitCode, 1) << map;
        EXPECT_THAT(run.err, HasSubstr(message)) << map;
        EXPECT_FALSE(FileExists(folder.File("scene.json")));
    }
}

} // namespace
} // namespace femplt::test
