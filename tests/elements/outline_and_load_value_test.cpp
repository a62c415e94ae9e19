/*
 * Tests two geometric behaviours of the element classes: polygon orientation and the value of a
 * varying area load. IsPolygonClockwise is run on five classes against one shared case table, so
 * all five must agree on every outline. VaryingLoad builds a non-uniform area load with 2.0 at A,
 * 4.0 at B and Qz 9.0. The later tests check LoadValueAt along the A-to-B direction, the uniform
 * switch and coinciding reference points. The last test checks that ComputeOutlineLoadValues
 * writes one value per polygon vertex.
 */
#include "elements/FlachenLast.h"
#include "elements/PunktLast.h"
#include "elements/Stuetze.h"
#include "elements/TempLast.h"
#include "elements/ZwangsPolygon.h"
#include "support/PointList.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

using femplt::test::Points;

TEST(IsPolygonClockwise, SameAnswerOnAllFiveClasses) {
    // The members are static, so each converts to the same std::function type and can be called in
    // the inner loop without an object.
    const std::function<bool(const CStdPoint3DArray&)> members[] = {
        &Tarsel_FemPlatte_KTA_Stuetze::IsPolygonClockwise,
        &Tarsel_FemPlatte_KTA_PunktLast::IsPolygonClockwise,
        &Tarsel_FemPlatte_KTA_FlachenLast::IsPolygonClockwise,
        &Tarsel_FemPlatte_KTA_TempLast::IsPolygonClockwise,
        &Tarsel_FemPlatte_KTA_ZwangsPolygon::IsPolygonClockwise,
    };
    // Only x and y count, and degenerate outlines (collinear, a single point, empty) are expected
    // to report false, not clockwise.
    const struct {
        const char* name;
        CStdPoint3DArray outline;
        bool clockwise;
    } cases[] = {
        {"counter-clockwise square", Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
        {"clockwise square", Points({{0, 10}, {10, 10}, {10, 0}, {0, 0}}), true},
        {"z plays no part", Points({{0, 10, -5}, {10, 10, 7}, {10, 0, 1}}), true},
        {"collinear", Points({{0, 0}, {5, 5}, {10, 10}}), false},
        {"single point", Points({{3, 4}}), false},
        {"empty", Points({}), false},
    };
    for (const auto& c : cases) {
        for (const auto& isClockwise : members) {
            // The case name is streamed so a failure shows which outline broke, though not which
            // of the five classes.
            EXPECT_EQ(isClockwise(c.outline), c.clockwise) << c.name;
        }
    }
}

// Uniform is false so LoadValueAt interpolates from ValueA 2.0 at A to ValueB 4.0 at B; Qz 9.0 is
// set so a test can flip Uniform and see a different value.
Tarsel_FemPlatte_KTA_FlachenLast VaryingLoad(double ax, double ay, double bx, double by) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Uniform = false;
    load.ValueA = 2.0;
    load.ValueB = 4.0;
    load.Qz = 9.0;
    load.PointAX = ax;
    load.PointAY = ay;
    load.PointBX = bx;
    load.PointBY = by;
    return load;
}

TEST(AreaLoadValue, VariesAlongTheLineFromAToB) {
    // With A at (0,0) and B at (0,1000), only the position along y matters: (500,500) lies
    // halfway, giving 2 + 0.5 × (4 − 2) = 3, and (-300,1000) lies at B, giving 4 whatever its x.
    const Tarsel_FemPlatte_KTA_FlachenLast load = VaryingLoad(0, 0, 0, 1000);
    EXPECT_DOUBLE_EQ(load.LoadValueAt({500, 500}), 3.0);
    EXPECT_EQ(load.LoadValueAt({0, 0}), 2.0);
    EXPECT_DOUBLE_EQ(load.LoadValueAt({-300, 1000}), 4.0);
    // Beyond B and behind A the value runs on linearly.
    EXPECT_DOUBLE_EQ(load.LoadValueAt({0, 2000}), 6.0);
    // At (0,-500) the fraction is −0.5, giving 2 − 0.5 × 2 = 1; at (0,2000) it is 2, giving 6.
    EXPECT_DOUBLE_EQ(load.LoadValueAt({0, -500}), 1.0);
}

TEST(AreaLoadValue, UniformUsesQzEverywhere) {
    Tarsel_FemPlatte_KTA_FlachenLast load = VaryingLoad(0, 0, 0, 1000);
    load.Uniform = true;
    // Uniform overrides the A/B values at every point, including A itself.
    EXPECT_EQ(load.LoadValueAt({0, 0}), 9.0);
    EXPECT_DOUBLE_EQ(load.LoadValueAt({500, 700}), 9.0);
}

TEST(AreaLoadValue, CoincidingReferencePointsGiveTheValueAtA) {
    // A and B coincide at (100,100), a zero-length direction, and every point, not only A, yields
    // ValueA.
    const Tarsel_FemPlatte_KTA_FlachenLast load = VaryingLoad(100, 100, 100, 100);
    EXPECT_EQ(load.LoadValueAt({500, 700}), 2.0);
    EXPECT_EQ(load.LoadValueAt({100, 100}), 2.0);
}

TEST(AreaLoadValue, OutlineValuesFollowTheOutline) {
    Tarsel_FemPlatte_KTA_FlachenLast load = VaryingLoad(0, 0, 0, 1000);
    load.Polygon = Points({{0, 0}, {1000, 0}, {1000, 1000}, {0, 500}});
    // The stale single value 99 shows the vector is replaced and sized to the polygon, not
    // appended to.
    load.OutlineLoadValues = {99.0};
    load.ComputeOutlineLoadValues();
    ASSERT_EQ(load.OutlineLoadValues.size(), 4u);
    // Vertices (0,0) and (1000,0) lie at fraction 0 giving 2, (1000,1000) at fraction 1 giving 4,
    // and (0,500) at fraction 0.5 giving 3.
    EXPECT_DOUBLE_EQ(load.OutlineLoadValues[0], 2.0);
    EXPECT_DOUBLE_EQ(load.OutlineLoadValues[1], 2.0);
    EXPECT_DOUBLE_EQ(load.OutlineLoadValues[2], 4.0);
    EXPECT_DOUBLE_EQ(load.OutlineLoadValues[3], 3.0);
}

} // namespace
