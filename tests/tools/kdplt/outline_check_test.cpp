#include "KdpltTestSupport.h"
#include "kdplt/OutlineCheck.h"

#include <gtest/gtest.h>

using namespace femplt::kdplt;

TEST(OutlineCheck, FindsWhereAnOutlineMeetsItself) {
    struct Case {
        const char* name;
        PlanePolygon outline;
        std::vector<PlanePoint> crossings;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {}},
        {"clockwise L", {{0, 0}, {0, 200}, {100, 200}, {100, 100}, {200, 100}, {200, 0}}, {}},
        {"bow tie", {{0, 0}, {600, 400}, {600, 0}, {0, 400}}, {{300, 200}}},
        {"crossing three times",
         {{0, 0}, {300, 0}, {300, 100}, {100, 100}, {100, -100}, {200, -100}, {200, 50}, {0, 50}},
         {{100, 0}, {200, 0}, {100, 50}}},
        {"corner touching an edge",
         {{0, 0}, {200, 0}, {200, 200}, {100, 0.005}, {0, 200}},
         {{100, 0.005}}},
        {"spike back along the edge",
         {{0, 0}, {200, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{200, 0}, {100, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<PlanePoint> found = SelfCrossings(c.outline);
        ASSERT_EQ(found.size(), c.crossings.size()) << c.name;
        for (const PlanePoint& expected : c.crossings) {
            const bool listed = std::any_of(found.begin(), found.end(), [&](PlanePoint point) {
                return Distance(point, expected) <= kCoincidence;
            });
            EXPECT_TRUE(listed) << c.name << " misses (" << expected.x << ", " << expected.y << ")";
        }
    }
}

TEST(OutlineCheck, DegenerateOutlines) {
    EXPECT_TRUE(IsDegenerate({}));
    EXPECT_TRUE(IsDegenerate({{0, 0}, {100, 0}}));
    EXPECT_TRUE(IsDegenerate({{0, 0}, {100, 0}, {200, 0.001}}));
    EXPECT_FALSE(IsDegenerate({{0, 0}, {100, 0}, {100, 1}}));
}
