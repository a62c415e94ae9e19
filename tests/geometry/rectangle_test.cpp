/*
 * Checks rectangle construction. CreateRectangle builds four corners from two opposite corners and
 * a turning angle. GetPolygonFromInputPoints turns entered points into an outline: with two points
 * it uses the system input angle, and three or more points are taken as the outline itself. Tests
 * that change the angle do so through InputAngle.
 */
#include "geometry/Rectangle.h"
#include "platform/hostui/CInputAngleSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

CStdPoint3DArray points(std::initializer_list<CStdPoint3D> list) {
    CStdPoint3DArray array;
    for (const CStdPoint3D& point : list)
        array.Add(point);
    return array;
}

// The size is asserted first so the loop never indexes beyond the actual array.
void expectPoints(const CStdPoint3DArray& actual, std::initializer_list<CStdPoint3D> expected) {
    ASSERT_EQ(actual.GetSize(), static_cast<int>(expected.size()));
    int i = 0;
    for (const CStdPoint3D& point : expected) {
        EXPECT_NEAR(actual[i].x, point.x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, point.y, 1e-9) << "point " << i;
        EXPECT_EQ(actual[i].z, point.z) << "point " << i;
        ++i;
    }
}

// Sets the system input angle for a test's scope and resets it to 0 on destruction, so later tests
// run at angle 0 even when an assertion ends a test early.
class InputAngle {
public:
    explicit InputAngle(double radians) { CInputAngleSettings::SetSystemAngle(radians); }
    ~InputAngle() { CInputAngleSettings::SetSystemAngle(0.0); }
};

TEST(CreateRectangle, AxisParallelCornersTakeZOfTheFirstCorner) {
    CStdPoint3DArray result;
    ASSERT_TRUE(CreateRectangle({0, 0, 3}, {10, 5, 7}, 0.0, result));
    expectPoints(result, {{0, 0, 3}, {10, 0, 3}, {10, 5, 3}, {0, 5, 3}});
}

TEST(CreateRectangle, TurnedRectangles) {
    CStdPoint3DArray result;
    // With p = (0, 0), q = (10, 0) and 45°, the first side runs along 45° to (5, 5), then comes q,
    // then (5, -5) at right angles.
    ASSERT_TRUE(CreateRectangle({0, 0, 1}, {10, 0, 2}, std::numbers::pi / 4, result));
    expectPoints(result, {{0, 0, 1}, {5, 5, 1}, {10, 0, 1}, {5, -5, 1}});

    ASSERT_TRUE(CreateRectangle({0, 0}, {10, 5}, std::numbers::pi / 2, result));
    expectPoints(result, {{0, 0}, {0, 5}, {10, 5}, {10, 0}});
}

// For every 5° step the cross and dot products check the sides' directions, and r[2] must equal q
// exactly, not just within the tolerance.
TEST(CreateRectangle, SidesRunAtTheAngleAndAtRightAnglesToIt) {
    const CStdPoint3D p(120, -40), q(-310, 275);
    for (double degrees = -175; degrees <= 180; degrees += 5) {
        const double angle = degrees * std::numbers::pi / 180;
        CStdPoint3DArray r;
        ASSERT_TRUE(CreateRectangle(p, q, angle, r)) << degrees;
        ASSERT_EQ(r.GetSize(), 4);
        const double ax = r[1].x - r[0].x, ay = r[1].y - r[0].y;
        const double bx = r[3].x - r[0].x, by = r[3].y - r[0].y;
        // The first side runs along the angle, the second at right angles to it.
        EXPECT_NEAR(ax * std::sin(angle) - ay * std::cos(angle), 0, 1e-6) << degrees;
        EXPECT_NEAR(bx * std::cos(angle) + by * std::sin(angle), 0, 1e-6) << degrees;
        // P and Q are opposite corners.
        EXPECT_NEAR(r[0].x + ax + bx, q.x, 1e-6) << degrees;
        EXPECT_NEAR(r[0].y + ay + by, q.y, 1e-6) << degrees;
        EXPECT_EQ(r[2].x, q.x);
        EXPECT_EQ(r[2].y, q.y);
    }
}

// At angle 0 the corners start at min x and max y and run clockwise, and z becomes 0 whatever the
// input z.
TEST(GetPolygonFromInputPoints, TwoPointsAtAngleZeroGiveAClockwiseRectangle) {
    CStdPoint3DArray result = points({{99, 99}});
    GetPolygonFromInputPoints(points({{10, 5, 4}, {0, 0, 4}}), result);
    expectPoints(result, {{0, 5, 0}, {10, 5, 0}, {10, 0, 0}, {0, 0, 0}});
}

// result is prefilled with (99, 99) so that an empty outcome is seen to clear it. A height of
// 0.005 or a width of 0.01 is too small.
TEST(GetPolygonFromInputPoints, TooSmallOrTooFewPointsGiveNothing) {
    CStdPoint3DArray result = points({{99, 99}});
    GetPolygonFromInputPoints(points({{0, 0}, {10, 0.005}}), result);
    EXPECT_EQ(result.GetSize(), 0);
    result = points({{99, 99}});
    GetPolygonFromInputPoints(points({{0, 0}, {0.01, 10}}), result);
    EXPECT_EQ(result.GetSize(), 0);
    result = points({{99, 99}});
    GetPolygonFromInputPoints(points({{3, 3}}), result);
    EXPECT_EQ(result.GetSize(), 0);

    InputAngle turned(0.3);
    GetPolygonFromInputPoints(points({{5, 5}, {5, 5}}), result);
    EXPECT_EQ(result.GetSize(), 0) << "a turned rectangle without area";
    GetPolygonFromInputPoints(points({{0, 0}, {10 * std::cos(0.3), 10 * std::sin(0.3)}}), result);
    EXPECT_EQ(result.GetSize(), 0) << "a turned rectangle without width";
}

TEST(GetPolygonFromInputPoints, TurnedRectangleKeepsZOfTheFirstPoint) {
    InputAngle turned(std::numbers::pi / 4);
    CStdPoint3DArray result;
    GetPolygonFromInputPoints(points({{0, 0, 6}, {10, 0, 9}}), result);
    expectPoints(result, {{0, 0, 6}, {5, 5, 6}, {10, 0, 6}, {5, -5, 6}});
}

// The test passes the same array as input and output.
TEST(GetPolygonFromInputPoints, ThreeOrMorePointsAreTheOutlineOnTheGround) {
    InputAngle turned(1.0); // plays no part
    CStdPoint3DArray outline = points({{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}});
    GetPolygonFromInputPoints(outline, outline);
    expectPoints(outline, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
}

} // namespace
