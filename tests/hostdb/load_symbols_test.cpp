// The load symbols (arrow lengths follow the load values on the documented
// scale) and the column's plan sections.

#include "ExportReadBack.h"

#include "elements/AllElements.h"
#include "hostdb/LoadSymbols.h"
#include "hostdb/PlanOutlines.h"
#include "labels/PointLoadSymbol.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace femplt::test;
using femplt::kArrowLengthPerLoadUnit;

// The slab's mid level. The bases of all symbols are expected at this height.
constexpr double kMid = 2750.0;

// Compares each coordinate within a tolerance, since turned and interpolated points are not exact.
void ExpectNear(const CStdPoint3D& actual, const CStdPoint3D& expected, double tolerance = 1e-3) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const CStdPoint2D& actual, const CStdPoint2D& expected, double tolerance = 1e-3) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Places the load at (1000, 2000) on the mid level, with the given force, moments and angle.
Tarsel_FemPlatte_KTA_PunktLast PointLoad(double fz, double mx, double my, double angle = 0.0) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = {1000, 2000};
    load.SlabMidLevel = kMid;
    load.Fz = fz;
    load.Mx = mx;
    load.My = my;
    load.Angle = angle;
    return load;
}

TEST(PointLoadSymbol, ForceArrowStandsAboveForDownwardLoadsAndBelowForUplift) {
    for (double fz : {10.0, -10.0}) {
        SCOPED_TRACE(fz);
        const auto points = PointsOf(*PointLoad(fz, 0, 0).CreatePolyhedron());
        ASSERT_EQ(points.size(), 16u);
        // +1 for a downward load and -1 for uplift. It gives the direction from the base towards
        // the tail.
        const double side = fz > 0 ? 1.0 : -1.0;
        EXPECT_EQ(points[0], CStdPoint3D(1000, 2000, kMid));
        // Point 1 is the base on the load point and point 2 is the tail. Point 2 lies the load
        // value times the scale above the base, or below it for a negative value.
        EXPECT_EQ(points[1], CStdPoint3D(1000, 2000, kMid + fz * kArrowLengthPerLoadUnit));
        // The head sits on the load point, its barbs towards the tail.
        ExpectNear(points[2], {1030, 2000, kMid + side * 60});
        ExpectNear(points[3], {970, 2000, kMid + side * 60});
    }
}

TEST(PointLoadSymbol, ShortArrowsGetHeadsOfAThirdOfTheirLength) {
    const auto points = PointsOf(*PointLoad(3.0, 0, 0).CreatePolyhedron());
    // A force of 3 gives a head 20 long with barbs 10 to each side. The barbs keep the same
    // half-length ratio as the 60/30 head of the force of 10.
    ExpectNear(points[2], {1010, 2000, kMid + 20});
}

// A moment arrow points from the load point along its direction; its tip is
// the symbol's point 5 (Mx) or 11 (My).
struct MomentCase {
    double mx, my, angle;
    CStdPoint2D mxTip, myTip;
};

class PointLoadMoments : public testing::TestWithParam<MomentCase> {};

TEST_P(PointLoadMoments, ArrowsFollowTheSignsAndTheLoadAngle) {
    const MomentCase& c = GetParam();
    const auto points = PointsOf(*PointLoad(0, c.mx, c.my, c.angle).CreatePolyhedron());
    // Index 4 is the symbol's point 5 (the Mx tip) and index 10 is point 11 (the My tip). Both
    // stay on the mid level.
    ExpectNear(points[4], {c.mxTip.x, c.mxTip.y, kMid});
    ExpectNear(points[10], {c.myTip.x, c.myTip.y, kMid});
}

INSTANTIATE_TEST_SUITE_P(Signs, PointLoadMoments,
                         testing::Values(MomentCase{5, 5, 0, {1000, 2100}, {900, 2000}},
                                         MomentCase{-5, -10, 0, {1000, 1900}, {1200, 2000}},
                                         MomentCase{5, 0, 90, {900, 2000}, {1000, 2000}}));

