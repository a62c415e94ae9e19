#include "KdpltTestSupport.h"
#include "kdplt/SlabLayout.h"
#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <gtest/gtest.h>

using namespace femplt::kdplt;
using femplt::kdplt::test::Rectangle;

namespace {

SolverInput Slab(PlanePolygon outline) {
    SolverInput input;
    input.settings = {50.0, 10.0, 0, 1, false};
    input.slab = {"slab 1", std::move(outline)};
    return input;
}

double EmbeddedLength(const SlabLayout& layout) {
    double length = 0.0;
    for (const LayoutSurface& surface : layout.surfaces)
        for (const auto& [from, to] : surface.embeddedEdges)
            length += Distance(layout.vertices[static_cast<std::size_t>(from)],
                               layout.vertices[static_cast<std::size_t>(to)]);
    return length;
}

std::vector<PlanePoint> EmbeddedVertices(const SlabLayout& layout) {
    std::vector<PlanePoint> points;
    for (const LayoutSurface& surface : layout.surfaces)
        for (const int vertex : surface.embeddedVertices)
            points.push_back(layout.vertices[static_cast<std::size_t>(vertex)]);
    return points;
}

std::size_t LoopCount(const SlabLayout& layout) {
    std::size_t loops = 0;
    for (const LayoutSurface& surface : layout.surfaces)
        loops += surface.loops.size();
    return loops;
}

SolverFailure FailureOf(const SolverInput& input) {
    try {
        BuildSlabLayout(input);
    } catch (const SolverFailure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure";
    return SolverFailure(0, "");
}

} // namespace

TEST(SlabLayout, APlainSlabIsOneSurfaceWithItsOutline) {
    const SlabLayout layout = BuildSlabLayout(Slab(Rectangle(0, 0, 600, 400)));
    ASSERT_EQ(layout.surfaces.size(), 1u);
    ASSERT_EQ(layout.surfaces[0].loops.size(), 1u);
    EXPECT_EQ(layout.surfaces[0].loops[0].size(), 4u);
    EXPECT_DOUBLE_EQ(layout.area, 240000.0);
    EXPECT_TRUE(layout.notes.empty());
}

TEST(SlabLayout, AClockwiseOutlineComesOutCounterClockwise) {
    PlanePolygon clockwise = Rectangle(0, 0, 600, 400);
    std::reverse(clockwise.begin(), clockwise.end());
    const SlabLayout layout = BuildSlabLayout(Slab(clockwise));
    EXPECT_DOUBLE_EQ(layout.area, 240000.0);
}

TEST(SlabLayout, LinesAreClippedToTheSlabAndCutWhereTheyCross) {
    SolverInput input = Slab(Rectangle(0, 0, 600, 400));
    input.lines.push_back({"wall 1", {{-100, 200}, {700, 200}}});   // through the slab
    input.lines.push_back({"beam 1", {{300, 100}, {300, 300}}});    // crosses the wall
    input.lines.push_back({"line load 1", {{700, 0}, {800, 100}}}); // wholly outside
    input.lines.push_back({"wall 2", {{100, 0}, {500, 0}}});        // on the slab edge
    const SlabLayout layout = BuildSlabLayout(input);
    ASSERT_EQ(layout.surfaces.size(), 1u);
    EXPECT_NEAR(EmbeddedLength(layout), 600.0 + 200.0, 1e-9);
    // Wall 1 and the beam are cut at their crossing: two pieces each.
    EXPECT_EQ(layout.surfaces[0].embeddedEdges.size(), 4u);
    // The wall's ends on the edges, and wall 2's ends on the bottom edge, split the outline.
    EXPECT_EQ(layout.surfaces[0].loops[0].size(), 8u);
    EXPECT_EQ(layout.notes, (std::vector<std::string>{
                                "wall 1 reaches outside the slab or into an opening; clipped",
                                "line load 1 lies outside the slab or in an opening; left out"}));
}

TEST(SlabLayout, OpeningsAreCutOutWhereverTheyLie) {
    struct Case {
        const char* name;
        std::vector<PlanePolygon> openings;
        double area;
        std::size_t surfaces;
        std::size_t loops;
    };
    const Case cases[] = {
        {"inside", {Rectangle(100, 100, 200, 200)}, 240000 - 10000, 1, 2},
        {"over the edge: a notch", {Rectangle(-100, 100, 100, 200)}, 240000 - 10000, 1, 1},
        {"two overlapping",
         {Rectangle(100, 100, 200, 200), Rectangle(150, 150, 250, 250)},
         240000 - 17500,
         1,
         2},
        // The slab's boundary is then one loop that passes the touching corner twice.
        {"touching the outline at a corner",
         {{{0, 200}, {100, 150}, {100, 250}}},
         240000 - 5000,
         1,
         1},
        {"across: two pieces", {Rectangle(200, -50, 300, 450)}, 240000 - 40000, 2, 2},
        {"wholly outside", {Rectangle(700, 100, 800, 200)}, 240000, 1, 1},
    };
    for (const Case& c : cases) {
        SolverInput input = Slab(Rectangle(0, 0, 600, 400));
        for (std::size_t i = 0; i < c.openings.size(); ++i)
            input.openings.push_back({"opening " + std::to_string(i + 1), c.openings[i]});
        const SlabLayout layout = BuildSlabLayout(input);
        EXPECT_NEAR(layout.area, c.area, 1e-6) << c.name;
        EXPECT_EQ(layout.surfaces.size(), c.surfaces) << c.name;
        EXPECT_EQ(LoopCount(layout), c.loops) << c.name;
    }
}

TEST(SlabLayout, RegionOutlinesAreFollowedInsideTheSlabOnly) {
    SolverInput input = Slab(Rectangle(0, 0, 600, 400));
    input.openings.push_back({"opening 1", Rectangle(400, 100, 500, 200)});
    input.regions.push_back(
        {"thickness region 1", Rectangle(-100, 100, 100, 300)});            // over the edge
    input.regions.push_back({"area load 1", Rectangle(350, 50, 550, 250)}); // around the opening
    const SlabLayout layout = BuildSlabLayout(input);
    EXPECT_NEAR(EmbeddedLength(layout), 100 + 200 + 100 + 4 * 200, 1e-9);
    EXPECT_EQ(layout.notes.size(), 1u);
}

TEST(SlabLayout, PointsInsideAreEmbeddedUnlessAnEdgeAlreadyHasThem) {
    SolverInput input = Slab(Rectangle(0, 0, 600, 400));
    input.lines.push_back({"wall 1", {{100, 100}, {500, 100}}});
    input.points.push_back({"support 1", {300, 100}});        // on the wall: splits it
    input.points.push_back({"support 2", {300, 300}});        // free
    input.points.push_back({"point load 1", {300, 300.001}}); // the same place
    input.points.push_back({"point load 2", {0, 200}});       // on the outline
    input.points.push_back({"point load 3", {700, 200}});     // outside
    const SlabLayout layout = BuildSlabLayout(input);
    EXPECT_EQ(EmbeddedVertices(layout), (std::vector<PlanePoint>{{300, 300}}));
    EXPECT_EQ(layout.surfaces[0].embeddedEdges.size(), 2u);
    EXPECT_EQ(layout.surfaces[0].loops[0].size(), 5u);
    EXPECT_EQ(layout.notes, (std::vector<std::string>{"point load 3 lies outside the slab or in an "
                                                      "opening; left out"}));
}

TEST(SlabLayout, RefusesOutlinesItCannotMesh) {
    SolverInput bowTie = Slab({{0, 0}, {600, 400}, {600, 0}, {0, 400}});
    SolverFailure failure = FailureOf(bowTie);
    EXPECT_EQ(failure.Code(), femplt::kSolverErrorAtPoints);
    ASSERT_EQ(failure.Points().size(), 1u);
    EXPECT_NEAR(failure.Points()[0].x, 300.0, 1e-9);
    EXPECT_NEAR(failure.Points()[0].y, 200.0, 1e-9);

    SolverInput crossingRegion = Slab(Rectangle(0, 0, 600, 400));
    crossingRegion.openings.push_back(
        {"opening 1", {{100, 100}, {200, 200}, {200, 100}, {100, 200}}});
    crossingRegion.regions.push_back(
        {"bedding region 1", {{300, 100}, {400, 200}, {400, 100}, {300, 200}}});
    failure = FailureOf(crossingRegion);
    EXPECT_EQ(failure.Code(), femplt::kSolverErrorAtPoints);
    EXPECT_EQ(failure.Points().size(), 2u);
    EXPECT_NE(std::string(failure.what()).find("opening 1, bedding region 1"), std::string::npos);

    EXPECT_EQ(FailureOf(Slab({{0, 0}, {600, 0}})).Code(), femplt::kSolverErrorOutlineInvalid);

    SolverInput twoPointOpening = Slab(Rectangle(0, 0, 600, 400));
    twoPointOpening.openings.push_back({"opening 1", {{100, 100}, {200, 100}}});
    EXPECT_EQ(FailureOf(twoPointOpening).Code(), femplt::kSolverErrorRegionInvalid);

    SolverInput covered = Slab(Rectangle(0, 0, 600, 400));
    covered.openings.push_back({"opening 1", Rectangle(-10, -10, 610, 410)});
    EXPECT_EQ(FailureOf(covered).Code(), femplt::kSolverErrorNothingToMesh);
}

// Closer than 1 mm without meeting is a drawing fault the mesh cannot follow; within 0.1 mm
// points are one, and from 1 mm on the mesh follows.
TEST(SlabLayout, RefusesGeometryThatNearlyMeetsWithItsPoints) {
    struct Case {
        const char* name;
        double offset; // cm, of the second area load against the first
        bool refused;
    };
    const Case cases[] = {
        {"one point", 0.005, false},
        {"0.2 mm apart", 0.02, true},
        {"0.9 mm apart", 0.09, true},
        {"2 mm apart", 0.2, false},
    };
    for (const Case& c : cases) {
        SolverInput input = Slab(Rectangle(0, 0, 600, 400));
        input.regions.push_back({"area load 1", Rectangle(100, 100, 300, 300)});
        input.regions.push_back(
            {"area load 2", Rectangle(100 + c.offset, 100, 300 + c.offset, 300 + c.offset)});
        if (!c.refused) {
            EXPECT_NO_THROW(BuildSlabLayout(input)) << c.name;
            continue;
        }
        const SolverFailure failure = FailureOf(input);
        EXPECT_EQ(failure.Code(), femplt::kSolverErrorAtPoints) << c.name;
        EXPECT_NE(std::string(failure.what()).find("closer than 1 mm"), std::string::npos)
            << failure.what();
        // Every corner of the second load (or the first one's beside it) is marked.
        EXPECT_GE(failure.Points().size(), 3u) << c.name;
        for (const PlanePoint& point : failure.Points())
            EXPECT_TRUE(point.x < 100.2 || point.x > 299.8) << c.name;
    }

    SolverInput wallShort = Slab(Rectangle(0, 0, 600, 400));
    wallShort.lines.push_back({"wall 1", {{100, 100}, {100, 399.95}}}); // 0.5 mm short of the edge
    const SolverFailure failure = FailureOf(wallShort);
    EXPECT_EQ(failure.Code(), femplt::kSolverErrorAtPoints);
    ASSERT_EQ(failure.Points().size(), 1u);
    EXPECT_NEAR(failure.Points()[0].y, 399.95, 1e-9);
}

TEST(SlabLayout, RefusesMoreGeometryThanAnySlabHas) {
    SolverInput input = Slab(Rectangle(0, 0, 600, 400));
    for (std::size_t i = 0; i < kLargestLayout; ++i)
        input.points.push_back(
            {"point load " + std::to_string(i + 1), {1.0 + 0.001 * static_cast<double>(i), 200}});
    const SolverFailure failure = FailureOf(input);
    EXPECT_EQ(failure.Code(), femplt::kSolverErrorInputInvalid);
    EXPECT_NE(std::string(failure.what()).find("at most 50000"), std::string::npos)
        << failure.what();
}

TEST(SlabLayout, RefusesLinesThatCrossEachOtherTooOften) {
    SolverInput input = Slab(Rectangle(0, 0, 800, 800));
    for (int i = 1; i <= 400; ++i) {
        const double at = static_cast<double>(i);
        input.lines.push_back({"line load " + std::to_string(i), {{at, 0.5}, {at, 799.5}}});
        input.lines.push_back({"constraint line " + std::to_string(i), {{0.5, at}, {799.5, at}}});
    }
    const SolverFailure failure = FailureOf(input);
    EXPECT_EQ(failure.Code(), femplt::kSolverErrorInputInvalid);
    EXPECT_NE(std::string(failure.what()).find("cross each other more than"), std::string::npos)
        << failure.what();
}
