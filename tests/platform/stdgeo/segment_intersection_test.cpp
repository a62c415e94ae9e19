/*
 * Checks CStdGeoIntersection::Line2DLine2D on pairs of 2D segments. It returns eIntersectionCross
 * when the segments touch within the tolerance, which counts end points, collinear overlaps and
 * zero-length segments, and eIntersectionNone otherwise. The answer must not depend on the order
 * of the segments, and the common point is written only on a crossing. A negative or NaN
 * tolerance, or a non-finite coordinate, must not turn the tested separated cases into crossings.
 */
#include "platform/stdgeo/CStdGeoIntersection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The contact distance used by the tests: 0.009 away counts and 0.011 away does not.
constexpr double kTolerance = 0.01;

// One table row: a label printed on failure, two segments each given by the coordinates of their
// end points, and the expected result.
struct Case {
    const char* name;
    CStdLine2D first;
    CStdLine2D second;
    eIntersection expected;
};

TEST(Line2DLine2D, DecidesWhatCountsAsACrossing) {
    const Case cases[] = {
        {"proper crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, eIntersectionCross},
        {"parallel apart", {0, 0, 10, 0}, {0, 1, 10, 1}, eIntersectionNone},
        {"lines cross beyond the segments", {0, 0, 1, 1}, {10, 0, 9, 1}, eIntersectionNone},
        {"end point on the other segment", {0, 0, 10, 0}, {5, 0, 5, 5}, eIntersectionCross},
        {"shared end point", {0, 0, 10, 0}, {10, 0, 10, 10}, eIntersectionCross},
        {"end point inside the tolerance", {0, 0, 10, 0}, {5, 0.009, 5, 5}, eIntersectionCross},
        {"end point beyond the tolerance", {0, 0, 10, 0}, {5, 0.011, 5, 5}, eIntersectionNone},
        {"collinear overlap", {0, 0, 10, 0}, {5, 0, 15, 0}, eIntersectionCross},
        {"collinear containment", {0, 0, 10, 0}, {8, 0, 2, 0}, eIntersectionCross},
        {"collinear with a gap", {0, 0, 10, 0}, {11, 0, 20, 0}, eIntersectionNone},
        {"collinear, gap inside the tolerance",
         {0, 0, 10, 0},
         {10.005, 0, 20, 0},
         eIntersectionCross},
        {"parallel inside the tolerance", {0, 0, 10, 0}, {2, 0.005, 8, 0.005}, eIntersectionCross},
        {"zero-length segment on the other", {3, 0, 3, 0}, {0, 0, 10, 0}, eIntersectionCross},
        {"zero-length segment off the other", {3, 1, 3, 1}, {0, 0, 10, 0}, eIntersectionNone},
    };
    for (const Case& c : cases) {
        // The point is reused across calls, and the swapped call overwrites it; only the returned
        // result is compared.
        CStdPoint2D point;
        EXPECT_EQ(CStdGeoIntersection::Line2DLine2D(c.first, c.second, point, kTolerance),
                  c.expected)
            << c.name;
        // The result must not depend on the order of the two segments.
        EXPECT_EQ(CStdGeoIntersection::Line2DLine2D(c.second, c.first, point, kTolerance),
                  c.expected)
            << c.name << " (swapped)";
    }
}

TEST(Line2DLine2D, ReportsTheCommonPoint) {
    CStdPoint2D point;
    ASSERT_EQ(CStdGeoIntersection::Line2DLine2D({0, 0, 10, 10}, {0, 10, 10, 0}, point, kTolerance),
              eIntersectionCross);
    // The diagonals of the square from 0 to 10 meet at its centre, (5, 5).
    EXPECT_DOUBLE_EQ(point.x, 5.0);
    EXPECT_DOUBLE_EQ(point.y, 5.0);

    ASSERT_EQ(CStdGeoIntersection::Line2DLine2D({0, 0, 10, 0}, {4, 0, 4, 5}, point, kTolerance),
              eIntersectionCross);
    // A segment ending on the other one reports the touching end point, (4, 0).
    EXPECT_DOUBLE_EQ(point.x, 4.0);
    EXPECT_DOUBLE_EQ(point.y, 0.0);
}

TEST(Line2DLine2D, LeavesThePointAloneWithoutACrossing) {
    CStdPoint2D point(-7, -7);
    EXPECT_EQ(CStdGeoIntersection::Line2DLine2D({0, 0, 10, 0}, {0, 1, 10, 1}, point, kTolerance),
              eIntersectionNone);
    // Without a crossing the output keeps its earlier value, so callers must check the result
    // before using the point.
    EXPECT_EQ(point, CStdPoint2D(-7, -7));
}

TEST(Line2DLine2D, OddTolerancesAndCoordinatesDoNotWidenTheTest) {
    CStdPoint2D point;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A negative or undefined tolerance is no tolerance: only exact contact counts.
    EXPECT_EQ(CStdGeoIntersection::Line2DLine2D({0, 0, 10, 0}, {10, 0, 10, 5}, point, -1.0),
              eIntersectionCross);
    EXPECT_EQ(CStdGeoIntersection::Line2DLine2D({0, 0, 10, 0}, {5, 0.001, 5, 5}, point, -1.0),
              eIntersectionNone);
    EXPECT_EQ(CStdGeoIntersection::Line2DLine2D({0, 0, 10, 0}, {5, 0.001, 5, 5}, point, nan),
              eIntersectionNone);
    // A NaN or infinite end coordinate gives no crossing, even though the vertical segment at x =
    // 5 would cross a finite horizontal one.
    EXPECT_EQ(CStdGeoIntersection::Line2DLine2D({0, 0, nan, 0}, {5, -1, 5, 1}, point, kTolerance),
              eIntersectionNone);
    EXPECT_EQ(
        CStdGeoIntersection::Line2DLine2D({0, 0, INFINITY, 0}, {5, -1, 5, 1}, point, kTolerance),
        eIntersectionNone);
}

} // namespace
