// The extremes a summary prints: the right side of an envelope, the shown units, the
// place where each occurs.
#include "results/ResultExtremes.h"
#include "results/ResultFields.h"

#include <gtest/gtest.h>

namespace femplt::results {
namespace {

// A quad (nodes 0 1 2 3) and a triangle (1 4 2) over 0..200 x 0..100 cm.
kta::SlabResults TwoElements() {
    kta::SlabResults results;
    results.theory = "THIN";
    results.nodes = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 50}};
    results.elements = {{4, {0, 1, 2, 3}}, {3, {1, 4, 2, 0}}};
    kta::ResultLoadCase loadCase;
    loadCase.number = 1;
    loadCase.displacements = {{0.0}, {0.1}, {0.25}, {0.0}, {-0.05}};
    loadCase.corners.resize(2);
    loadCase.corners[0][2].mx = 12.5; // at node 2
    loadCase.corners[1][1].mx = -3.0; // at node 4
    loadCase.corners[1][0].vx = 0.4;  // at node 1, kN/cm
    results.cases.push_back(loadCase);
    return results;
}

const Extreme& Find(const std::vector<Extreme>& extremes, std::string_view name, bool maximum) {
    for (const Extreme& extreme : extremes) {
        if (extreme.quantity->name == name && extreme.maximum == maximum) {
            return extreme;
        }
    }
    throw std::runtime_error("no extreme");
}

TEST(ResultExtremesTest, ALoadCaseGivesValuesInShownUnitsWhereTheyOccur) {
    const kta::SlabResults results = TwoElements();
    const std::vector<Extreme> extremes =
        ExtremesOf(results, CaseRange(results.cases[0], "load case 1"));

    // w: 0.25 cm = 2.5 mm at node 2 (1000, 1000 mm); the least -0.5 mm at node 4.
    EXPECT_DOUBLE_EQ(Find(extremes, "w", true).value, 2.5);
    EXPECT_DOUBLE_EQ(Find(extremes, "w", true).x, 1000.0);
    EXPECT_DOUBLE_EQ(Find(extremes, "w", true).y, 1000.0);
    EXPECT_DOUBLE_EQ(Find(extremes, "w", false).value, -0.5);
    EXPECT_DOUBLE_EQ(Find(extremes, "w", false).x, 2000.0);
    // mx: kNcm/cm is kNm/m; vx: 0.4 kN/cm is 40 kN/m.
    EXPECT_DOUBLE_EQ(Find(extremes, "mx", true).value, 12.5);
    EXPECT_EQ(Find(extremes, "mx", true).node, 2);
    EXPECT_DOUBLE_EQ(Find(extremes, "mx", false).value, -3.0);
    EXPECT_EQ(Find(extremes, "mx", false).element, 1);
    EXPECT_DOUBLE_EQ(Find(extremes, "vx", true).value, 40.0);
    EXPECT_EQ(Find(extremes, "vx", true).node, 1);
}

TEST(ResultExtremesTest, AnEnvelopeTakesItsMaximaAboveAndItsMinimaBelow) {
    const kta::SlabResults results = TwoElements();
    kta::ResultLoadCase lower = results.cases[0];
    lower.displacements[3].w = -0.2; // node 3 lifts in some arrangement
    lower.corners[0][0].mx = -20.0;  // node 0 hogs
    kta::ResultLoadCase upper = results.cases[0];
    upper.corners[0][2].mx = 30.0;

    const std::vector<Extreme> extremes =
        ExtremesOf(results, EnvelopeRange(upper, lower, "combination"));

    EXPECT_DOUBLE_EQ(Find(extremes, "mx", true).value, 30.0);
    EXPECT_DOUBLE_EQ(Find(extremes, "mx", false).value, -20.0);
    EXPECT_EQ(Find(extremes, "mx", false).node, 0);
    EXPECT_DOUBLE_EQ(Find(extremes, "w", false).value, -2.0);
    EXPECT_EQ(Find(extremes, "w", false).node, 3);
}

TEST(ResultExtremesTest, AFieldCarriesNodeValuesToEveryCornerInShownUnits) {
    const kta::SlabResults results = TwoElements();
    const ResultRange range = CaseRange(results.cases[0], "load case 1");

    const MeshField w = FieldOf(results, range.upper, *FindQuantity("w"), "t");
    const MeshField vx = FieldOf(results, range.upper, *FindQuantity("vx"), "t");

    ASSERT_EQ(w.corners.size(), 2u);
    EXPECT_DOUBLE_EQ(w.corners[0][2], 2.5);  // node 2 in mm
    EXPECT_DOUBLE_EQ(w.corners[1][1], -0.5); // node 4
    EXPECT_EQ(w.unit, "mm");
    EXPECT_DOUBLE_EQ(vx.corners[1][0], 40.0);
    EXPECT_EQ(vx.unit, "kN/m");
    EXPECT_EQ(FindQuantity("as-bottom-x"), nullptr);
}

} // namespace
} // namespace femplt::results
