/*
 * Checks the lines that area elements draw while their outline is being entered. A typed suite
 * runs each listed area kind through the same cases at the shared mid level. Separate tests cover
 * the slab, the turned rectangle under a non-zero input angle and the area load's line flag. Tests
 * that depend on the host's input angle set it through ScopedInputAngle, which restores the
 * previous angle on exit. LinesNear compares lines in order, so each expected list also pins down
 * the order in which a preview appends its lines.
 */
#include "PreviewMatchers.h"
#include "ScopedInputAngle.h"
#include "elements/Aussparung.h"
#include "elements/Bettungsb.h"
#include "elements/Bewehrung.h"
#include "elements/Dickenb.h"
#include "elements/FlachenLast.h"
#include "elements/Platte.h"
#include "elements/TempLast.h"
#include "elements/Tragrichtung.h"
#include "elements/ZwangsPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace femplt {
namespace {

// The area elements drawn at their slab's mid level.
template <class Element> class AreaPreviewTest : public MidLevelPreviewTest<Element> {};

using MidLevelAreas =
    ::testing::Types<Tarsel_FemPlatte_KTA_Aussparung, Tarsel_FemPlatte_KTA_Bettungsb,
                     Tarsel_FemPlatte_KTA_Bewehrung, Tarsel_FemPlatte_KTA_Dickenb,
                     Tarsel_FemPlatte_KTA_TempLast, Tarsel_FemPlatte_KTA_Tragrichtung,
                     Tarsel_FemPlatte_KTA_ZwangsPolygon>;
// Each typed test below runs once per type in MidLevelAreas, each time with a fresh fixture whose
// element has SlabMidLevel set to kLevel.
TYPED_TEST_SUITE(AreaPreviewTest, MidLevelAreas);

TYPED_TEST(AreaPreviewTest, OnePointAtAngleZeroGivesTheAxisParallelRectangle) {
    ScopedInputAngle angle(0.0);
    EXPECT_TRUE(this->element.CreatePreview(Points({{0, 0}}), CStdPoint3D(10, 5), this->lines));
    // With one point, the first point and the cursor are opposite corners. For (0,0) and (10,5)
    // this gives first the two sides leaving (0,0) along x and y, then the two sides leaving
    // (10,5) back to x = 10 and y = 5, all at kLevel.
    EXPECT_TRUE(LinesNear(this->lines, {{0, 0, kLevel, 10, 0, kLevel},
                                        {0, 0, kLevel, 0, 5, kLevel},
                                        {10, 5, kLevel, 10, 0, kLevel},
                                        {10, 5, kLevel, 0, 5, kLevel}}));
}

TYPED_TEST(AreaPreviewTest, MorePointsCloseTheOutlineThroughTheCursor) {
    ScopedInputAngle angle(0.0);
    const CStdPoint3DArray points = Points({{0, 0}, {100, 0}, {100, 80}});
    EXPECT_TRUE(this->element.CreatePreview(points, CStdPoint3D(0, 90), this->lines));
    // With several points, only the rubber band is drawn: from the first point (0,0) and from the
    // last point (100,80), each to the cursor (0,90). The segments between the entered points come
    // from CreatePreviewFixed instead.
    EXPECT_TRUE(
        LinesNear(this->lines, {{0, 0, kLevel, 0, 90, kLevel}, {100, 80, kLevel, 0, 90, kLevel}}));
}

TYPED_TEST(AreaPreviewTest, FixedPointsAreJoinedWithoutClosing) {
    const CStdPoint3DArray points = Points({{0, 0}, {100, 0}, {100, 80}});
    // Only consecutive points are joined, so three points give two segments and no closing line
    // back to (0,0).
    EXPECT_TRUE(this->element.CreatePreviewFixed(points, this->lines));
    EXPECT_TRUE(LinesNear(this->lines,
                          {{0, 0, kLevel, 100, 0, kLevel}, {100, 0, kLevel, 100, 80, kLevel}}));
}

TYPED_TEST(AreaPreviewTest, NoPointsGiveNoLines) {
    EXPECT_TRUE(this->element.CreatePreview(CStdPoint3DArray(), CStdPoint3D(10, 5), this->lines));
    EXPECT_TRUE(this->element.CreatePreviewFixed(Points({{3, 4}}), this->lines));
    // Neither an empty point list with a cursor nor a single fixed point yields a segment; both
    // calls still return true, and lines stays empty.
    EXPECT_EQ(this->lines.GetSize(), 0);
}

TEST(SlabPreview, IsDrawnAtTheMiddleOfTheSlab) {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.TopLevel = 3000.0;
    slab.Thickness = 250.0;
    CStdLine3DArray lines;
    EXPECT_TRUE(slab.CreatePreview(Points({{0, 0}, {10, 0}}), CStdPoint3D(5, 5), lines));
    EXPECT_TRUE(slab.CreatePreviewFixed(Points({{0, 0}, {10, 0}}), lines));
    // The slab's level comes from its own fields: 3000 - 250 / 2 = 2875. Both calls append to the
    // same array, so the two cursor lines from (0,0) and (10,0) come first and the fixed segment
    // follows them.
    EXPECT_TRUE(LinesNear(
        lines, {{0, 0, 2875, 5, 5, 2875}, {10, 0, 2875, 5, 5, 2875}, {0, 0, 2875, 10, 0, 2875}}));
}

// At a turned input angle the rectangle runs from the first point along the
// angle to the cursor and back at right angles: a closed loop of four sides.
TEST(OutlinePreview, OnePointAtAnAngleGivesTheTurnedRectangle) {
    const double a = std::numbers::pi / 6.0;
    ScopedInputAngle angle(a);
    Tarsel_FemPlatte_KTA_Aussparung opening;
    CStdLine3DArray lines;
    // ASSERT rather than EXPECT, so that indexing four lines below never runs on a shorter array.
    ASSERT_TRUE(opening.CreatePreview(Points({{0, 0}}), CStdPoint3D(10, 5), lines));
    ASSERT_EQ(lines.GetSize(), 4);
    EXPECT_NEAR(lines[0].start.x, 0.0, 1e-9);
    EXPECT_NEAR(lines[0].start.y, 0.0, 1e-9);
    // The second side ends at the cursor, so the cursor is the corner opposite the first point
    // even when the rectangle is turned.
    EXPECT_NEAR(lines[1].end.x, 10.0, 1e-9);
    EXPECT_NEAR(lines[1].end.y, 5.0, 1e-9);
    for (int i = 0; i < 4; ++i) {
        const CStdLine3D& line = lines[i];
        // The expression (i + 1) % 4 wraps side 3 back to side 0, so the checks below also require
        // the loop to close.
        const CStdLine3D& next = lines[(i + 1) % 4];
        EXPECT_NEAR(line.end.x, next.start.x, 1e-9) << i;
        EXPECT_NEAR(line.end.y, next.start.y, 1e-9) << i;
        // Sides 0 and 2 run along the angle, sides 1 and 3 across it.
        const double dx = line.end.x - line.start.x;
        const double dy = line.end.y - line.start.y;
        // along is zero when (dx, dy) is parallel to (cos a, sin a), and across is zero when it is
        // perpendicular to it. For example, a side of length 5 at 30 degrees has dx = 4.330 and dy
        // = 2.5, so along = 2.165 - 2.165 = 0.
        const double along = dx * std::sin(a) - dy * std::cos(a);
        const double across = dx * std::cos(a) + dy * std::sin(a);
        EXPECT_NEAR(i % 2 == 0 ? along : across, 0.0, 1e-9) << i;
    }
}

TEST(AreaLoadPreview, FirstSegmentAsLineReplacesTheRectangle) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.SlabMidLevel = kLevel;
    const CStdPoint3DArray first = Points({{0, 0}});
    for (double a : {0.0, std::numbers::pi / 6.0}) {
        ScopedInputAngle angle(a);
        CStdLine3DArray lines;
        // With the last argument true, one point and the cursor give a single straight line, and
        // at both angles, so the input angle does not turn it. With false, the same call gives the
        // four sides of the rectangle.
        EXPECT_TRUE(load.CreatePreview(first, CStdPoint3D(10, 5), lines, true));
        EXPECT_TRUE(LinesNear(lines, {{0, 0, kLevel, 10, 5, kLevel}})) << "angle " << a;

        CStdLine3DArray rectangle;
        EXPECT_TRUE(load.CreatePreview(first, CStdPoint3D(10, 5), rectangle, false));
        EXPECT_EQ(rectangle.GetSize(), 4) << "angle " << a;
    }
}

TEST(AreaLoadPreview, LaterSegmentsAndFixedPointsIgnoreTheFlag) {
    ScopedInputAngle angle(0.0);
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.SlabMidLevel = kLevel;
    const CStdPoint3DArray points = Points({{0, 0}, {100, 0}, {100, 80}});
    for (bool flag : {false, true}) {
        CStdLine3DArray lines;
        // Once there are several points, the flag changes nothing: both values give the same
        // cursor lines and fixed segments, appended to one array in call order.
        EXPECT_TRUE(load.CreatePreview(points, CStdPoint3D(0, 90), lines, flag));
        EXPECT_TRUE(load.CreatePreviewFixed(points, lines, flag));
        EXPECT_TRUE(LinesNear(lines, {{0, 0, kLevel, 0, 90, kLevel},
                                      {100, 80, kLevel, 0, 90, kLevel},
                                      {0, 0, kLevel, 100, 0, kLevel},
                                      {100, 0, kLevel, 100, 80, kLevel}}))
            << "flag " << flag;
    }
}

} // namespace
} // namespace femplt
