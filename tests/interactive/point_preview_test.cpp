/*
 * Checks the lines that point-like elements give as a preview. A point load or constraint point
 * draws a cross, and a column draws the outline of its section for its shape; all lines lie at
 * level zero around the element's plan position. Results are compared through LinesNear, with a
 * looser tolerance where the code computes in single precision.
 */
#include "PreviewMatchers.h"
#include "elements/PunktLast.h"
#include "elements/Stuetze.h"
#include "elements/ZwangsPunkt.h"
#include "interactive/PreviewConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace femplt {
namespace {

// The position (500, 500) gives the two diagonals of a square of side 200 centred on it. Neither
// the position's z of 77 nor the slab mid level reaches the lines.
TEST(PointPreview, LoadAndConstraintPointAreACrossAtLevelZero) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = CStdPoint3D(500, 500, 77);
    load.SlabMidLevel = 2775.0;
    Tarsel_FemPlatte_KTA_ZwangsPunkt constraint;
    constraint.Position = load.Position;
    CStdLine3DArray loadLines;
    CStdLine3DArray constraintLines;
    EXPECT_TRUE(load.CreatePreview(0, loadLines));
    EXPECT_TRUE(constraint.CreatePreview(constraintLines));
    for (const CStdLine3DArray* lines : {&loadLines, &constraintLines})
        EXPECT_TRUE(LinesNear(*lines, {{400, 400, 0, 600, 600, 0}, {400, 600, 0, 600, 400, 0}}));
}

// A 300 by 500 section with a 100 by 200 inner section, centred at (1000, 2000); the z of 3000
// never reaches the preview.
Tarsel_FemPlatte_KTA_Stuetze Column(int shape) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Shape = shape;
    column.Position = CStdPoint3D(1000, 2000, 3000);
    column.SlabMidLevel = 2775.0;
    column.B = 300;
    column.H = 500;
    column.Bi = 100;
    column.Hi = 200;
    return column;
}

// B runs along x and H along y, giving 1000 ± 150 and 2000 ± 250. The first edge goes up from
// (850, 1750).
TEST(ColumnPreview, RectangleRunsFromTheLowerLeftCorner) {
    CStdLine3DArray lines;
    EXPECT_TRUE(Column(Tarsel_FemPlatte_KTA_Stuetze::kRectangle).CreatePreview(0, lines));
    EXPECT_TRUE(LinesNear(lines, {{850, 1750, 0, 850, 2250, 0},
                                  {850, 2250, 0, 1150, 2250, 0},
                                  {1150, 2250, 0, 1150, 1750, 0},
                                  {1150, 1750, 0, 850, 1750, 0}}));
}

// At 90 degrees the 500 side lies along x, giving 1000 ± 250 and 2000 ± 150.
TEST(ColumnPreview, RectangleTurnsByTheColumnAngleInDegrees) {
    Tarsel_FemPlatte_KTA_Stuetze column = Column(Tarsel_FemPlatte_KTA_Stuetze::kRectangle);
    column.Angle = 90.0;
    CStdLine3DArray lines;
    EXPECT_TRUE(column.CreatePreview(0, lines));
    // The sine and cosine are single precision: a few micrometres off exact.
    EXPECT_TRUE(LinesNear(lines,
                          {{1250, 1850, 0, 750, 1850, 0},
                           {750, 1850, 0, 750, 2150, 0},
                           {750, 2150, 0, 1250, 2150, 0},
                           {1250, 2150, 0, 1250, 1850, 0}},
                          1e-4));
}

// The radius is half of H, here 200, so the first line starts at (1200, 2000).
TEST(ColumnPreview, CircleIs36LinesClockwiseFromThePositiveXSide) {
    Tarsel_FemPlatte_KTA_Stuetze column = Column(Tarsel_FemPlatte_KTA_Stuetze::kCircle);
    column.H = 400;
    column.Angle = 45.0; // circles do not turn
    CStdLine3DArray lines;
    EXPECT_TRUE(column.CreatePreview(0, lines));
    ASSERT_EQ(lines.GetSize(), kColumnCircleSteps);
    EXPECT_EQ(lines[0].start, CStdPoint3D(1200, 2000, 0));
    EXPECT_LT(lines[0].end.y, 2000.0) << "clockwise";
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CStdLine3D& line = lines[i];
        EXPECT_NEAR(std::hypot(line.end.x - 1000, line.end.y - 2000), 200.0, 1e-9) << i;
        EXPECT_EQ(line.end.z, 0.0);
        if (i + 1 < lines.GetSize()) {
            EXPECT_EQ(line.end, lines[i + 1].start) << i;
        }
    }
    // Ten degrees taken with pi as 3.14159 leave the circle just open.
    const CStdPoint3D& last = lines[lines.GetSize() - 1].end;
    const double gap = std::hypot(last.x - 1200, last.y - 2000);
    EXPECT_GT(gap, 1e-4);
    EXPECT_LT(gap, 2e-3);
}

// Hollow sections give the inner outline, from Bi and Hi, before the outer one. The inner
// rectangle starts at (950, 1900) and the outer at (850, 1750); the inner circle has radius 100
// and the outer 250.
TEST(ColumnPreview, HollowSectionsDrawTheInnerOutlineFirst) {
    CStdLine3DArray rectangles;
    EXPECT_TRUE(
        Column(Tarsel_FemPlatte_KTA_Stuetze::kHollowRectangle).CreatePreview(0, rectangles));
    ASSERT_EQ(rectangles.GetSize(), 8);
    EXPECT_EQ(rectangles[0].start, CStdPoint3D(950, 1900, 0));
    EXPECT_EQ(rectangles[4].start, CStdPoint3D(850, 1750, 0));

    CStdLine3DArray circles;
    EXPECT_TRUE(Column(Tarsel_FemPlatte_KTA_Stuetze::kHollowCircle).CreatePreview(0, circles));
    ASSERT_EQ(circles.GetSize(), 2 * kColumnCircleSteps);
    EXPECT_EQ(circles[0].start, CStdPoint3D(1100, 2000, 0));
    EXPECT_EQ(circles[kColumnCircleSteps].start, CStdPoint3D(1250, 2000, 0));
}

// Shape values outside the known ones still return true but add no lines.
TEST(ColumnPreview, UnknownShapeGivesNoLines) {
    for (int shape : {4, -1}) {
        CStdLine3DArray lines;
        EXPECT_TRUE(Column(shape).CreatePreview(0, lines));
        EXPECT_EQ(lines.GetSize(), 0) << shape;
    }
}

} // namespace
} // namespace femplt
