// The per-kind solids of the 3D views, built from plain values.

#include "EveryElementDrawing.h"
#include "SolidChecks.h"

#include "elements/Stuetze.h"
#include "elements/Unterzug.h"
#include "interactive/ElementSolids.h"
#include "interactive/SolidFaces.h"
#include "support/PointList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

namespace femplt {
namespace {

using namespace femplt::test;
using Body = CKTA_SmartPtr<CKTA_GeoPolyhedron3D>;

// Copies the points in the opposite order, so that the same outline can be entered with the other
// winding.
CStdPoint3DArray Reversed(const CStdPoint3DArray& points) {
    CStdPoint3DArray reversed;
    for (int i = points.GetSize() - 1; i >= 0; --i) {
        reversed.Add(points[i]);
    }
    return reversed;
}

// A default-constructed matrix. The wall bounds test below expects WallSolid with this matrix to
// leave the coordinates unmoved.
const CKTA_GeoMatrix_4x4 kIdentity;

// A column at (2000, 1000), 300 by 400, with Angle 30; the cases vary only its Shape.
Tarsel_FemPlatte_KTA_Stuetze Column(int shape) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Shape = shape;
    column.Position = {2000, 1000};
    column.B = 300.0;
    column.H = 400.0;
    column.Angle = 30.0;
    return column;
}

// The web is B = 300 wide and the flange Bm = 900 wide and 200 thick. With H = 500, the web stands
// 300 below or above the flange, which gives a section area of 300 * 300 + 900 * 200 = 270000.
Tarsel_FemPlatte_KTA_Unterzug Beam(int kind) {
    Tarsel_FemPlatte_KTA_Unterzug beam;
    beam.BeamKind = kind;
    beam.B = 300.0;
    beam.H = 500.0;
    beam.Bm = 900.0;
    beam.FlangeThickness = 200.0;
    return beam;
}

// An L of area 3 * 1 + 1 * 1 = 4 m2 entered clockwise, at the mid level 2900.
const CStdPoint3DArray kClockwiseL = Points({{0, 0, 2900},
                                             {0, 2000, 2900},
                                             {1000, 2000, 2900},
                                             {1000, 1000, 2900},
                                             {3000, 1000, 2900},
                                             {3000, 0, 2900}});

TEST(ElementSolids, ClockwiseAndCounterClockwiseSlabGiveTheSameSolid) {
    const Body clockwise = OutlinePrism(kClockwiseL, 200.0);
    const Body counterClockwise = OutlinePrism(Reversed(kClockwiseL), 200.0);
    ASSERT_TRUE(clockwise && counterClockwise);
    EXPECT_EQ(*clockwise, *counterClockwise);
    // The bottom ring runs counter-clockwise: the outline from its last point.
    EXPECT_EQ(Corner(*clockwise, 0), (std::array<double, 3>{3000, 0, 2800}));
    // Corner 1 is the L's fifth point, so the bottom ring runs backwards through the clockwise
    // input. Corner 6 starts the top ring: the same corners at 2900 + 100.
    EXPECT_EQ(Corner(*clockwise, 1), (std::array<double, 3>{3000, 1000, 2800}));
    EXPECT_EQ(Corner(*clockwise, 6), (std::array<double, 3>{3000, 0, 3000}));
}

// One row of expectations: a builder, together with the point, edge and face counts and the volume
// its solid must have.
struct SolidCase {
    const char* what;
    std::function<Body()> build;
    int points, edges, faces;
    double volume;
};

TEST(ElementSolids, EveryKindIsAClosedSolidFacingOutwards) {
    // The plan length of the axis from (1000, 1000) to (4000, 5000) is hypot(3000, 4000) = 5000.
    const double diagonal = std::hypot(3000.0, 4000.0);
    const SolidCase cases[] = {
        {"slab over an L", [] { return OutlinePrism(kClockwiseL, 200.0); }, 12, 18, 8, 4e6 * 200.0},
        {"wall box along a diagonal",
         [] {
             // The box runs from the level of the first point, 2900, down to that of the second,
             // 200, so its height is 2700 and its volume is 5000 * 240 * 2700.
             return AxisBox({1000, 1000, 2900}, {4000, 5000, 200}, 240.0);
         },
         8, 12, 6, diagonal * 240.0 * 2700.0},
        {"parapet box, top level first",
         [] {
             // The levels are given top first; 3900 and 2900 still give a height of 1000.
             return AxisBox({0, 0, 3900}, {6000, 0, 2900}, 200.0);
         },
         8, 12, 6, 6000.0 * 200.0 * 1000.0},
        {"rectangular column turned",
         [] { return ColumnBox(Column(Tarsel_FemPlatte_KTA_Stuetze::kRectangle), 2900, 200); }, 8,
         12, 6, 300.0 * 400.0 * 2700.0},
        {"circular column: its diameter square",
         [] { return ColumnBox(Column(Tarsel_FemPlatte_KTA_Stuetze::kCircle), 200, 2900); }, 8, 12,
         6, 400.0 * 400.0 * 2700.0},
        {"beam, flange on top",
         [] {
             // The T-shaped section has 8 corners, so the prism has 16 points, 24 edges (8 per end
             // ring plus 8 lengthwise) and 10 faces (8 sides plus 2 ends).
             return BeamPrism(Beam(0), {1000, 1000, 2900}, {4000, 5000, 2900}, 3000.0);
         },
         16, 24, 10, (300.0 * 300.0 + 900.0 * 200.0) * diagonal},
        {"beam, flange at the bottom",
         [] {
             return BeamPrism(Beam(1), {1000, 1000, 2900}, {4000, 5000, 2900}, 3000.0);
         },
         16, 24, 10, (300.0 * 300.0 + 900.0 * 200.0) * diagonal},
        {"wall solid",
         [] {
             return WallSolid({1000, 1000, 2900}, {4000, 5000, 200}, 240.0, kIdentity);
         },
         8, 12, 6, diagonal * 240.0 * 2700.0},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Body body = c.build();
        ASSERT_TRUE(body);
        EXPECT_EQ(body->GetDimension(), 3);
        EXPECT_EQ(body->GetOrientation(), 1);
        EXPECT_EQ(body->CheckNumbering(), "");
        EXPECT_EQ(body->GetCountOfPoints(), c.points);
        EXPECT_EQ(body->GetCountOfEdges(), c.edges);
        EXPECT_EQ(static_cast<int>(body->GetFaces().size()), c.faces);
        EXPECT_TRUE(EveryEdgeRunOnceEachWay(*body));
        // The tolerance is relative, 1e-9 of the expected volume, because the volumes range up to
        // about 3e9.
        EXPECT_NEAR(SignedVolume(*body), c.volume, c.volume * 1e-9);
    }
}

TEST(ElementSolids, AxisBoxCornersFollowTheAxis) {
    // The axis from (0,0) to (6000,0) with width 200 gives a plan offset o = (0, 100). The levels
    // come in top first, yet corners 0 to 3 lie at the lower level 2900.
    const Body box = AxisBox({0, 0, 3900}, {6000, 0, 2900}, 200.0);
    ASSERT_TRUE(box);
    // p1 + o, p2 + o, p2 - o, p1 - o at the bottom, the same at the top.
    const std::array<double, 3> expected[] = {
        {0, 100, 2900}, {6000, 100, 2900}, {6000, -100, 2900}, {0, -100, 2900},
        {0, 100, 3900}, {6000, 100, 3900}, {6000, -100, 3900}, {0, -100, 3900}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Corner(*box, i), expected[i]) << i;
    }
}

