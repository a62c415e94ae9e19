/*
 * Checks how CountLagerbedValues turns the three spring codes (Z, Rot1, Rot2) of columns and walls
 * into spring values. Code 1 computes E·A/L or 3·E·I/L from the section, code 0 gives -1 (rigid),
 * code 3 gives 0 (free) and code 2 keeps the user's value. Sizes and heights are entered in
 * millimetres and compared with formulas in metres, so 300 mm enters as 0.3 and a 2850 mm height
 * as L = 2.85.
 */
#include "elements/Stuetze.h"
#include "elements/Wand.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double E = 30000.0 * 1000.0; // kN/m2 for EModul 30000 MN/m2

// Builds a column with shape code 0 rectangle, 1 circle, 2 hollow rectangle or 3 hollow circle, as
// the cases below use them. It has E 30000 MN/m2, height 2850 mm and all three codes set to 1, so
// each spring is computed from the section.
Tarsel_FemPlatte_KTA_Stuetze Column(int shape, double b, double h, double bi, double hi) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Shape = shape;
    column.B = b;
    column.H = h;
    column.Bi = bi;
    column.Hi = hi;
    column.EModul = 30000.0;
    column.SupportHeight = 2850.0;
    column.LagerbedZ = 1;
    column.LagerbedRot1 = 1;
    column.LagerbedRot2 = 1;
    return column;
}

// For the hollow rectangle, outer 0.3 × 0.4 m minus inner 0.1 × 0.2 m gives area 0.12 - 0.02 =
// 0.10 m². inertia1 = (0.4³·0.3 - 0.2³·0.1)/12 cubes H, while inertia2 cubes B.
TEST(ColumnSprings, ComputedFromTheSectionOfEachShape) {
    const double L = 2.85;
    const struct {
        const char* name;
        Tarsel_FemPlatte_KTA_Stuetze column;
        double area, inertia1, inertia2;
    } cases[] = {
        {"rectangle", Column(0, 300, 400, 0, 0), 0.4 * 0.3, 0.4 * 0.4 * 0.4 * 0.3 / 12,
         0.3 * 0.3 * 0.3 * 0.4 / 12},
        {"circle", Column(1, 0, 400, 0, 0), pi * 0.16 / 4, pi * 0.0256 / 64, pi * 0.0256 / 64},
        {"hollow rectangle", Column(2, 300, 400, 100, 200), 0.12 - 0.02,
         (0.064 * 0.3 - 0.008 * 0.1) / 12, (0.027 * 0.4 - 0.001 * 0.2) / 12},
        {"hollow circle", Column(3, 0, 400, 0, 200), pi * 0.16 / 4 - pi * 0.04 / 4,
         pi * 0.0256 / 64 - pi * 0.0016 / 64, pi * 0.0256 / 64 - pi * 0.0016 / 64},
    };
    // Each case is taken by value because CountLagerbedValues writes into the column, and the
    // const table cannot be changed.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        c.column.CountLagerbedValues();
        EXPECT_NEAR(c.column.FederZ, E * c.area / L, 1e-6);
        EXPECT_NEAR(c.column.FederRot1, 3 * E * c.inertia1 / L, 1e-6);
        EXPECT_NEAR(c.column.FederRot2, 3 * E * c.inertia2 / L, 1e-6);
    }
}

TEST(ColumnSprings, WorkedValues) {
    Tarsel_FemPlatte_KTA_Stuetze square = Column(0, 300, 300, 0, 0);
    square.CountLagerbedValues();
    // A 0.3 × 0.3 m square gives 3e7 · 0.09 / 2.85 = 947368.42.
    EXPECT_NEAR(square.FederZ, 947368.42, 0.01);

    Tarsel_FemPlatte_KTA_Stuetze round = Column(1, 0, 400, 0, 0);
    round.CountLagerbedValues();
    EXPECT_NEAR(round.FederRot1, 3 * E * (pi * 0.0256 / 64) / 2.85, 1e-9);
}

using Triple = std::array<double, 3>; // Z, Rot1, Rot2

