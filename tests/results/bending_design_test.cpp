// Bending design of a 1 m slab strip against the hand example of docs/results.md.
#include "results/BendingDesign.h"

#include <gtest/gtest.h>

#include <cmath>

namespace femplt::results {
namespace {

TEST(BendingDesignTest, HandExampleC30B500) {
    // fcd = 0.85*30/1.5 = 17 MPa, fyd = 500/1.15 = 434.78 MPa;
    // mu = 30e6 / (1000 * 165² * 17) = 0.064819; omega = 1 - √(1 - 2 mu) = 0.067068;
    // As = omega * 1000 * 165 * 17 / 434.78 = 432.69 mm²/m = 4.3269 cm²/m.
    const BendingResult r = DesignBending(30.0, 165.0, {30.0, 500.0});
    EXPECT_NEAR(r.mu, 0.064819, 1e-6);
    EXPECT_NEAR(r.as, 4.3269, 1e-4);
    EXPECT_NEAR(r.xOverD, 0.067068 / 0.8, 1e-5);
    EXPECT_NEAR(r.muLim, 0.2952, 1e-12); // 0.8*0.45*(1 - 0.8*0.45/2)
    EXPECT_FALSE(r.overloaded);
}

TEST(BendingDesignTest, TableOfSections) {
    struct Row {
        const char* name;
        double m, d, fck, fyk;
        double as; // cm²/m, by hand as above
        bool overloaded;
    } const rows[] = {
        {"no moment", 0.0, 165, 30, 500, 0.0, false},
        {"inner layer d = 155", 30.0, 155, 30, 500, 4.6283, false},
        {"small moment", 10.0, 165, 30, 500, 1.4093, false},
        // mu_lim * 1000 * 165² * 17 = 136.6 kNm/m is the most without compression steel.
        {"just below the limit", 136.0, 165, 30, 500, -1.0, false},
        // Flagged; the area is the one at x/d = 0.45: 0.36 * 1000 * 165 * 17 / 434.78.
        {"beyond the limit", 150.0, 165, 30, 500, 23.2254, true},
        // C35/45: fcd 19.833; mu = 30e6 / (1000 * 165² * 19.833) = 0.055560,
        // omega = 0.057195, As = 0.057195 * 1000 * 165 * 19.833 / 434.78 / 100 = 4.3049.
        {"C35/45", 30.0, 165, 35, 500, 4.3049, false},
    };
    for (const Row& row : rows) {
        const BendingResult r = DesignBending(row.m, row.d, {row.fck, row.fyk});
        if (row.as >= 0.0) {
            EXPECT_NEAR(r.as, row.as, 1e-4) << row.name;
        }
        EXPECT_EQ(r.overloaded, row.overloaded) << row.name;
    }
}

TEST(BendingDesignTest, HighStrengthConcreteUsesTheReducedBlock) {
    // C60/75: lambda = 0.775, eta = 0.95, x/d <= 0.35:
    // mu_lim = 0.775 * 0.35 * (1 - 0.775 * 0.35 / 2) = 0.234462.
    const BendingResult r = DesignBending(30.0, 165.0, {60.0, 500.0});
    EXPECT_NEAR(r.muLim, 0.234462, 1e-6);
    // eta fcd = 0.95 * 34 = 32.3; mu = 30e6 / (1000 * 165² * 32.3) = 0.034116.
    EXPECT_NEAR(r.mu, 0.034116, 1e-6);
}

TEST(MaterialReadingTest, ConcreteClassAndSteelGrade) {
    std::string note;
    EXPECT_DOUBLE_EQ(ConcreteStrength(130, &note), 30.0);
    EXPECT_DOUBLE_EQ(ConcreteStrength(135, &note), 35.0);
    EXPECT_DOUBLE_EQ(ConcreteStrength(112, &note), 12.0);
    EXPECT_DOUBLE_EQ(ConcreteStrength(190, &note), 90.0);
    EXPECT_TRUE(note.empty());
    EXPECT_DOUBLE_EQ(ConcreteStrength(0, &note), 30.0);
    EXPECT_NE(note.find("C30/37"), std::string::npos);
    note.clear();
    EXPECT_DOUBLE_EQ(SteelStrength(0, &note), 500.0);
    EXPECT_DOUBLE_EQ(SteelStrength(450, &note), 450.0);
    EXPECT_TRUE(note.empty());
    EXPECT_DOUBLE_EQ(SteelStrength(3, &note), 500.0);
    EXPECT_NE(note.find("B500"), std::string::npos);
}

} // namespace
} // namespace femplt::results
