// femplt move, slab-height, solids and preview, run as a user runs them.

#include "FempltProgram.h"

#include "elements/AllElements.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "platform/kta/KTA.h"

#include <gtest/gtest.h>

#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>

#include <filesystem>
#include <map>
#include <regex>

namespace femplt::test {
namespace {

// A slab (0, 0)-(8000, 6000) at top level 3000 with elements of every kind that has
// a solid, and some that have none.
constexpr const char* kScene = R"({"elements": [
 {"kind": "slab", "Name": "P1", "Polygon": [[0,0],[8000,0],[8000,6000],[0,6000]],
  "TopLevel": 3000, "Thickness": 200, "SecondLevel": 2800},
 {"kind": "wall", "Start": [1000,1000], "End": [4000,1000], "WallThickness": 240},
 {"kind": "column", "Position": [2000,2000], "B": 300, "H": 400},
 {"kind": "opening", "Polygon": [[5000,1000],[5500,1000],[5500,1500],[5000,1500]]},
 {"kind": "parapet", "Points": [[500,5500],[3000,5500]], "ParapetWidth": 200, "D1": 900},
 {"kind": "thickness_region", "Polygon": [[1000,3000],[2000,3000],[2000,4000],[1000,4000]],
  "Thickness": 300},
 {"kind": "downstand_beam", "Points": [[1000,5000],[5000,5000]], "B": 300, "H": 500, "Bm": 600,
  "FlangeThickness": 200},
 {"kind": "point_load", "Position": [6000,2000], "Fz": 10},
 {"kind": "area_load", "Polygon": [[6000,500],[7000,500],[7000,1500],[6000,1500]],
  "Uniform": true, "Qz": 2},
 {"kind": "constraint_point", "Points": [[7000,5000]]}
]})";

// The drawing file opened in this process to read back what femplt left.
class OpenedDrawing {
public:
    // Opens the drawing in the constructor and closes it in the destructor; copying is deleted so
    // the database is closed exactly once.
    explicit OpenedDrawing(const std::string& file)
        : m_database(CKTA_RuntimeSystem::openDatabase(file)) {}
    ~OpenedDrawing() { CKTA_RuntimeSystem::closeDatabase(m_database); }
    OpenedDrawing(const OpenedDrawing&) = delete;
    OpenedDrawing& operator=(const OpenedDrawing&) = delete;

    // Scans every FEM placement for the given sub-type and expects exactly one, recording a
    // non-fatal failure when there are none or several.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> Only(int subType) const {
        CKTA_DBObjectList all;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(m_database, all);
        CKTA_SmartPtr<CKTA_BIE_MacroPlacement> found;
        for (const auto& object : all) {
            auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
            if (placement->Style()->SubType() == subType) {
                EXPECT_FALSE(found) << "several of sub-type " << subType;
                found = placement;
            }
        }
        EXPECT_TRUE(found) << "none of sub-type " << subType;
        return found;
    }
    // The outline points of that single placement; the edge count the call also returns is
    // dropped.
    CStdPoint3DArray Outline(int subType) const {
        CStdPoint3DArray outline;
        int edges = 0;
        Tarsel_FemPlatte_KTA_GetElementPolygon(Only(subType), outline, edges);
        return outline;
    }

private:
    CKTA_SmartPtr<CKTA_Database> m_database;
};

// Drops z so positions can be compared in plan.
std::pair<double, double> Plan(const CStdPoint3D& p) {
    return {p.x, p.y};
}

class InteractiveCommands : public ::testing::Test {
protected:
    // Every test starts from an empty drawing with kScene added; an ASSERT failing here ends the
    // test before its body runs.
    void SetUp() override {
        WriteFile(scene, kScene);
        ASSERT_EQ(folder.Run({"init", drawing}).exitCode, 0);
        const Outcome added = folder.Run({"add", drawing, scene});
        ASSERT_EQ(added.exitCode, 0) << added.err;
    }