// The labels take the arm of the plan cross that the moment arrows leave free.
TEST(PointLoadSymbol, MomentArrowsLeaveTheFreeLabelArmEmpty) {
    for (double mx : {-5.0, 0.0, 5.0}) {
        for (double my : {-5.0, 0.0, 5.0}) {
            SCOPED_TRACE(testing::Message() << "mx " << mx << " my " << my);
            const double angle = 30.0;
            // The arm index picks one tip of the symbol cross drawn about the origin.
            const femplt::SymbolArm free = femplt::FreeSymbolArm(angle, mx, my);
            const auto tips = femplt::PointLoadSymbolPoints({0, 0}, angle);
            const CStdPoint2D armDirection = tips[static_cast<std::size_t>(free.index)];
            for (const auto& arrow : femplt::PointLoadPlanArrows({0, 0}, mx, my, angle)) {
                // The plan arrows start at the origin, so each tip is also the arrow's direction.
                // A cosine below 0.5 means the arrow is more than 60 degrees away from the free
                // arm.
                const auto tip = arrow.at(1);
                const double cosine = (tip->X() * armDirection.x + tip->Y() * armDirection.y) /
                                      std::hypot(tip->X(), tip->Y()) /
                                      std::hypot(armDirection.x, armDirection.y);
                EXPECT_LT(cosine, 0.5);
            }
        }
    }
}

TEST(PointLoadSymbol, PlanShowsTheCrossAndOneArrowPerMoment) {
    const Tarsel_FemPlatte_KTA_PunktLast load = PointLoad(10, 5, 0);
    const auto cross = PlanPointsOf(load.CreateGeoPoint2DVector());
    // The horizontal bar runs 750 to 1250, then comes the centre, then the vertical bar from 1750
    // to 2250. Each arm reaches 250 from the position.
    ASSERT_EQ(cross.size(), 5u);
    ExpectNear(cross[0], {750, 2000});
    ExpectNear(cross[1], {1250, 2000});
    ExpectNear(cross[2], {1000, 2000});
    ExpectNear(cross[3], {1000, 1750});
    ExpectNear(cross[4], {1000, 2250});
    const auto arrows = load.CreateGeoPoint2DVectorArrows();
    // Only Mx is non-zero, so only one arrow is drawn. Its tip at (1000, 2100) matches the Mx = 5
    // moment case.
    ASSERT_EQ(arrows.size(), 1u);
    ExpectNear(PlanPointsOf(arrows[0]).at(1), {1000, 2100});
}

TEST(LineLoadSymbol, ArrowsRunFromTheStartValueToTheEndValue) {
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.Start = {0, 0};
    load.End = {4000, 0};
    load.SlabMidLevel = kMid;
    load.Qz1 = 10.0;
    load.Qz2 = 20.0;
    const auto body = load.CreatePolyhedron();
    const auto points = PointsOf(*body);
    // Each arrow has four points: the base, the tail and two barbs.
    ASSERT_EQ(points.size(), 4u * femplt::kLineLoadArrowCount);
    for (int i = 0; i < femplt::kLineLoadArrowCount; ++i) {
        SCOPED_TRACE(i);
        const double x = 1000.0 * i;
        // The arrows stand at x = 0, 1000, … 4000. Their values rise evenly from 10 to 20, which
        // is 2.5 per arrow.
        const double value = 10.0 + 2.5 * i;
        EXPECT_EQ(points[4 * i], CStdPoint3D(x, 0, kMid));
        EXPECT_EQ(points[4 * i + 1], CStdPoint3D(x, 0, kMid + value * kArrowLengthPerLoadUnit));
    }
    // Three edges per arrow and the line joining the tails.
    EXPECT_EQ(body->GetCountOfEdges(), 3 * 5 + 4);
    // The tail of arrow i is point 4i + 2 (one-based). Arrows 3 and 4 have tails 14 and 18, so the
    // last edge is the final piece of the tail line.
    EXPECT_EQ(body->GetEdges().back(), CKTA_GeoPolyhedron3D::Edge(14, 18));

    load.ConstantLoad = true;
    // Index 17 is the last tail. Its height of 200 above the mid level is Qz1 = 10 at the scale,
    // so a constant load carries the start value to every arrow.
    EXPECT_EQ(PointsOf(*load.CreatePolyhedron()).at(17).z, kMid + 200);
}