TEST(ElementSolids, BeamHangsFromTheSlabTopWithItsFlangeWhereItsKindSays) {
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        const Body beam = BeamPrism(Beam(kind), {0, 0, 2900}, {5000, 0, 2900}, 3000.0);
        ASSERT_TRUE(beam);
        const Bounds bounds = BoundsOf(*beam);
        // The beam hangs from the slab top 3000 down by H = 500, to 2500. Its plan width is the
        // flange's 900, which gives ±450.
        EXPECT_EQ(bounds.max[2], 3000.0);
        EXPECT_EQ(bounds.min[2], 2500.0);
        EXPECT_EQ(bounds.min[1], -450.0);
        EXPECT_EQ(bounds.max[1], 450.0);
        // The flange's full width lies at the top for kind 0, at the bottom for 1.
        const double flangeLevel = kind == 1 ? 2500.0 : 3000.0;
        int wideAtFlange = 0;
        for (int i = 0; i < beam->GetCountOfPoints(); ++i) {
            const auto p = Corner(*beam, i);
            // Counts the corners that lie on the outer flange width at the flange's outer face.
            // Each end of the beam has two such corners, so the expected count is 4.
            wideAtFlange += std::abs(p[1]) == 450.0 && p[2] == flangeLevel;
        }
        EXPECT_EQ(wideAtFlange, 4);
    }
}