    // Declared before drawing and scene, which are initialised from it; members initialise in
    // declaration order, so this must stay first.
    FempltFolder folder;
    std::string drawing = folder.File("slab.db");
    std::string scene = folder.File("scene.json");
};

// The first box holds the wall's start (1000, 1000) and the second, given with its corners the
// other way round, the column at (2000, 2000); --by -300,400 moves them to (700, 1400) and (1700,
// 2400), while the slab's corners lie in no box and stay put.
TEST_F(InteractiveCommands, MoveMovesThePointsInsideTheBoxesAndRebuildsTheElements) {
    const Outcome moved = folder.Run({"move", drawing, "--box", "900,900,1100,1100", "--box",
                                      "2100,2100,1900,1900", "--by", "-300,400"});
    ASSERT_EQ(moved.exitCode, 0) << moved.err;
    EXPECT_NE(moved.out.find("moved points of 2 element(s)"), std::string::npos) << moved.out;

    const OpenedDrawing read(drawing);
    const CStdPoint3DArray wall = read.Outline(femplt::subtype::kWall);
    ASSERT_EQ(wall.GetSize(), 4);
    EXPECT_EQ(Plan(wall[0]), std::pair(700.0, 1400.0));
    EXPECT_EQ(Plan(wall[1]), std::pair(4000.0, 1000.0)) << "the end lay outside the boxes";
    EXPECT_EQ(Plan(read.Outline(femplt::subtype::kColumn)[0]), std::pair(1700.0, 2400.0));
    EXPECT_EQ(Plan(read.Outline(femplt::subtype::kSlab)[2]), std::pair(8000.0, 6000.0));

    const auto wallPlacement = read.Only(femplt::subtype::kWall);
    // The placement's matrix stays the identity, so the moved positions read above are in the
    // rebuilt points themselves; the wall keeps its thickness through the rebuild.
    EXPECT_TRUE(wallPlacement->Style()->Matrix()->IsIdentity());
    Tarsel_FemPlatte_KTA_Wand element;
    element.ReadAttributes(wallPlacement);
    EXPECT_EQ(element.WallThickness, 240.0);
}

// Each case runs on the same drawing and takes its own snapshot first: the slab corner (8000,
// 6000) goes to (-1000, 3000), past the far edge; the wall's end (4000, 1000) lands on its start
// (1000, 1000); the last box holds no point. All exit 1 without touching the file.
TEST_F(InteractiveCommands, RefusedMoveLeavesTheDrawingUnchangedByteForByte) {
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {"the slab's corner pulled across its far edge",
         {"--box", "7900,5900,8100,6100", "--by", "-9000,-3000"},
         "the move would make the outline of slab #1 cross itself; nothing was moved"},
        {"the wall's end moved onto its start",
         {"--box", "3900,900,4100,1100", "--by", "-3000,0"},
         "nothing was moved: wall #2: "},
        {"boxes that hold no point",
         {"--box", "-500,-500,-100,-100", "--by", "10,10"},
         "no point of any element lies inside the boxes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = ReadFile(drawing);
        std::vector<std::string> arguments{"move", drawing};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const Outcome refused = folder.Run(arguments);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_TRUE(ReadFile(drawing) == before) << "the drawing file changed";
    }
}

// Malformed arguments end with exit code 2: a box of three numbers, a box with text, nan in --by
// and a missing --by; the failure message shows the box argument.
TEST_F(InteractiveCommands, MoveArgumentsAreChecked) {
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--box", "1,2,3", "--by", "1,1"},
          {"--box", "1,2,3,x", "--by", "1,1"},
          {"--box", "1,2,3,4", "--by", "1,nan"},
          {"--box", "1,2,3,4"}}) {
        std::vector<std::string> arguments{"move", drawing};
        arguments.insert(arguments.end(), wrong.begin(), wrong.end());
        EXPECT_EQ(folder.Run(arguments).exitCode, 2) << wrong[1];
    }
}

