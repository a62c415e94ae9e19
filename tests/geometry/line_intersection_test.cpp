/*
 * Checks the line helpers. ParameterFuerLinie sorts a line through two points into general,
 * vertical or horizontal and returns its slope and offset. LinienSchnittpunkt intersects two lines
 * or reports them as parallel, leaving the output point untouched.
 */
#include "geometry/LineIntersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An x difference of 1e-6 counts as vertical, while exactly 1e-5 counts as general, with slope 5 /
// 1e-5 = 5e5. When both x and y differ by less than the tolerance, the line is horizontal. A
// vertical line's offset holds its x, and a horizontal line's offset holds its y.
TEST(ParameterFuerLinie, ClassifiesTheLine) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        int kind;
        double slope, offset;
    } const cases[] = {
        {"general", 0, 0, 10, 5, femplt::kGeneralLine, 0.5, 0},
        {"general with offset", 0, 2, 4, 0, femplt::kGeneralLine, -0.5, 2},
        {"vertical within the tolerance", 0, 0, 0.000001, 5, femplt::kVerticalLine, 0, 0},
        {"vertical", 3, 1, 3, 7, femplt::kVerticalLine, 0, 3},
        {"horizontal", 1, 4, 9, 4.000001, femplt::kHorizontalLine, 0, 4},
        {"coinciding points", 2, 3, 2.000001, 3, femplt::kHorizontalLine, 0, 3},
        {"x differs by exactly the tolerance", 0, 0, 1e-5, 5, femplt::kGeneralLine, 5e5, 0},
    };
    for (const Case& c : cases) {
        double slope = -99, offset = -99;
        EXPECT_EQ(ParameterFuerLinie(c.x1, c.y1, c.x2, c.y2, slope, offset), c.kind) << c.name;
        // The slope tolerance grows with the slope, so the 5e5 case is compared within 5e-4.
        EXPECT_NEAR(slope, c.slope, 1e-9 * std::max(1.0, std::fabs(c.slope))) << c.name;
        EXPECT_NEAR(offset, c.offset, 1e-9) << c.name;
    }
}

// In the vertical-then-horizontal case the expected x comes from the vertical line's first point
// and y from the horizontal line's second point. The two general lines y = x and y = 2 - x meet at
// (1, 1).
TEST(LinienSchnittpunkt, IntersectsEveryPairOfLineKinds) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3, x4, y4;
        double xs, ys;
    } const cases[] = {
        {"horizontal and vertical", 0, 0, 10, 0, 5, -1, 5, 1, 5, 0},
        // x from the vertical line's second point, y from the horizontal's first.
        {"nearly horizontal and nearly vertical", 0, 0, 10, 0.000001, 5, -1, 5.000001, 1, 5.000001,
         0},
        {"vertical and horizontal", 5, -1, 5.000001, 1, 0, 3, 10, 3.000001, 5, 3.000001},
        {"vertical and general", 2, 0, 2, 9, 0, 1, 1, 2, 2, 3},
        {"general and vertical", 0, 1, 1, 2, 2, 0, 2, 9, 2, 3},
        {"two general lines", 0, 0, 1, 1, 0, 2, 1, 1, 1, 1},
        {"horizontal and general", 0, 4, 10, 4, 0, 0, 1, 2, 2, 4},
        {"general and horizontal", 0, 0, 1, 2, 0, 4, 10, 4, 2, 4},
    };
    for (const Case& c : cases) {
        double xs = -99, ys = -99;
        EXPECT_EQ(LinienSchnittpunkt(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, xs, ys),
                  femplt::kLinesIntersect)
            << c.name;
        EXPECT_NEAR(xs, c.xs, 1e-9) << c.name;
        EXPECT_NEAR(ys, c.ys, 1e-9) << c.name;
    }
}

TEST(LinienSchnittpunkt, ParallelLinesLeaveThePointAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double x1, y1, x2, y2, x3, y3, x4, y4;
    } const cases[] = {
        {"two horizontal lines", 0, 0, 10, 0, 0, 5, 10, 5},
        {"two vertical lines", 0, 0, 0, 10, 5, 0, 5, 10},
        {"same slope", 0, 0, 1, 1, 0, 5, 2, 7},
        {"slopes within the tolerance", 0, 0, 1, 2, 0, 5, 1, 7.00000005},
        {"undefined coordinates", nan, 0, 1, 2, 0, 5, 1, 8},
    };
    for (const Case& c : cases) {
        // Distinct sentinels -99 and -98 show whether either output was written or the two were
        // swapped. Slopes 2 and 2.00000005 count as parallel, and so does a NaN coordinate.
        double xs = -99, ys = -98;
        EXPECT_EQ(LinienSchnittpunkt(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, xs, ys),
                  femplt::kLinesParallel)
            << c.name;
        EXPECT_EQ(xs, -99) << c.name;
        EXPECT_EQ(ys, -98) << c.name;
    }
}

} // namespace
