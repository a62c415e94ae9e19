#include "KdpltTestSupport.h"
#include "kdplt/InputReader.h"
#include "kdplt/SlabLayout.h"
#include "kdplt/SlabMesher.h"
#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <gtest/gtest.h>

using namespace femplt::kdplt;
using namespace femplt::kdplt::test;

namespace {

PlaneMesh Meshed(const SolverInput& input) {
    return MeshSlab(BuildSlabLayout(input), input.settings);
}

double MeanElementArea(const PlaneMesh& mesh) {
    return TotalArea(mesh) / static_cast<double>(mesh.elements.size());
}

} // namespace

TEST(MeshQuality, RectangleMeshesIntoQuadrilateralsOfTheLargestSize) {
    const SolverInput input = ReadSolverInputFile(FixturePath("rectangle.asc"));
    const PlaneMesh mesh = Meshed(input);
    ExpectSoundMesh(mesh, 600.0 * 400.0, "rectangle");
    EXPECT_EQ(Quadrilaterals(mesh), mesh.elements.size());
    EXPECT_GT(ElementAngles(mesh, 4).smallest, 30.0);
    EXPECT_GT(MeanElementArea(mesh), 0.4 * 50.0 * 50.0);
    EXPECT_LT(MeanElementArea(mesh), 1.2 * 50.0 * 50.0);
}

TEST(MeshQuality, LShapedSlabFollowsEveryElement) {
    const SolverInput input = ReadSolverInputFile(FixturePath("l_shape.asc"));
    const PlaneMesh mesh = Meshed(input);
    const PlanePolygon opening = Rectangle(150, 150, 300, 250);
    ExpectSoundMesh(mesh, 1000.0 * 400.0 + 500.0 * 400.0 - 150.0 * 100.0, "L-shaped slab");
    EXPECT_GT(Quadrilaterals(mesh), mesh.elements.size() * 9 / 10);
    EXPECT_EQ(ElementsInside(mesh, opening), 0);
    // Lines along which the mesh must run: the wall, the beam (edge to edge) and the
    // constraint line; the sizes stay those of the plain slab along them.
    for (const InputLine& line : input.lines)
        EXPECT_TRUE(EdgesAlong(mesh, line.points[0], line.points[1])) << line.what;
    for (const InputPoint& point : input.points)
        EXPECT_TRUE(HasNodeAt(mesh, point.point)) << point.what;
    EXPECT_TRUE(EdgesAround(mesh, opening));
    EXPECT_GT(MeanElementArea(mesh), 0.4 * 50.0 * 50.0);
}

TEST(MeshQuality, TypeOfNetOneGivesTriangles) {
    SolverInput input = ReadSolverInputFile(FixturePath("l_shape.asc"));
    input.settings.typeOfNet = 1;
    const PlaneMesh mesh = Meshed(input);
    ExpectSoundMesh(mesh, 585000.0, "triangles");
    EXPECT_EQ(Quadrilaterals(mesh), 0u);
    EXPECT_GT(ElementAngles(mesh, 3).smallest, 10.0);
}

