/*
 * Checks the previews of line-shaped elements while their axis is being entered. Line loads and
 * constraint lines draw a plain rubber band. Walls, beams and parapets draw bands of their width
 * around the axis. Every element is set to kLevel. LinesNear checks the order of the appended
 * lines as well as their coordinates.
 */
#include "PreviewMatchers.h"
#include "elements/Bruestung.h"
#include "elements/LinienLast.h"
#include "elements/Unterzug.h"
#include "elements/Wand.h"
#include "elements/ZwangsLinie.h"

#include <gtest/gtest.h>

namespace femplt {
namespace {

// The fixture for the typed suite below: an element at kLevel and an empty line array.
template <class Element> class PolylinePreviewTest : public MidLevelPreviewTest<Element> {};

using Polylines =
    ::testing::Types<Tarsel_FemPlatte_KTA_LinienLast, Tarsel_FemPlatte_KTA_ZwangsLinie>;
TYPED_TEST_SUITE(PolylinePreviewTest, Polylines);

TYPED_TEST(PolylinePreviewTest, RubberBandRunsFromTheLastPointOnly) {
    const CStdPoint3DArray points = Points({{0, 0}, {100, 0}});
    EXPECT_TRUE(this->element.CreatePreview(points, CStdPoint3D(100, 50), this->lines));
    EXPECT_TRUE(this->element.CreatePreview(CStdPoint3DArray(), CStdPoint3D(1, 1), this->lines));
    // The second call, with no points, appends nothing. Unlike the area previews, only the last
    // point (100,0) is joined to the cursor, and the first point is not.
    EXPECT_TRUE(LinesNear(this->lines, {{100, 0, kLevel, 100, 50, kLevel}}));
}

TYPED_TEST(PolylinePreviewTest, FixedPointsAreJoinedWithoutClosing) {
    const CStdPoint3DArray points = Points({{0, 0}, {100, 0}, {100, 80}});
    EXPECT_TRUE(this->element.CreatePreviewFixed(points, this->lines));
    EXPECT_TRUE(LinesNear(this->lines,
                          {{0, 0, kLevel, 100, 0, kLevel}, {100, 0, kLevel, 100, 80, kLevel}}));
}

// A wall of the given thickness at kLevel.
Tarsel_FemPlatte_KTA_Wand Wall(double thickness) {
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.WallThickness = thickness;
    wall.SlabMidLevel = kLevel;
    return wall;
}

TEST(WallPreview, IsABandOfTheWallThickness) {
    CStdLine3DArray lines;
    EXPECT_TRUE(Wall(200).CreatePreview(Points({{0, 0}}), CStdPoint3D(1000, 0), lines));
    // A wall 200 thick from (0,0) to (1000,0) gives first the long sides at y = -100 and y = 100,
    // then the end lines across the start and across the cursor.
    EXPECT_TRUE(LinesNear(lines, {{0, -100, kLevel, 1000, -100, kLevel},
                                  {0, 100, kLevel, 1000, 100, kLevel},
                                  {0, -100, kLevel, 0, 100, kLevel},
                                  {1000, -100, kLevel, 1000, 100, kLevel}}));
}

TEST(WallPreview, CursorOnTheLastPointDrawsNothing) {
    for (const CStdPoint3D& cursor :
         {CStdPoint3D(5, 5), CStdPoint3D(5.0007, 5.0007), CStdPoint3D(4.9995, 5.0)}) {
        CStdLine3DArray lines;
        EXPECT_TRUE(Wall(200).CreatePreview(Points({{0, 0}, {5, 5}}), cursor, lines));
        // The cursor (5.0007, 5.0007) lies 0.00099 from the last point (5,5), and (4.9995, 5) lies
        // 0.0005 from it; both are too short to give a band.
        EXPECT_EQ(lines.GetSize(), 0) << cursor.x << ", " << cursor.y;
    }
    CStdLine3DArray lines;
    // The cursor lies 0.0011 from the point, which is long enough for the four lines of a band.
    Wall(200).CreatePreview(Points({{5, 5}}), CStdPoint3D(5.0011, 5), lines);
    EXPECT_EQ(lines.GetSize(), 4) << "just beyond the minimum length";
}

TEST(WallPreview, FixedSegmentsAreBandsAndRepeatedPointsAreSkipped) {
    CStdLine3DArray lines;
    // The repeated (0, 0) adds no band, so three distinct points give two bands of four lines. The
    // sides of the vertical segment lie at x = 1000 ∓ 100.
    const CStdPoint3DArray points = Points({{0, 0}, {0, 0}, {1000, 0}, {1000, 500}});
    EXPECT_TRUE(Wall(200).CreatePreviewFixed(points, lines));
    ASSERT_EQ(lines.GetSize(), 8);
    // Along the segment direction the offset side comes first.
    EXPECT_TRUE(LinesNear(lines, {{0, 100, kLevel, 1000, 100, kLevel},
                                  {0, -100, kLevel, 1000, -100, kLevel},
                                  {0, 100, kLevel, 0, -100, kLevel},
                                  {1000, 100, kLevel, 1000, -100, kLevel},
                                  {900, 0, kLevel, 900, 500, kLevel},
                                  {1100, 0, kLevel, 1100, 500, kLevel},
                                  {900, 0, kLevel, 1100, 0, kLevel},
                                  {900, 500, kLevel, 1100, 500, kLevel}}));
}

TEST(BeamPreview, IsABandOfTheFlangeWidth) {
    Tarsel_FemPlatte_KTA_Unterzug beam;
    beam.Bm = 300.0;
    beam.SlabMidLevel = kLevel;
    CStdLine3DArray lines;
    EXPECT_TRUE(beam.CreatePreview(Points({{0, 0}}), CStdPoint3D(0, 1000), lines));
    EXPECT_TRUE(beam.CreatePreviewFixed(Points({{0, 0}, {0, 1000}}), lines));
    // The rubber band begins on the right of its direction, at +150, while the fixed segment along
    // the same axis begins on the left, at -150.
    ASSERT_EQ(lines.GetSize(), 8);
    EXPECT_NEAR(lines[0].start.x, 150.0, 1e-9);
    EXPECT_NEAR(lines[1].start.x, -150.0, 1e-9);
    EXPECT_NEAR(lines[4].start.x, -150.0, 1e-9);
    EXPECT_NEAR(lines[5].start.x, 150.0, 1e-9);
}

TEST(ParapetPreview, DrawsBothSidesWithoutEnds) {
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.ParapetWidth = 200.0;
    parapet.SlabMidLevel = kLevel;
    CStdLine3DArray lines;
    EXPECT_TRUE(
        parapet.CreatePreview(0, Points({{0, 0}, {1000, 0}}), CStdPoint3D(1000, 500), lines));
    // Both the fixed segment and the segment to the cursor get their two sides 100 from the axis,
    // with the second side running back; no end lines are drawn. The axis (0,0)-(1000,0) gives y =
    // 100 and y = -100, and the axis (1000,0)-(1000,500) gives x = 1100 and x = 900.
    EXPECT_TRUE(LinesNear(lines, {{0, 100, kLevel, 1000, 100, kLevel},
                                  {1000, -100, kLevel, 0, -100, kLevel},
                                  {1100, 0, kLevel, 1100, 500, kLevel},
                                  {900, 500, kLevel, 900, 0, kLevel}}));
}

TEST(ParapetPreview, NeedsAPointAndADirection) {
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    CStdLine3DArray lines;
    EXPECT_TRUE(parapet.CreatePreview(0, CStdPoint3DArray(), CStdPoint3D(10, 10), lines));
    EXPECT_TRUE(parapet.CreatePreview(0, Points({{10, 10}}), CStdPoint3D(10, 10), lines));
    // With no points, or with the cursor on the only point, there is no direction and nothing is
    // drawn, yet both calls return true.
    EXPECT_EQ(lines.GetSize(), 0);
}

} // namespace
} // namespace femplt