// Thickness 300 and top level 3200 put the slab's outline at its mid level 3200 - 300 / 2 = 3050,
// while SecondLevel stays 2800; the wall and parapet on the slab take the slab's new values.
TEST_F(InteractiveCommands, SlabHeightCarriesTheValuesToTheElementsOnTheSlab) {
    const Outcome changed = folder.Run(
        {"slab-height", drawing, "--slab", "P1", "--thickness", "300", "--top-level", "3200"});
    ASSERT_EQ(changed.exitCode, 0) << changed.err;

    const OpenedDrawing read(drawing);
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.ReadAttributes(read.Only(femplt::subtype::kSlab));
    EXPECT_EQ(slab.Thickness, 300.0);
    EXPECT_EQ(slab.TopLevel, 3200.0);
    EXPECT_EQ(slab.SecondLevel, 2800.0);
    EXPECT_EQ(read.Outline(femplt::subtype::kSlab)[0].z, 3050.0);

    Tarsel_FemPlatte_KTA_Wand wall;
    wall.ReadAttributes(read.Only(femplt::subtype::kWall));
    EXPECT_EQ(wall.SlabThickness, 300.0);
    EXPECT_EQ(wall.SlabTopLevel, 3200.0);
    EXPECT_EQ(read.Outline(femplt::subtype::kWall)[0].z, 3050.0);

    // The parapet on the slab follows it like the wall.
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.ReadAttributes(read.Only(femplt::subtype::kParapet));
    EXPECT_EQ(parapet.SlabThickness, 300.0);
    EXPECT_EQ(parapet.SlabTopLevel, 3200.0);

    // slab-height with no change to make, or a thickness of 0, is a command-line error.
    EXPECT_EQ(folder.Run({"slab-height", drawing}).exitCode, 2);
    EXPECT_EQ(folder.Run({"slab-height", drawing, "--thickness", "0"}).exitCode, 2);
}

struct ParsedObj {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
};

// Loads the file with tinyobjloader, taking materials from the file's own folder; the last
// argument turns triangulation off, so faces count as written, and any warning fails the test.
ParsedObj ParseObj(const std::string& path) {
    ParsedObj parsed;
    std::string warn;
    std::string err;
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    EXPECT_TRUE(tinyobj::LoadObj(&parsed.attrib, &parsed.shapes, &parsed.materials, &warn, &err,
                                 path.c_str(), folder.c_str(), false))
        << err;
    EXPECT_EQ(warn, "");
    return parsed;
}

// Only elements with a solid are written, named by kind and placement number, so the opening,
// point load, area load and constraint point (#4, #8, #9, #10) are absent; the slab is one closed
// body of 6 faces, and the vertex list holds three coordinates for each of 5 × 8 + 16 = 56
// vertices.
TEST_F(InteractiveCommands, SolidsFileOpensInAStandardObjParser) {
    const std::string obj = folder.File("solids.obj");
    const Outcome written = folder.Run({"solids", drawing, "-o", obj});
    ASSERT_EQ(written.exitCode, 0) << written.err;

    const ParsedObj parsed = ParseObj(obj);
    std::vector<std::string> names;
    std::map<std::string, std::size_t> faces;
    for (const tinyobj::shape_t& shape : parsed.shapes) {
        names.push_back(shape.name);
        faces[shape.name] = shape.mesh.num_face_vertices.size();
        for (const int material : shape.mesh.material_ids) {
            // tinyobjloader gives -1 to a face without a material.
            ASSERT_GE(material, 0) << shape.name << " has no colour";
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"slab_1", "wall_2", "column_3", "parapet_5",
                                               "thickness_region_6", "downstand_beam_7"}));
    EXPECT_EQ(faces["slab_1"], 6u);
    EXPECT_EQ(faces["downstand_beam_7"], 10u);
    EXPECT_EQ(parsed.attrib.vertices.size(), 3u * (5 * 8 + 16));
    EXPECT_FALSE(parsed.materials.empty());

    // The slab's corners, in m: its outline from 2.8 to 3.0.
    const tinyobj::shape_t& slab = parsed.shapes.front();
    // Coordinates are in m, so the 8000 mm edge becomes 8.0, and z runs from SecondLevel 2800 to
    // TopLevel 3000, i.e. 2.8 to 3.0.
    double minZ = 1e9, maxZ = -1e9, maxX = -1e9;
    for (const tinyobj::index_t& index : slab.mesh.indices) {
        maxX = std::max<double>(maxX, parsed.attrib.vertices[3 * index.vertex_index]);
        minZ = std::min<double>(minZ, parsed.attrib.vertices[3 * index.vertex_index + 2]);
        maxZ = std::max<double>(maxZ, parsed.attrib.vertices[3 * index.vertex_index + 2]);
    }
    EXPECT_NEAR(maxX, 8.0, 1e-6);
    EXPECT_NEAR(minZ, 2.8, 1e-6);
    EXPECT_NEAR(maxZ, 3.0, 1e-6);
}