TEST(AreaLoadSymbol, OneArrowPerOutlinePointWithThatPointsValue) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = RectangleOutline(0, 0, 1000, 1000);
    load.SlabMidLevel = kMid;
    // 10 kN/m2 along y = 0, rising to 20 kN/m2 at y = 1000.
    load.ValueA = 10.0;
    load.ValueB = 20.0;
    load.PointAX = 0.0;
    load.PointAY = 0.0;
    load.PointBX = 0.0;
    load.PointBY = 1000.0;
    const double values[] = {10, 10, 20, 20};

    const auto body = load.CreatePolyhedron();
    const auto points = PointsOf(*body);
    ASSERT_EQ(points.size(), 16u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CStdPoint3D& corner = load.Polygon[i];
        EXPECT_EQ(points[4 * i], CStdPoint3D(corner.x, corner.y, kMid));
        EXPECT_DOUBLE_EQ(points[4 * i + 1].z, kMid + values[i] * kArrowLengthPerLoadUnit);
    }
    // Three edges per arrow, plus four edges joining the four tails.
    EXPECT_EQ(body->GetCountOfEdges(), 4 * 3 + 4);

    const auto arrows = load.CreateGeoPoint2DVectorArrows();
    ASSERT_EQ(arrows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto arrow = PlanPointsOf(arrows[static_cast<std::size_t>(i)]);
        const CStdPoint3D& corner = load.Polygon[i];
        // In plan each arrow runs from its tail, moved along +y by value times scale, to its
        // corner.
        EXPECT_EQ(arrow.at(0),
                  CStdPoint2D(corner.x, corner.y + values[i] * kArrowLengthPerLoadUnit));
        EXPECT_EQ(arrow.at(1), CStdPoint2D(corner.x, corner.y));
    }
}

TEST(TemperatureSymbol, ProfileThroughTheSlabAtTheOutlineCentre) {
    Tarsel_FemPlatte_KTA_TempLast load;
    load.Polygon = RectangleOutline(0, 0, 1000, 1000);
    load.SlabMidLevel = kMid;
    load.SlabThickness = 200.0;
    load.Temp1 = 10.0;
    load.Temp2 = -5.0;
    const auto body = load.CreatePolyhedron();
    // The profile is drawn at the outline's centre (500, 500), between the top and bottom faces,
    // 100 either side of the mid level. The temperature points are moved along x from the centre,
    // 200 for 10 and -100 for -5. The loop is then closed back to point 1.
    EXPECT_EQ(PointsOf(*body), (std::vector<CStdPoint3D>{{500, 500, kMid + 100},
                                                         {500, 500, kMid - 100},
                                                         {400, 500, kMid - 100},
                                                         {700, 500, kMid + 100}}));
    EXPECT_EQ(body->GetEdges(), (Edges{{1, 2}, {2, 3}, {3, 4}, {4, 1}}));
}

struct SectionCase {
    // Counts expected from the outer and inner vectors for the given shape code.
    int shape;
    std::size_t outer;
    std::size_t inner;
};

class ColumnSections : public testing::TestWithParam<SectionCase> {};

TEST_P(ColumnSections, OnePolylinePerSectionOutline) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Shape = GetParam().shape;
    EXPECT_EQ(column.CreateGeoPoint2DVector().size(), GetParam().outer);
    EXPECT_EQ(column.CreateGeoPoint2DVectorInner().size(), GetParam().inner);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColumnSections,
                         testing::Values(SectionCase{0, 4, 0}, SectionCase{1, 37, 0},
                                         SectionCase{2, 4, 4}, SectionCase{3, 37, 37},
                                         SectionCase{7, 0, 0}));

TEST(ColumnSections, RectangleTurnsAboutThePosition) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Position = {100, 200};
    column.B = 300.0;
    column.H = 400.0;
    column.Angle = 90.0;
    // Unturned, the rectangle is 300 wide in x and 400 high in y about its position, so corner 0
    // sits at offset (-150, -200). Turning that offset by 90 degrees gives (200, -150), which is
    // (300, 50). The turned rectangle spans 400 in x and 300 in y.
    const auto corners = PlanPointsOf(column.CreateGeoPoint2DVector());
    ExpectNear(corners.at(0), {300, 50});
    ExpectNear(corners.at(1), {-100, 50});
    ExpectNear(corners.at(2), {-100, 350});
    ExpectNear(corners.at(3), {300, 350});
}

TEST(ColumnSections, CircleStartsRightOfThePositionAndTurnsClockwise) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Shape = Tarsel_FemPlatte_KTA_Stuetze::kHollowCircle;
    column.Position = {100, 200};
    column.H = 400.0;
    column.Hi = 200.0;
    const auto outer = PlanPointsOf(column.CreateGeoPoint2DVector());
    // H = 400 gives radius 200, so the ring starts at (300, 200).
    EXPECT_EQ(outer.front(), CStdPoint2D(300, 200));
    // Nine steps of roughly 10 degrees clockwise reach straight below the position, at (100, 0).
    ExpectNear(outer.at(9), {100, 0});
    // The step is a little short of 10 degrees: the ring closes within 0.01.
    ExpectNear(outer.back(), outer.front(), 0.01);
    // Hi = 200 gives the inner radius 100, so the inner ring starts at (200, 200).
    EXPECT_EQ(PlanPointsOf(column.CreateGeoPoint2DVectorInner()).front(), CStdPoint2D(200, 200));
}

} // namespace