// Sets the codes and user values of the three springs, runs the computation
// twice (it must be a pure recomputation) and compares the spring values.
template <typename Support>
void ExpectSprings(Support support, std::array<int, 3> codes, Triple values, Triple expected) {
    support.LagerbedZ = codes[0];
    support.LagerbedRot1 = codes[1];
    support.LagerbedRot2 = codes[2];
    support.FederZ = values[0];
    support.FederRot1 = values[1];
    support.FederRot2 = values[2];
    // On the second run the inputs are the first run's results, so a code-2 value of -50 that
    // became -1 must still give -1.
    for (const char* run : {"first run", "second run"}) {
        support.CountLagerbedValues();
        EXPECT_EQ((Triple{support.FederZ, support.FederRot1, support.FederRot2}), expected) << run;
    }
}

// With shape 4 no code takes effect, so code 0 keeps 10 and code 3 keeps 20, while -3 under code 1
// still becomes -1.
TEST(ColumnSprings, CodesWithoutAComputedValue) {
    const struct {
        const char* name;
        int shape;
        std::array<int, 3> codes;
        Triple values, expected;
    } cases[] = {
        {"rigid, given and free", 0, {0, 2, 3}, {123.0, 456.0, 789.0}, {-1.0, 456.0, 0.0}},
        // 7 has no rule: the value is kept, then the negative rule applies.
        {"negative values become rigid", 0, {2, 7, 2}, {-50.0, -0.5, 0.0}, {-1.0, -1.0, 0.0}},
        {"unknown shape applies no code but still the rigid rule",
         4,
         {0, 1, 3},
         {10.0, -3.0, 20.0},
         {10.0, -1.0, 20.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSprings(Column(c.shape, 300, 300, 0, 0), c.codes, c.values, c.expected);
    }
}

// A height of 0 would make E·A/L infinite, and the test expects -1 instead; with E also 0, 3·E·I/L
// is 0/0 and is expected to give -1 as well.
TEST(ColumnSprings, ZeroLengthIsRigidInsteadOfInfinite) {
    Tarsel_FemPlatte_KTA_Stuetze column = Column(0, 300, 300, 0, 0);
    column.SupportHeight = 0.0;
    column.CountLagerbedValues();
    EXPECT_EQ(column.FederZ, -1.0);
    column.EModul = 0.0; // 0/0 as well
    column.CountLagerbedValues();
    EXPECT_EQ(column.FederRot1, -1.0);
}

Tarsel_FemPlatte_KTA_Wand Wall() {
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.WallThickness = 200.0;
    wall.SupportHeight = 2850.0;
    wall.EModul = 30000.0;
    wall.LagerbedZ = 1;
    wall.LagerbedRot1 = 1;
    wall.LagerbedRot2 = 1;
    wall.FederRot2 = 77.0;
    return wall;
}

// Per metre of wall the area is 1 × 0.2 m² and the inertia 1 × 0.2³/12 m⁴. So FederRot1 = 3 · 3e7
// · 0.000667 / 2.85 = 60000 / 2.85 = 21052.63, and FederRot2, preset to 77 in Wall(), is left as
// it is under code 1.
TEST(WallSprings, WorkedValuesPerMetreOfWall) {
    Tarsel_FemPlatte_KTA_Wand wall = Wall();
    wall.CountLagerbedValues();
    EXPECT_NEAR(wall.FederZ, E * 0.2 / 2.85, 1e-6);
    EXPECT_NEAR(wall.FederRot1, 21052.63, 0.01);
    // The third spring has no computed form.
    EXPECT_EQ(wall.FederRot2, 77.0);
}

TEST(WallSprings, CodesRigidGivenFreeAndNegative) {
    const struct {
        const char* name;
        std::array<int, 3> codes;
        double value;
        double expected;
    } cases[] = {
        {"rigid", {0, 0, 0}, 5.0, -1.0},
        {"given", {2, 2, 2}, 5.0, 5.0},
        {"given negative", {2, 2, 2}, -5.0, -1.0},
        {"free", {3, 3, 3}, 5.0, 0.0},
        // Code 1 on the third spring, which has no computed form, keeps the
        // negative user value, and that counts as rigid.
        {"given negative, third spring code 1", {2, 2, 1}, -5.0, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSprings(Wall(), c.codes, {c.value, c.value, c.value},
                      {c.expected, c.expected, c.expected});
    }
}

} // namespace