TEST(InteractiveExamples, SolidsOfEveryExampleOpenInAStandardObjParser) {
    std::vector<std::string> examples;
    std::error_code error;
    // The error_code overload does not throw, so a missing folder leaves the list empty and the
    // test is skipped instead.
    for (const auto& entry : std::filesystem::directory_iterator(FEMPLT_EXAMPLES_DIR, error)) {
        if (entry.path().extension() == ".json") {
            examples.push_back(entry.path().string());
        }
    }
    if (examples.empty()) {
        GTEST_SKIP() << "no example scenes in " << FEMPLT_EXAMPLES_DIR;
    }
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        const FempltFolder folder;
        const std::string drawing = folder.File("example.db");
        ASSERT_EQ(folder.Run({"init", drawing}).exitCode, 0);
        const Outcome added = folder.Run({"add", drawing, example});
        ASSERT_EQ(added.exitCode, 0) << added.err;
        const std::string obj = folder.File("example.obj");
        const Outcome written = folder.Run({"solids", drawing, "-o", obj});
        ASSERT_EQ(written.exitCode, 0) << written.err;
        // solids prints the number of solids at the start of its output; stoul reads that leading
        // number and throws if there is none.
        const std::size_t count = std::stoul(written.out);
        EXPECT_EQ(ParseObj(obj).shapes.size(), count);
    }
}

// preview prints segments as "x1 y1 z1 x2 y2 z2": for a wall from (0, 0) to the cursor (1000, 0),
// two sides at y = -100 and 100 and the two ends; for an opening, lines from its first and last
// point to the cursor.
TEST(InteractivePreview, PrintsThePreviewLines) {
    const FempltFolder folder;
    const Outcome wall = folder.Run({"preview", "wall", "--points", "0,0", "--cursor", "1000,0"});
    ASSERT_EQ(wall.exitCode, 0) << wall.err;
    // The band of the default thickness 200 at the default mid level 0.
    EXPECT_EQ(wall.out, "0 -100 0 1000 -100 0\n"
                        "0 100 0 1000 100 0\n"
                        "0 -100 0 0 100 0\n"
                        "1000 -100 0 1000 100 0\n");

    const Outcome opening =
        folder.Run({"preview", "opening", "--points", "0,0", "10,0", "10,5", "--cursor", "3,8"});
    EXPECT_EQ(opening.out, "0 0 0 3 8 0\n10 5 0 3 8 0\n");

    // An unknown kind and a point without a second coordinate are command-line errors, exit code
    // 2.
    EXPECT_EQ(folder.Run({"preview", "tower", "--cursor", "1,1"}).exitCode, 2);
    EXPECT_EQ(folder.Run({"preview", "wall", "--points", "1", "--cursor", "1,1"}).exitCode, 2);
}

} // namespace
} // namespace femplt::test
