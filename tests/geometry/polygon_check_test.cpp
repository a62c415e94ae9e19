/*
 * Checks the outline tests. CorrectPolygon rejects outlines whose edges cross, touch or overlap,
 * the closing edge included. CorrectPolygonWhileInput checks just the edge a new point would add
 * against the edges already entered.
 */
#include "geometry/PolygonCheck.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

CStdPoint3DArray outline(std::initializer_list<CStdPoint3D> points) {
    CStdPoint3DArray array;
    for (const CStdPoint3D& point : points)
        array.Add(point);
    return array;
}

struct OutlineCase {
    const char* name;
    CStdPoint3DArray points;
    bool correct;
};

// Outlines of three points or fewer pass even with a repeated point, whereas a repeated point in a
// longer outline fails. A corner 0.005 from an edge counts as lying on it, but 0.011 away it does
// not. Only x and y are compared.
TEST(CorrectPolygon, AcceptsSimpleOutlinesOnly) {
    const OutlineCase cases[] = {
        {"square", outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
        {"square turning the other way", outline({{0, 10}, {10, 10}, {10, 0}, {0, 0}}), true},
        {"bow tie", outline({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), false},
        {"any three points", outline({{0, 0}, {10, 10}, {0, 0}}), true},
        {"two points", outline({{0, 0}, {10, 10}}), true},
        {"no points", outline({}), true},
        {"concave L shape", outline({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}),
         true},
        // Only the test against the closing edge (3 -> 0) sees this crossing.
        {"edge crosses the closing edge", outline({{0, 0}, {10, 0}, {0, 10}, {10, 10}}), false},
        {"corner lies on another edge", outline({{0, 0}, {10, 0}, {10, 10}, {5, 0.005}, {0, 10}}),
         false},
        {"two edges overlap",
         outline({{0, 0}, {10, 0}, {10, 5}, {4, 5}, {4, 0}, {2, 0}, {2, -5}, {0, -5}}), false},
        {"repeated point", outline({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
        {"corners just beyond the tolerance",
         outline({{0, 0}, {10, 0}, {10, 10}, {5, 0.011}, {0, 10}}), true},
        {"z does not count", outline({{0, 0, 5}, {10, 0, -3}, {10, 10, 100}, {0, 10, 0}}), true},
        {"far from the origin",
         outline({{1e6, 1e6}, {1e6 + 10, 1e6}, {1e6 + 10, 1e6 + 10}, {1e6, 1e6 + 10}}), true},
    };
    for (const OutlineCase& c : cases)
        EXPECT_EQ(CorrectPolygon(c.points), c.correct) << c.name;
}

struct InputCase {
    const char* name;
    CStdPoint3DArray entered;
    CStdPoint3D next;
    bool correct;
};

// The entered points form an open line, and the edge from the last entered point to next is the
// one tested. Landing on the first point is refused rather than taken as closing the outline.
TEST(CorrectPolygonWhileInput, TestsTheNewEdgeAgainstTheEarlierOnes) {
    const CStdPoint3DArray threePoints = outline({{0, 0}, {10, 0}, {10, 10}});
    const InputCase cases[] = {
        {"new edge crosses the first edge", threePoints, {5, -5}, false},
        {"new edge runs free", threePoints, {0, 10}, true},
        {"next point on the first point", threePoints, {0, 0}, false},
        {"new edge ends on the first edge", threePoints, {5, 0}, false},
        // The last edge shares the new edge's start and is not tested.
        {"new edge runs back along the last edge", threePoints, {10, 5}, true},
        {"fewer than three points", outline({{0, 0}, {10, 0}}), {5, -5}, true},
        {"crossing an edge further back",
         outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}}),
         {5, -5},
         false},
    };
    // In the last case the new edge from (0, 20) to (5, -5) cuts the first edge at (4, 0).
    for (const InputCase& c : cases)
        EXPECT_EQ(CorrectPolygonWhileInput(c.entered, c.next), c.correct) << c.name;
}

} // namespace
