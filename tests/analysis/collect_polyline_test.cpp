/*
 * Checks how the mesh turns point lists into numbered polylines and nodes. AddPolyline returns the
 * new polyline's number and appends one node per kept point, with coordinates a tenth of the
 * input. It drops a point lying within 0.1 in plan of the point before it. A closed outline ends
 * its node list on its first node. IsPointInPArray is checked on its own as an exact plan lookup.
 */
#include "CollectFixtures.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

namespace {

using femplt::test::Points;
using femplt::test::PolylineNodes;
using femplt::test::RecordCounts;

class AddPolylineTest : public ::testing::Test {
protected:
    // Declared before the mesh, so the work directory exists before the mesh is built and outlasts
    // it.
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

TEST_F(AddPolylineTest, ClosedOutlineRepeatingItsFirstPointClosesOnItsFirstNodeOnce) {
    const int number =
        mesh.AddPolyline(Points({{0, 0, 5}, {1000, 0, 5}, {1000, 500, 5}, {0, 0, 5}}), true);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(PolylineNodes(mesh, 1), (std::vector<int>{1, 2, 3, 1}));
    ASSERT_EQ(mesh.KdNodeArray.GetSize(), 3);
    // The third point (1000, 500, 5) is stored divided by ten as (100, 50, 0.5).
    EXPECT_EQ(mesh.KdNodeArray[2].X, 100.0);
    EXPECT_EQ(mesh.KdNodeArray[2].Y, 50.0);
    EXPECT_EQ(mesh.KdNodeArray[2].Z, 0.5);
}

TEST_F(AddPolylineTest, OpenLineKeepsARepeatedFirstPointAndGetsNoClosingNumber) {
    mesh.AddPolyline(Points({{0, 0}, {1000, 0}, {0, 0}}), false);
    EXPECT_EQ(PolylineNodes(mesh, 1), (std::vector<int>{1, 2, 3}));
}

TEST_F(AddPolylineTest, ConsecutivePointsWithinATenthInPlanGiveOneNode) {
    struct Case {
        CStdPoint3D second;
        int nodes;
    } cases[] = {
        {{100.1, 200.1, 999}, 1}, // within 0.1 in x and y, z differs
        {{99.9, 199.9, 0}, 1},
        {{100.11, 200.0, 0}, 2}, // x just outside
        {{100.0, 199.89, 0}, 2}, // y just outside
    };
    // For (100.1, 200.1) both plan differences are 0.1, so the points merge despite z 999. For
    // 100.11 the difference is 0.11, which gives a second node.
    for (const Case& c : cases) {
        // A fresh work directory and mesh per case, so the node count starts from zero each time.
        femplt::ScopedWorkDirectory dir;
        Tarsel_FemPlatte_KTA_Mesh m;
        m.AddPolyline(Points({{100, 200, 0}, c.second}), false);
        EXPECT_EQ(m.KdNodeArray.GetSize(), c.nodes) << c.second.x << ", " << c.second.y;
    }
}

// Each point is compared with the one before it in the input, kept or not.
TEST_F(AddPolylineTest, CreepingPointsAreComparedWithTheirPredecessor) {
    // Steps of 0.08 each stay within 0.1 of their predecessor, so 0, 0.08, 0.16 and 0.24 all fold
    // into node 1, although 0.24 lies beyond 0.1 of node 1. The point 500 becomes node 2 at X 50.
    mesh.AddPolyline(Points({{0, 0}, {0.08, 0}, {0.16, 0}, {0.24, 0}, {500, 0}}), false);
    EXPECT_EQ(PolylineNodes(mesh, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(mesh.KdNodeArray[1].X, 50.0);
}

TEST_F(AddPolylineTest, EveryCallNumbersNewNodesAfterTheExistingOnes) {
    const auto square = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(mesh.AddPolyline(square, true), 1);
    // The same square again gets fresh nodes 5 to 8 rather than reusing 1 to 4, so there are eight
    // nodes in all.
    EXPECT_EQ(mesh.AddPolyline(square, true), 2);
    EXPECT_EQ(PolylineNodes(mesh, 2), (std::vector<int>{5, 6, 7, 8, 5}));
    EXPECT_EQ(mesh.KdNodeArray.GetSize(), 8);
}

TEST_F(AddPolylineTest, EmptyArrayAppendsNothing) {
    const auto before = RecordCounts(mesh);
    // Empty input returns 0, closed or not, and no record count changes.
    EXPECT_EQ(mesh.AddPolyline(CStdPoint3DArray(), true), 0);
    EXPECT_EQ(mesh.AddPolyline(CStdPoint3DArray(), false), 0);
    EXPECT_EQ(RecordCounts(mesh), before);
}

TEST_F(AddPolylineTest, SinglePointClosedGivesOneNodeTwice) {
    // With one point closed, node 1 is both the start and the closing entry.
    mesh.AddPolyline(Points({{5, 5}}), true);
    EXPECT_EQ(PolylineNodes(mesh, 1), (std::vector<int>{1, 1}));
}

TEST(IsPointInPArray, FindsTheFirstExactPlanMatchIgnoringZ) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    const auto points = Points({{1, 2, 0}, {3, 4, 0}, {3, 4, 7}});
    // (3, 4) matches indices 1 and 2; the first match wins and z 99 plays no part. A y off by 1e-7
    // already misses, and an empty array gives -1.
    EXPECT_EQ(mesh.IsPointInPArray({3, 4, 99}, points), 1);
    EXPECT_EQ(mesh.IsPointInPArray({1, 2, 0}, points), 0);
    EXPECT_EQ(mesh.IsPointInPArray({3, 4.0000001, 0}, points), -1);
    EXPECT_EQ(mesh.IsPointInPArray({1, 2, 0}, CStdPoint3DArray()), -1);
}

} // namespace