// The wall solid starts at the wall's start and runs to its end: extruded by
// end - start, not by start - end, which would put it behind the start.
TEST(ElementSolids, WallSolidCoversTheWallFromStartToEnd) {
    const Body solid = WallSolid({1000, 1000, 2900}, {4000, 1000, 200}, 240.0, kIdentity);
    ASSERT_TRUE(solid);
    const Bounds bounds = BoundsOf(*solid);
    // A thickness of 240 about the axis at y = 1000 gives 880 to 1120. The levels run from the
    // foot 200 up to 2900.
    EXPECT_EQ(bounds.min, (std::array<double, 3>{1000, 880, 200}));
    EXPECT_EQ(bounds.max, (std::array<double, 3>{4000, 1120, 2900}));

    CKTA_GeoMatrix_4x4 shift;
    shift.Translation(500, -100, 0);
    const Bounds moved = BoundsOf(*WallSolid({1000, 1000, 2900}, {4000, 1000, 200}, 240, shift));
    // The translation (500, -100, 0) moves x and y in plan, and the levels stay as they were.
    EXPECT_EQ(moved.min, (std::array<double, 3>{1500, 780, 200}));
    EXPECT_EQ(moved.max, (std::array<double, 3>{4500, 1020, 2900}));
}

TEST(ElementSolids, GeometryWithoutVolumeGivesNoSolid) {
    // This beam is built before the table because its lambda captures it by reference.
    Tarsel_FemPlatte_KTA_Unterzug flat = Beam(0);
    flat.H = 0.0;
    const struct {
        const char* what;
        std::function<Body()> build;
    } cases[] = {
        {"outline of two points",
         [] {
             // An outline of two points encloses no area, so any thickness gives no volume.
             return OutlinePrism(Points({{0, 0}, {1000, 0}}), 200);
         }},
        {"collinear outline",
         [] {
             // Three points on one line also enclose no area.
             return OutlinePrism(Points({{0, 0}, {1000, 0}, {2000, 0}}), 200);
         }},
        {"slab without thickness", [] { return OutlinePrism(kClockwiseL, 0.0); }},
        {"wall axis of no plan length",
         [] {
             return AxisBox({1000, 1000, 2900}, {1000, 1000, 200}, 240);
         }},
        {"wall without thickness",
         [] {
             return AxisBox({0, 0, 2900}, {1000, 0, 200}, 0);
         }},
        {"wall without height",
         [] {
             return AxisBox({0, 0, 2900}, {1000, 0, 2900}, 240);
         }},
        {"column without length",
         [] { return ColumnBox(Column(Tarsel_FemPlatte_KTA_Stuetze::kRectangle), 200, 200); }},
        {"beam axis of no plan length",
         [] {
             return BeamPrism(Beam(0), {5, 5, 2900}, {5, 5, 2900}, 3000);
         }},
        {"beam without height",
         [&] {
             return BeamPrism(flat, {0, 0}, {5000, 0}, 3000);
         }},
        {"wall solid of no plan length",
         [] {
             return WallSolid({1000, 1000, 2900}, {1000, 1000, 200}, 240, kIdentity);
         }},
        {"wall solid without height",
         [] {
             return WallSolid({0, 0, 2900}, {1000, 0, 2900}, 240, kIdentity);
         }},
    };
    for (const auto& c : cases) {
        // Each builder must return an empty pointer instead of a body without volume.
        EXPECT_FALSE(c.build()) << c.what;
    }
}

TEST(SolidFaces, CornerLoopsFollowSignedEdgesAndRefuseBrokenNumbering) {
    const Body box = AxisBox({0, 0, 0}, {10, 0, 5}, 2);
    ASSERT_TRUE(box);
    const auto loops = FaceCornerLoops(*box);
    // An axis box has six faces, each a loop of four corners.
    ASSERT_EQ(loops.size(), 6u);
    for (const auto& loop : loops) {
        EXPECT_EQ(loop.size(), 4u);
    }

    CKTA_GeoPolyhedron3D broken = *box;
    // Edge 99 does not exist on the twelve-edge box, so building the loops must throw.
    broken.SetFaces({{1, 2, 3, 99}});
    EXPECT_THROW(FaceCornerLoops(broken), std::invalid_argument);
    // A face made of only the two edges 1 and 3 must be refused as well.
    broken.SetFaces({{1, 3}});
    EXPECT_THROW(FaceCornerLoops(broken), std::invalid_argument);
}

} // namespace
} // namespace femplt
