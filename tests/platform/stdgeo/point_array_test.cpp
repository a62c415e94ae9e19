/*
 * Checks CStdPoint3DArray's index rules. InsertAt accepts indexes 0 through GetSize, so it can
 * prepend and append, and RemoveAt moves the later points down. Each out-of-range index tested
 * throws std::out_of_range and leaves the array as it was.
 */
#include "platform/stdgeo/CStdPoint3D.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

CStdPoint3DArray TwoPoints() {
    CStdPoint3DArray points;
    points.Add({1, 1});
    points.Add({2, 2});
    return points;
}

TEST(CStdPoint3DArray, InsertsAtBothEndsAndRemovesByIndex) {
    CStdPoint3DArray points = TwoPoints();
    points.InsertAt(0, {0, 0});
    points.InsertAt(points.GetSize(), {3, 3});
    points.RemoveAt(1);
    ASSERT_EQ(points.GetSize(), 3);
    EXPECT_EQ(points[0], CStdPoint3D(0, 0));
    EXPECT_EQ(points[1], CStdPoint3D(2, 2));
    EXPECT_EQ(points[2], CStdPoint3D(3, 3));
}

TEST(CStdPoint3DArray, AnIndexOutOfRangeThrowsAndChangesNothing) {
    CStdPoint3DArray points = TwoPoints();
    EXPECT_THROW(points.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(points.RemoveAt(2), std::out_of_range);
    EXPECT_THROW(points.InsertAt(-1, {9, 9}), std::out_of_range);
    // Index 3 is one past GetSize, which is 2 here, and the first index InsertAt refuses.
    EXPECT_THROW(points.InsertAt(3, {9, 9}), std::out_of_range);
    EXPECT_THROW(points.SetAt(2, {9, 9}), std::out_of_range);
    EXPECT_THROW(points.GetAt(-1), std::out_of_range);
    EXPECT_EQ(points, TwoPoints());
    EXPECT_THROW(CStdPoint3DArray().RemoveAt(0), std::out_of_range);
}

} // namespace
