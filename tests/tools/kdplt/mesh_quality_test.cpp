#include "KdpltTestSupport.h"
#include "kdplt/InputReader.h"
#include "kdplt/MeshQuality.h"
#include "kdplt/MeshSizeField.h"
#include "kdplt/SlabLayout.h"
#include "kdplt/SlabMesher.h"
#include "kdplt/SolverFailure.h"
#include "kdplt/SurfaceFaces.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace femplt::kdplt;
using namespace femplt::kdplt::test;

namespace {

PlaneMesh Meshed(const SolverInput& input) {
    return MeshSlab(BuildSlabLayout(input), input.settings);
}

// The mesher asks Gmsh for three quarters of Max, so that no edge exceeds 1.1 times Max;
// elements of the largest size then average about 0.45 Max squared.
constexpr double kLeastMeanArea = 0.3;

double MeanElementArea(const PlaneMesh& mesh) {
    return TotalArea(mesh) / static_cast<double>(mesh.elements.size());
}

SolverInput SixByFourMetres(int typeOfNet) {
    SolverInput input;
    input.settings = {50.0, 10.0, typeOfNet, 1, false};
    input.slab = {"slab 1", Rectangle(0, 0, 600, 400)};
    return input;
}

// The same mesh, node for node and element for element.
::testing::AssertionResult SameMesh(const PlaneMesh& a, const PlaneMesh& b) {
    if (a.nodes != b.nodes)
        return ::testing::AssertionFailure() << "the nodes differ";
    for (std::size_t i = 0; i < a.elements.size() && i < b.elements.size(); ++i)
        if (a.elements[i].count != b.elements[i].count ||
            a.elements[i].nodes != b.elements[i].nodes)
            return ::testing::AssertionFailure() << "element " << i + 1 << " differs";
    if (a.elements.size() != b.elements.size())
        return ::testing::AssertionFailure() << "the element counts differ";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(MeshQuality, RectangleMeshesIntoQuadrilateralsOfTheLargestSize) {
    const SolverInput input = ReadSolverInputFile(FixturePath("rectangle.asc"));
    const PlaneMesh mesh = Meshed(input);
    ExpectSoundMesh(mesh, 600.0 * 400.0, "rectangle");
    EXPECT_EQ(Quadrilaterals(mesh), mesh.elements.size());
    EXPECT_GT(ElementAngles(mesh, 4).smallest, 30.0);
    EXPECT_GT(MeanElementArea(mesh), kLeastMeanArea * 50.0 * 50.0);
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
    EXPECT_GT(MeanElementArea(mesh), kLeastMeanArea * 50.0 * 50.0);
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
    EXPECT_GT(MeanElementArea(mesh), kLeastMeanArea * 5.0 * 5.0);
}

// The strips of the 18 m x 24 m floor that came out with slivers and over-long elements at
// 500/100 mm: a wall axis 125 mm from an opening edge, a parapet line 75 mm inside the slab
// edge (all round, so that it closes off the slab's inside), and a slab on walls whose
// axes run 120 mm inside its edges. Every element edge must stay within 1.1 times FEM_SIZE
// Max, and no element may be distorted: the strips are wide enough for elements within 10
// to 170 degrees and 5:1.
TEST(MeshQuality, NarrowStripsGetGradedElementsOfSoundShape) {
    struct Case {
        const char* name;
        std::vector<PlanePolygon> openings;
        std::vector<InputLine> lines;
    };
    const Case cases[] = {
        {"wall axis 12.5 cm from an opening edge",
         {Rectangle(312.5, 150, 450, 300)},
         {{"wall 1", {{300, 0}, {300, 400}}}}},
        {"parapet line 7.5 cm from the slab edge",
         {},
         {{"parapet 1", {{7.5, 7.5}, {592.5, 7.5}, {592.5, 392.5}, {7.5, 392.5}, {7.5, 7.5}}}}},
        {"walls 12 cm inside the slab edge",
         {},
         {{"wall 1", {{12, 12}, {588, 12}, {588, 388}, {12, 388}, {12, 12}}}}},
        {"both, crossing",
         {Rectangle(312.5, 150, 450, 300)},
         {{"wall 1", {{300, 0}, {300, 400}}},
          {"parapet 1", {{7.5, 7.5}, {592.5, 7.5}, {592.5, 392.5}, {7.5, 392.5}, {7.5, 7.5}}}}},
    };
    for (const int typeOfNet : {0, 1})
        for (const Case& c : cases) {
            const std::string name =
                std::string(c.name) + ", TypeOfNet " + std::to_string(typeOfNet);
            SolverInput input = SixByFourMetres(typeOfNet);
            double area = 600.0 * 400.0;
            for (const PlanePolygon& opening : c.openings) {
                input.openings.push_back({"opening 1", opening});
                area += DoubleSignedArea(opening) / -2.0;
            }
            input.lines = c.lines;
            const PlaneMesh mesh = Meshed(input);
            ExpectSoundMesh(mesh, area, name);
            EXPECT_LE(LongestEdge(mesh), femplt::kLongestEdgeFactor * 50.0) << name;
            const MeshQuality quality = MeasureMesh(mesh);
            EXPECT_EQ(quality.distortedCount, 0u)
                << name << ": "
                << (quality.worst.empty() ? std::string() : DistortionNotes(quality).front());
            for (const InputLine& line : c.lines)
                for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
                    EXPECT_TRUE(EdgesAlong(mesh, line.points[i], line.points[i + 1])) << name;
            for (const PlanePolygon& opening : c.openings)
                EXPECT_EQ(ElementsInside(mesh, opening), 0) << name;
            // Graded, not fine all over: the strips take a small part of the elements.
            EXPECT_LT(mesh.elements.size(), 2000u) << name;
        }
}

// Walls crossing at 5 degrees: at the crossing no element can have a larger angle, but along
// the wedge the gap is the strip's, and the elements must fit it. Before, quadrilaterals of
// 7:1 lay all along the wedge.
TEST(MeshQuality, ANarrowWedgeIsDistortedOnlyAtItsTip) {
    const double tan5 = std::tan(5.0 * std::numbers::pi / 180.0);
    const PlanePoint tip{100 + 10 / tan5, 200};
    for (const int typeOfNet : {0, 1}) {
        SolverInput input = SixByFourMetres(typeOfNet);
        input.lines = {{"wall 1", {{100, 200}, {500, 200}}},
                       {"wall 2", {{100, 190}, {500, 190 + 400 * tan5}}}};
        const PlaneMesh mesh = Meshed(input);
        ExpectSoundMesh(mesh, 600.0 * 400.0, "wedge");
        EXPECT_LE(LongestEdge(mesh), femplt::kLongestEdgeFactor * 50.0);
        const MeshQuality quality = MeasureMesh(mesh, mesh.elements.size());
        EXPECT_GT(quality.distortedCount, 0u) << "TypeOfNet " << typeOfNet; // the tip itself
        for (const DistortedElement& element : quality.worst)
            EXPECT_LT(Distance(element.centre, tip), 20.0)
                << "TypeOfNet " << typeOfNet << ": element " << element.index + 1 << " at ("
                << element.centre.x << ", " << element.centre.y << ")";
    }
}

// Gmsh's Frontal-Delaunay makes triangles with edges up to 1.4 times the size asked for,
// and pairing and subdividing stretched quadrilaterals further: on a plain slab a fifth of
// the elements had an edge beyond 1.1 times Max.
TEST(MeshQuality, NoElementEdgeIsLongerThanTheLargestSizeAllows) {
    struct Case {
        const char* fixture;
        double maxSize;
    };
    for (const int typeOfNet : {0, 1})
        for (const Case& c : {Case{"rectangle.asc", 50.0}, Case{"rectangle.asc", 37.0},
                              Case{"l_shape.asc", 50.0}, Case{"l_shape.asc", 93.0}}) {
            SolverInput input = ReadSolverInputFile(FixturePath(c.fixture));
            input.settings.maxSize = c.maxSize;
            input.settings.typeOfNet = typeOfNet;
            const PlaneMesh mesh = Meshed(input);
            EXPECT_LE(LongestEdge(mesh), femplt::kLongestEdgeFactor * c.maxSize)
                << c.fixture << ", Max " << c.maxSize << ", TypeOfNet " << typeOfNet;
            EXPECT_EQ(MeasureMesh(mesh).distortedCount, 0u) << c.fixture << ", Max " << c.maxSize;
        }
}

// A results run meshes the input again and must get the mesh of the mesh run.
TEST(MeshQuality, TheSameInputGivesTheSameMesh) {
    for (const int typeOfNet : {0, 1}) {
        SolverInput input = ReadSolverInputFile(FixturePath("l_shape.asc"));
        input.settings.typeOfNet = typeOfNet;
        input.lines.push_back({"parapet 1", {{7.5, 7.5}, {992.5, 7.5}}});
        const PlaneMesh first = Meshed(input);
        const PlaneMesh second = Meshed(input);
        EXPECT_TRUE(SameMesh(first, second)) << "TypeOfNet " << typeOfNet;
    }
}

// Hand-made elements with known measures, worst first: a sliver triangle (smallest angle
// atan(2 / 50) = 2.291 degrees, largest 175.42), a quadrilateral with a corner of
// 180 - 2 atan(0.875 / 20) = 174.9898 degrees, a 60 x 10 rectangle (6:1), and a good square.
TEST(MeshQuality, TheReportNamesDistortedElementsWorstFirst) {
    PlaneMesh mesh;
    mesh.nodes = {{0, 0},   {100, 0},     {50, 2},               // sliver
                  {0, 100}, {20, 99.125}, {40, 100}, {20, 120},  // flat corner
                  {200, 0}, {260, 0},     {260, 10}, {200, 10},  // 6:1
                  {300, 0}, {310, 0},     {310, 10}, {300, 10}}; // square
    mesh.elements = {
        {3, {1, 2, 3, 0}}, {4, {12, 13, 14, 15}}, {4, {8, 9, 10, 11}}, {4, {4, 5, 6, 7}}};
    const MeshQuality quality = MeasureMesh(mesh, 2);
    EXPECT_DOUBLE_EQ(quality.longestEdge, 100.0);
    EXPECT_EQ(quality.distortedCount, 3u);
    ASSERT_EQ(quality.worst.size(), 2u); // as many as asked for
    EXPECT_EQ(quality.worst[0].index, 0u);
    EXPECT_NEAR(quality.worst[0].centre.x, 50.0, 1e-12);
    EXPECT_NEAR(quality.worst[0].centre.y, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(quality.worst[0].shape.smallestAngle, 2.2906, 1e-4);
    EXPECT_NEAR(quality.worst[0].shape.largestAngle, 175.4188, 1e-4);
    EXPECT_EQ(quality.worst[1].index, 3u);
    EXPECT_NEAR(quality.worst[1].shape.largestAngle, 174.9898, 1e-4);
    EXPECT_NEAR(quality.worst[1].centre.y, (100 + 99.125 + 100 + 120) / 4.0, 1e-12);

    const MeshQuality all = MeasureMesh(mesh);
    ASSERT_EQ(all.worst.size(), 3u);
    EXPECT_EQ(all.worst[2].index, 2u);
    EXPECT_DOUBLE_EQ(all.worst[2].shape.AspectRatio(), 6.0);
    EXPECT_NEAR(all.worst[2].shape.smallestAngle, 90.0, 1e-9);

    const std::vector<std::string> notes = DistortionNotes(quality);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0], "element 1 at (50.0, 0.7) cm is distorted: angles 2.3 to 175.4 degrees, "
                        "longest/shortest edge 2.0");
    EXPECT_EQ(notes[2], "1 more distorted element");
    EXPECT_EQ(QualitySummary(quality, mesh.elements.size()),
              "longest edge 100.0 cm; 3 of 4 elements distorted (an angle outside 10 to 170 "
              "degrees or longest/shortest edge above 5)");
}

// Near two close features the size is the gap times perGap, growing by `growth` per cm of
// distance: a line 7.5 cm above the slab's lower edge gives 1.5 x 7.5 = 11.25 cm on both,
// 11.25 + 0.3 x 42.5 = 24 cm at 50 cm above the edge, and the largest size far off.
TEST(MeshSizeField, FollowsTheGapBetweenCloseFeatures) {
    const SizeGrading grading{.largest = 50.0, .smallest = 1.0, .perGap = 1.5, .growth = 0.3};
    SolverInput input = SixByFourMetres(0);
    input.lines.push_back({"parapet 1", {{0, 7.5}, {600, 7.5}}});
    const SlabLayout layout = BuildSlabLayout(input);
    const MeshSizeField field(layout, grading);
    EXPECT_NEAR(field.Finest(), 11.25, 1e-9);
    EXPECT_NEAR(field.At({300, 0}), 11.25, 1e-9);
    EXPECT_NEAR(field.At({300, 7.5}), 11.25, 1e-9);
    EXPECT_NEAR(field.At({300, 3.75}), 11.25 + 0.3 * 3.75, 1e-9);
    EXPECT_NEAR(field.At({300, 50}), 24.0, 1e-9);
    EXPECT_DOUBLE_EQ(field.At({300, 200}), 50.0);
    // Beyond the slab's left edge there is no slab to grade.
    EXPECT_DOUBLE_EQ(field.At({-1000, 3.75}), 50.0);

    // A gap far narrower than FEM_SIZE Min asks for no less than the smallest size.
    input.lines.back() = {"parapet 1", {{0, 0.15}, {600, 0.15}}};
    const MeshSizeField hairline(BuildSlabLayout(input), grading);
    EXPECT_DOUBLE_EQ(hairline.Finest(), 1.0);

    // Features farther apart than Max / perGap leave the size alone, and so do an
    // opening's edges across the opening: the slab lies on their far sides.
    SolverInput apart = SixByFourMetres(0);
    apart.lines.push_back({"wall 1", {{0, 200}, {600, 200}}});
    apart.openings.push_back({"opening 1", Rectangle(100, 40, 500, 45)});
    const MeshSizeField wide(BuildSlabLayout(apart), grading);
    EXPECT_DOUBLE_EQ(wide.Finest(), 50.0);
    EXPECT_EQ(wide.SourceCount(), 0u);
}

// A grid of lines 10 cm apart: every line piece lies within reach of a dozen others, but
// the sources that others make redundant are dropped (one per piece is left), and in the
// middle of a cell the size is 1.5 x 10 + 0.3 x 5 = 16.5 cm.
TEST(MeshSizeField, DropsSourcesThatOthersMakeRedundant) {
    SolverInput input = SixByFourMetres(0);
    input.slab.points = Rectangle(0, 0, 90, 90);
    for (int i = 1; i <= 8; ++i) {
        input.lines.push_back({"x", {{10.0 * i, 0}, {10.0 * i, 90}}});
        input.lines.push_back({"y", {{0, 10.0 * i}, {90, 10.0 * i}}});
    }
    const SlabLayout layout = BuildSlabLayout(input);
    std::size_t edges = 0;
    for (const LayoutSurface& surface : layout.surfaces) {
        edges += surface.embeddedEdges.size();
        for (const std::vector<int>& loop : surface.loops)
            edges += loop.size();
    }
    const MeshSizeField field(layout,
                              {.largest = 37.5, .smallest = 1.0, .perGap = 1.5, .growth = 0.3});
    EXPECT_LE(field.SourceCount(), edges);
    EXPECT_NEAR(field.At({45, 45}), 16.5, 1e-9);
    EXPECT_NEAR(field.At({40, 45}), 15.0, 1e-9);
}

// Edges meeting at a narrow angle leave a wedge that closes towards their vertex: lines
// crossing at 5 degrees and a slab corner of 20 degrees are graded, the wedge's gap times
// perWedgeGap along it (1 m from the crossing the gap is 100 sin 5 = 8.72 cm; a source's
// piece may be up to a quarter finer). A line meeting the edge at 45 degrees is not, nor is a
// notch whose 19-degree tip points into the slab: the slab lies outside that wedge.
TEST(MeshSizeField, GradesNarrowWedges) {
    const double tan5 = std::tan(5.0 * std::numbers::pi / 180.0);
    struct Case {
        const char* name;
        PlanePolygon slab;
        std::vector<InputLine> lines;
        bool graded;
    };
    const Case cases[] = {
        {"lines crossing at 5 degrees",
         Rectangle(0, 0, 600, 400),
         {{"wall 1", {{100, 200}, {500, 200}}}, {"wall 2", {{100, 190}, {500, 190 + 400 * tan5}}}},
         true},
        {"a slab corner of 20 degrees",
         {{0, 0}, {600, 0}, {600, 600 * std::tan(20.0 * std::numbers::pi / 180.0)}},
         {},
         true},
        {"a line meeting the slab edge at 45 degrees",
         Rectangle(0, 0, 600, 400),
         {{"wall 1", {{0, 100}, {200, 300}}}},
         false},
        {"a notch with a tip of 19 degrees",
         {{0, 0}, {600, 0}, {600, 400}, {350, 400}, {300, 100}, {250, 400}, {0, 400}},
         {},
         false},
    };
    const SizeGrading grading{
        .largest = 37.5, .smallest = 1.0, .perGap = 1.5, .perWedgeGap = 0.75, .growth = 0.25};
    for (const Case& c : cases) {
        SolverInput input = SixByFourMetres(0);
        input.slab.points = c.slab;
        input.lines = c.lines;
        const MeshSizeField field(BuildSlabLayout(input), grading);
        EXPECT_EQ(field.SourceCount() > 0, c.graded) << c.name;
    }
    SolverInput crossing = SixByFourMetres(0);
    crossing.lines = cases[0].lines;
    const MeshSizeField field(BuildSlabLayout(crossing), grading);
    const double apex = 100 + 10 / tan5; // where wall 2 crosses wall 1
    const double gap = 100 * std::sin(5.0 * std::numbers::pi / 180.0);
    EXPECT_LE(field.At({apex + 100, 200}), 0.75 * gap + 1e-9);
    EXPECT_GE(field.At({apex + 100, 200}), 0.75 * gap / 1.25 - 1e-9);
}

// A closed line cuts its inside off as a face of its own; a line that closes off nothing
// and the points stay embedded in the face they lie in.
TEST(SurfaceFaces, ClosedLinesSplitTheSurface) {
    SolverInput input = SixByFourMetres(0);
    input.lines.push_back({"wall 1", {{100, 100}, {300, 100}, {300, 300}, {100, 300}, {100, 100}}});
    input.lines.push_back({"beam 1", {{0, 50}, {50, 50}}});           // from the edge into the slab
    input.lines.push_back({"line load 1", {{150, 200}, {250, 200}}}); // inside the closed wall
    input.points.push_back({"column 1", {200, 150}});
    input.points.push_back({"column 2", {500, 200}});
    const SlabLayout layout = BuildSlabLayout(input);
    ASSERT_EQ(layout.surfaces.size(), 1u);
    const std::vector<LayoutSurface> faces = SplitIntoFaces(layout.vertices, layout.surfaces[0]);
    ASSERT_EQ(faces.size(), 2u);
    auto polygon = [&](const std::vector<int>& loop) {
        PlanePolygon points;
        for (const int vertex : loop)
            points.push_back(layout.vertices[static_cast<std::size_t>(vertex)]);
        return points;
    };
    const LayoutSurface& outer =
        DoubleSignedArea(polygon(faces[0].loops[0])) > 80000.0 ? faces[0] : faces[1];
    const LayoutSurface& inner = &outer == &faces[0] ? faces[1] : faces[0];
    ASSERT_EQ(outer.loops.size(), 2u); // the slab outline and the wall around the inner face
    EXPECT_DOUBLE_EQ(DoubleSignedArea(polygon(outer.loops[0])), 2 * 240000.0);
    EXPECT_DOUBLE_EQ(DoubleSignedArea(polygon(outer.loops[1])), -2 * 40000.0);
    ASSERT_EQ(inner.loops.size(), 1u);
    EXPECT_DOUBLE_EQ(DoubleSignedArea(polygon(inner.loops[0])), 2 * 40000.0);
    ASSERT_EQ(outer.embeddedEdges.size(), 1u);
    EXPECT_EQ(layout.vertices[static_cast<std::size_t>(outer.embeddedEdges[0].second)].y, 50.0);
    ASSERT_EQ(inner.embeddedEdges.size(), 1u);
    EXPECT_EQ(layout.vertices[static_cast<std::size_t>(inner.embeddedEdges[0].first)].y, 200.0);
    ASSERT_EQ(inner.embeddedVertices.size(), 1u);
    EXPECT_EQ(layout.vertices[static_cast<std::size_t>(inner.embeddedVertices[0])].x, 200.0);
    ASSERT_EQ(outer.embeddedVertices.size(), 1u);

    // Without a closed line the surface stays whole.
    input.lines.erase(input.lines.begin());
    const SlabLayout open = BuildSlabLayout(input);
    EXPECT_EQ(SplitIntoFaces(open.vertices, open.surfaces[0]).size(), 1u);
}
