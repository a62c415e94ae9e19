// The wall's axis after the host moved corners of its face.

#include "EveryElementDrawing.h"

#include "interactive/WallAxisRule.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace femplt {
namespace {

// p0, p1 at the mid plane (start, end), p2, p3 at the foot (end, start).
CStdPoint3DArray Face(CStdPoint3D p0, CStdPoint3D p1, CStdPoint3D p2, CStdPoint3D p3) {
    // Keeps the corners in the order given, which the rule reads by position.
    CStdPoint3DArray corners;
    for (const CStdPoint3D& p : {p0, p1, p2, p3}) {
        corners.Add(p);
    }
    return corners;
}

// One face, with the reported move and the axis the rule must give.
struct Case {
    const char* what;
    CStdPoint3DArray corners;
    double dx, dy;
    CStdPoint3D start, end;
};

// Foot corner p3 pairs with the start p0, and p2 pairs with the end p1. A foot corner replaces its
// partner, z included, only when it differs from it in both x and y and its offset minus the move
// stays at or below a small signed tolerance in each axis, so offsets far behind the move also
// count. For example, (95, 45) against (0, 0) with move (100, 50) leaves (-5, -5) and counts,
// while (100.2, 50) leaves 0.2 and does not.
TEST(WallAxisRule, FootCornerCountsOnlyWhenApartInBothAndWithinTheMove) {
    const CStdPoint3D p0{0, 0, 10}, p1{1000, 0, 10};
    const Case cases[] = {
        {"unmoved", Face(p0, p1, {1000, 0, -5}, {0, 0, -5}), 0, 0, p0, p1},
        {"foot moved by the move",
         Face(p0, p1, {1300, 200, -5}, {300, 200, -5}),
         300,
         200,
         {300, 200, -5},
         {1300, 200, -5}},
        {"differences (dx - 5, dy - 5) are below the tolerance",
         Face(p0, p1, {1000, 0, -5}, {95, 45, -5}),
         100,
         50,
         {95, 45, -5},
         p1},
        {"0.2 beyond the move is too far", Face(p0, p1, {1000, 0, -5}, {100.2, 50, -5}), 100, 50,
         p0, p1},
        {"far behind the move still counts: the differences are signed",
         Face(p0, p1, {1000, 0, -5}, {-4000, -3000, -5}),
         0,
         0,
         {-4000, -3000, -5},
         p1},
        {"same x: parallel to the y axis, whatever the move",
         Face(p0, p1, {1000, 0, -5}, {0, 300, -5}), 0, 300, p0, p1},
        {"same y", Face(p0, p1, {1000, 0, -5}, {300, 0, -5}), 300, 0, p0, p1},
        {"end side alone", Face(p0, p1, {1050, 70, -5}, {0, 0, -5}), 50, 70, p0, {1050, 70, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WallAxis axis = WallAxisAfterMove(c.corners, c.dx, c.dy);
        EXPECT_EQ(axis.start, c.start);
        EXPECT_EQ(axis.end, c.end);
    }
}

// Fewer than four corners throw std::invalid_argument instead of giving an axis.
TEST(WallAxisRule, FewerThanFourCornersAreRefused) {
    CStdPoint3DArray three;
    three.Add({0, 0});
    three.Add({1, 0});
    three.Add({1, 0, 5});
    EXPECT_THROW(WallAxisAfterMove(three, 0, 0), std::invalid_argument);
}

} // namespace
} // namespace femplt
