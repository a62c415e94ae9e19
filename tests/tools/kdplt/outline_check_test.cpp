/*
 * Checks the outline tests: SelfCrossings on fixed outlines, IsDegenerate on empty, two-point and
 * near-flat outlines, and CheckElementSizes refusing maximum sizes too small to estimate. A comb
 * of long overlapping teeth checks that SelfCrossings finds the same crossings as a plain
 * comparison of every edge pair. Found points count as matching an expected one when they lie
 * within kCoincidence of it.
 */
#include "KdpltTestSupport.h"
#include "kdplt/OutlineCheck.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace femplt::kdplt;

TEST(OutlineCheck, FindsWhereAnOutlineMeetsItself) {
    struct Case {
        const char* name;
        PlanePolygon outline;
        std::vector<PlanePoint> crossings;
    };
    // Each case lists every point it expects. The counts must match exactly, so a crossing
    // reported twice fails as surely as a missing one.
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
    // The third point lies 0.001 off the line through the first two, enclosing an area of 0.05,
    // and still counts as degenerate; lifted to 1, the area is 50 and the outline is valid.
    EXPECT_TRUE(IsDegenerate({{0, 0}, {100, 0}, {200, 0.001}}));
    EXPECT_FALSE(IsDegenerate({{0, 0}, {100, 0}, {100, 1}}));
}

namespace {

// Teeth along y that all span the same x range: every edge overlaps every other in x.
PlanePolygon Comb(int teeth, double length, double pitch) {
    // Tooth t adds four points starting at index 4t + 1, so 100 teeth give 1 + 400 + 1 = 402
    // points.
    PlanePolygon outline{{0, 0}};
    for (int t = 0; t < teeth; ++t) {
        const double y = pitch * t;
        outline.push_back({length, y});
        outline.push_back({length, y + pitch / 2});
        outline.push_back({10, y + pitch / 2});
        outline.push_back({10, y + pitch});
    }
    outline.push_back({0, pitch * teeth});
    return outline;
}

// Every pair compared, as the check did before.
std::vector<PlanePoint> AllPairs(const PlanePolygon& outline) {
    const std::size_t n = outline.size();
    std::vector<PlanePoint> found;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            // Starting j at i + 2 skips the edge that follows edge i; this skips the last edge
            // when i is 0, because the two share the first point.
            if ((j + 1) % n == i)
                continue;
            if (auto point = SegmentCrossing(outline[i], outline[(i + 1) % n], outline[j],
                                             outline[(j + 1) % n]))
                found.push_back(*point);
        }
    return found;
}

TEST(OutlineCheck, FindsTheCrossingsOfLongTeethAsEveryPairWould) {
    const PlanePolygon comb = Comb(100, 1000, 2);
    EXPECT_TRUE(SelfCrossings(comb).empty());

    // One tooth bent down through the next two: the tree must find these pairs.
    PlanePolygon bent = comb;
    // Index 4·50 + 1 is the first point of tooth 50, at (1000, 100); moving it to y 96.8 takes its
    // two edges below the tooth edges at y 99 and 98.
    bent[4 * 50 + 1].y -= 3.2;
    const std::vector<PlanePoint> expected = AllPairs(bent);
    ASSERT_FALSE(expected.empty());
    const std::vector<PlanePoint> found = SelfCrossings(bent);
    EXPECT_EQ(found.size(), expected.size());
    for (const PlanePoint& point : expected)
        EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                [&](PlanePoint f) { return Distance(f, point) <= kCoincidence; }))
            << point.x << ", " << point.y;
}

} // namespace

#include "kdplt/SlabMesher.h"
#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"

namespace {

// 1e-300 squared underflows: an infinite estimate, which no integer can hold (UBSan).
TEST(ElementSizes, AMaxTooSmallForAnyEstimateIsRefusedClearly) {
    // The failure text must name the area, 240000, for every size, including the one whose
    // estimate is infinite.
    for (const double max : {1e-3, 1e-160, 1e-300}) {
        MeshSettings settings;
        settings.maxSize = max;
        settings.minSize = max;
        try {
            CheckElementSizes(settings, 240000.0);
            ADD_FAILURE() << max << " accepted";
        } catch (const SolverFailure& failure) {
            EXPECT_EQ(failure.Code(), femplt::kSolverErrorMeshTooLarge) << max;
            EXPECT_NE(std::string(failure.what()).find(" elements on 240000"), std::string::npos)
                << failure.what();
        }
    }
}

} // namespace
