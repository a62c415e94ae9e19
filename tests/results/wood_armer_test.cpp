// Wood-Armer design moments against hand calculations (formulas in docs/results.md).
#include "results/WoodArmer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace femplt::results {
namespace {

constexpr double kTolerance = 1e-9; // kNm/m; the formulas are closed, only rounding differs

TEST(WoodArmerTest, MatchesHandCalculations) {
    struct Row {
        const char* name;
        MomentTriple m;
        DesignMoments expected;
    } const rows[] = {
        // mx* = 20 + 0; my* = 0 + 0. Top: 20 - 0 > 0 -> 0, my*top = 0 - 0²/20 = 0.
        {"pure sagging mx", {20, 0, 0}, {20, 0, 0, 0}},
        {"pure hogging mx", {-20, 0, 0}, {0, 0, 20, 0}},
        // |mxy| in each of the four layers.
        {"pure twist", {0, 0, 10}, {10, 10, 10, 10}},
        {"pure twist, other sign", {0, 0, -10}, {10, 10, 10, 10}},
        // Bottom: my* = -20 + 10 < 0 -> 0, mx* = 30 + 10²/20 = 35.
        // Top: mx* = 30 - 10 > 0 -> 0, my* = -20 - 10²/30 = -23.333.
        {"mixed signs", {30, -20, 10}, {35, 0, 0, 20.0 + 100.0 / 30.0}},
        // The mirror image: bottom x* = -20 + 100/30 < 0 -> 0 after the special case.
        {"mixed signs mirrored", {-20, 30, -10}, {0, 35, 20.0 + 100.0 / 30.0, 0}},
        // General case on both faces where twist dominates.
        {"small moments, large twist", {4, -3, 10}, {14, 7, 6, 13}},
        // Both bottom moments negative: no bottom steel; top by the general formula.
        {"hogging both ways", {-30, -20, 10}, {0, 0, 40, 30}},
        // All four in the general case are positive on the bottom, zero on the top.
        {"sagging both ways", {10, 5, 2}, {12, 7, 0, 0}},
    };
    for (const Row& row : rows) {
        const DesignMoments d = WoodArmer(row.m);
        EXPECT_NEAR(d.bottomX, row.expected.bottomX, kTolerance) << row.name;
        EXPECT_NEAR(d.bottomY, row.expected.bottomY, kTolerance) << row.name;
        EXPECT_NEAR(d.topX, row.expected.topX, kTolerance) << row.name;
        EXPECT_NEAR(d.topY, row.expected.topY, kTolerance) << row.name;
    }
}

TEST(WoodArmerTest, TurnedAxes) {
    // Pure mx = 10 on axes turned by 45°: Mohr's circle gives mx' = my' = 5, mxy' = -5,
    // so each bottom layer takes 5 + 5 = 10 and the top needs none.
    const MomentTriple turned = TurnMoments({10, 0, 0}, std::numbers::pi / 4);
    EXPECT_NEAR(turned.mx, 5.0, kTolerance);
    EXPECT_NEAR(turned.my, 5.0, kTolerance);
    EXPECT_NEAR(turned.mxy, -5.0, kTolerance);
    const DesignMoments d = WoodArmer(turned);
    EXPECT_NEAR(d.bottomX, 10.0, kTolerance);
    EXPECT_NEAR(d.bottomY, 10.0, kTolerance);
    EXPECT_NEAR(d.topX, 0.0, kTolerance);
    EXPECT_NEAR(d.topY, 0.0, kTolerance);
    // A quarter turn swaps mx and my and turns the twist's sign.
    const MomentTriple quarter = TurnMoments({10, 4, 3}, std::numbers::pi / 2);
    EXPECT_NEAR(quarter.mx, 4.0, kTolerance);
    EXPECT_NEAR(quarter.my, 10.0, kTolerance);
    EXPECT_NEAR(quarter.mxy, -3.0, kTolerance);
    // Principal axes of (10, 4, 3): tan 2a = 2*3 / (10 - 4) -> a = 22.5°, no twist left.
    const MomentTriple principal = TurnMoments({10, 4, 3}, std::numbers::pi / 8);
    EXPECT_NEAR(principal.mxy, 0.0, kTolerance);
    EXPECT_NEAR(principal.mx, 7.0 + std::sqrt(18.0), kTolerance); // centre 7, radius √(9+9)
}

// The bound used beyond eight variable cases must lie above every triple in its box.
TEST(WoodArmerTest, BoundCoversEveryTripleInTheBox) {
    const MomentTriple max{12, 3, 5}, min{-8, -15, -2};
    const DesignMoments bound = WoodArmerBound(max, min);
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
            for (int k = 0; k <= 4; ++k) {
                const MomentTriple m{min.mx + (max.mx - min.mx) * i / 4.0,
                                     min.my + (max.my - min.my) * j / 4.0,
                                     min.mxy + (max.mxy - min.mxy) * k / 4.0};
                const DesignMoments d = WoodArmer(m);
                EXPECT_LE(d.bottomX, bound.bottomX + kTolerance);
                EXPECT_LE(d.bottomY, bound.bottomY + kTolerance);
                EXPECT_LE(d.topX, bound.topX + kTolerance);
                EXPECT_LE(d.topY, bound.topY + kTolerance);
            }
        }
    }
    // 12 + 5, 3 + 5, 8 + 5, 15 + 5 by hand.
    EXPECT_NEAR(bound.bottomX, 17.0, kTolerance);
    EXPECT_NEAR(bound.bottomY, 8.0, kTolerance);
    EXPECT_NEAR(bound.topX, 13.0, kTolerance);
    EXPECT_NEAR(bound.topY, 20.0, kTolerance);
}

} // namespace
} // namespace femplt::results