TEST(MeshQuality, AwkwardButValidLayoutsMesh) {
    struct Case {
        const char* name;
        std::vector<PlanePolygon> openings;
        std::vector<InputLine> lines;
        std::vector<InputOutline> regions;
        double area;
    };
    const Case cases[] = {
        {"opening touching the outline",
         {{{0, 200}, {100, 150}, {100, 250}}},
         {},
         {},
         240000 - 5000},
        {"opening cutting the slab in two",
         {Rectangle(200, -50, 300, 450)},
         {},
         {},
         240000 - 40000},
        {"lines crossing, ending on edges and outside",
         {},
         {{"wall 1", {{-100, 200}, {700, 200}}},
          {"beam 1", {{300, 0}, {300, 250}}},
          {"line load 1", {{50, 50}, {550, 350}}}},
         {},
         240000},
        {"a region edge 7 mm inside the slab edge",
         {},
         {},
         {{"reinforcement region 1", Rectangle(200, 50, 599.3, 350)}},
         240000},
        {"regions over the edge and around an opening",
         {Rectangle(400, 100, 500, 200)},
         {},
         {{"thickness region 1", Rectangle(-100, 100, 100, 300)},
          {"area load 1", Rectangle(350, 50, 550, 250)}},
         240000 - 10000},
    };
    for (const Case& c : cases) {
        SolverInput input;
        input.settings = {50.0, 10.0, 0, 1, false};
        input.slab = {"slab 1", Rectangle(0, 0, 600, 400)};
        for (const PlanePolygon& opening : c.openings)
            input.openings.push_back({"opening", opening});
        input.lines = c.lines;
        input.regions = c.regions;
        const PlaneMesh mesh = Meshed(input);
        ExpectSoundMesh(mesh, c.area, c.name);
        for (const PlanePolygon& opening : c.openings)
            EXPECT_EQ(ElementsInside(mesh, opening), 0) << c.name;
    }
}

TEST(MeshQuality, SettingsAreCheckedBeforeMeshing) {
    struct Case {
        MeshSettings settings;
        int code;
    };
    const Case cases[] = {
        {{0.0, 0.0, 0, 1, false}, femplt::kSolverErrorSizesInvalid},
        {{50.0, -1.0, 0, 1, false}, femplt::kSolverErrorSizesInvalid},
        {{10.0, 20.0, 0, 1, false}, femplt::kSolverErrorSizesInvalid},
        {{0.1, 0.1, 0, 1, false}, femplt::kSolverErrorMeshTooLarge},
        {{50.0, 10.0, 2, 1, false}, femplt::kSolverErrorMeshKindUnknown},
        {{50.0, 10.0, -1, 1, false}, femplt::kSolverErrorMeshKindUnknown},
    };
    SolverInput input = ReadSolverInputFile(FixturePath("rectangle.asc"));
    const SlabLayout layout = BuildSlabLayout(input);
    for (const Case& c : cases) {
        try {
            MeshSlab(layout, c.settings);
            ADD_FAILURE() << "accepted code " << c.code;
        } catch (const SolverFailure& failure) {
            EXPECT_EQ(failure.Code(), c.code) << failure.what();
        }
    }
}

// Pairing the triangles folds the mesh in the 7 mm strips between the slab edge and these
// regions; the mesher must notice and make its quadrilaterals another way.
TEST(MeshQuality, NarrowStripsDoNotFoldTheMesh) {
    SolverInput input;
    input.settings = {40.0, 5.0, 0, 1, false};
    input.slab = {"slab 1", Rectangle(0, 0, 600, 500)};
    input.regions.push_back({"thickness region 1", Rectangle(250, 150, 599.31, 350)});
    input.regions.push_back({"bedding region 1", Rectangle(337.5, 157.9, 703.6, 277.4)});
    const PlaneMesh mesh = Meshed(input);
    ExpectSoundMesh(mesh, 300000.0, "narrow strips");
    EXPECT_GT(Quadrilaterals(mesh), mesh.elements.size() / 2);
    EXPECT_TRUE(EdgesAlong(mesh, {599.31, 150}, {599.31, 350}));
}

// The complete small file of docs/solver-input.md: the analysis model's defaults (5 cm and
// 1 cm), a column in the middle and an area load over the whole slab.
TEST(MeshQuality, TheDocumentedExampleMeshes) {
    const SolverInput input = ReadSolverInputFile(FixturePath("documented_example.asc"));
    ASSERT_EQ(input.regions.size(), 1u);
    EXPECT_EQ(input.regions[0].what, "area load 1");
    const PlaneMesh mesh = Meshed(input);
    ExpectSoundMesh(mesh, 600.0 * 400.0, "documented example");
    EXPECT_TRUE(HasNodeAt(mesh, {300, 200}));
    EXPECT_GT(MeanElementArea(mesh), 0.4 * 5.0 * 5.0);
}
