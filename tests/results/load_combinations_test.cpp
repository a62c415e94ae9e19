// Envelopes of EN 1990 combinations, checked against sums done by hand.
#include "results/LoadCombinations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace femplt::results {
namespace {

using ::testing::HasSubstr;

// One node, one triangle and one wall: enough to hold one value of each family.
struct CaseValues {
    // Combine looks cases up by this number; a combination entry naming a number no case has makes
    // it throw, as the rejection test checks.
    int number;
    // w goes to the single node's displacement, the three moments to both the element centre and
    // corner 1, and fz to the wall reaction and its only node.
    double w, mx, my, mxy, fz;
};

// Every result family holds exactly one entry, so each Pick reads one number whose envelope can be
// summed by hand.
kta::ResultLoadCase MakeCase(const CaseValues& v) {
    kta::ResultLoadCase c;
    c.number = v.number;
    c.name = "LF" + std::to_string(v.number);
    c.displacements = {{v.w, 0.0, 0.0}};
    c.centres = {{v.mx, v.my, v.mxy, 0.0, 0.0}};
    // One value-initialised corner set; only slot 1 receives the moments, and every corner Pick
    // reads that slot.
    c.corners = {{}};
    c.corners[0][1] = {v.mx, v.my, v.mxy, 0.0, 0.0};
    kta::ResultReaction wall{"WALL", 1, v.fz, 0.0, 0.0, {}};
    // The node's line force is fz / 100, so its envelope is the reaction's divided by 100: 195 and
    // 85 become 1.95 and 0.85.
    wall.nodes.push_back({0, 0.0, 0.0, v.fz, 0.0, 0.0, 100.0, v.fz / 100.0});
    c.reactions = {wall};
    return c;
}

kta::SlabResults ThreeCases() {
    kta::SlabResults results;
    results.nodes = {{0.0, 0.0}};
    // One element whose node indices all point at node 0, matching the one-node lists that
    // MakeCase builds.
    results.elements = {{3, {0, 0, 0, 0}}};
    // Cases 1, 2, 3 appear in the same order as in Combination, which the arrangement check relies
    // on.
    results.cases = {MakeCase({1, 0.5, 10.0, -4.0, 0.0, 100.0}),   // G
                     MakeCase({2, 0.2, 6.0, -2.0, 4.0, 40.0}),     // Q1, psi 0.7/0.5/0.3
                     MakeCase({3, -0.1, -3.0, 5.0, 10.0, -10.0})}; // Q2, psi 0.6/0.2/0
    return results;
}

// Gammas are left unset; the hand sums in the envelope test assume they act as 1.35 and 1.0 for G
// and 1.5 for Q.
LoadCombination Combination(CombinationKind kind) {
    return {"C",
            kind,
            {{1, ActionRole::Permanent},
             {2, ActionRole::Variable, 0.7, 0.5, 0.3},
             {3, ActionRole::Variable, 0.6, 0.2, 0.0}}};
}

using Pick = std::function<double(const kta::ResultLoadCase&)>;

// A variable case adds to a side only when it pushes that side, and G takes gamma sup or inf by
// sign. Characteristic mx, for one: max 10 + 6 = 16 with Q1 leading and Q2 left out, min 10 - 3 =
// 7.
TEST(CombineTest, EnvelopesMatchHandSums) {
    const Pick mx = [](const kta::ResultLoadCase& c) { return c.corners[0][1].mx; };
    const Pick my = [](const kta::ResultLoadCase& c) { return c.corners[0][1].my; };
    const Pick mxy = [](const kta::ResultLoadCase& c) { return c.corners[0][1].mxy; };
    const Pick w = [](const kta::ResultLoadCase& c) { return c.displacements[0].w; };
    const Pick fz = [](const kta::ResultLoadCase& c) { return c.reactions[0].fz; };
    const Pick line = [](const kta::ResultLoadCase& c) {
        return c.reactions[0].nodes[0].lineForce;
    };
    const Pick centre = [](const kta::ResultLoadCase& c) { return c.centres[0].mx; };
    // Quasi-permanent rows scale each variable case by psi2 with no gamma: mx max 10 + 0.3*6 =
    // 11.8, my min -4 + 0.3*(-2) = -4.6, w max 0.5 + 0.3*0.2 = 0.56; Q2's psi2 of 0 adds nothing
    // to either side.
    struct Row {
        const char* name;
        CombinationKind kind;
        Pick value;
        double max, min; // by hand, gamma_G 1.35/1.0, gamma_Q 1.5
    } const rows[] = {
        // max: 1.35*10 + 1.5*6 (Q1 leads; Q2 favourable, left out); min: 1.0*10 + 1.5*(-3)
        {"uls mx", CombinationKind::Uls, mx, 22.5, 5.5},
        {"uls mx at the centre", CombinationKind::Uls, centre, 22.5, 5.5},
        // max: 1.0*(-4) + 1.5*5; min: 1.35*(-4) + 1.5*(-2)
        {"uls my", CombinationKind::Uls, my, 3.5, -8.4},
        // both unfavourable: Q2 leads (1.5*10 + 1.5*0.7*4 = 19.2 > 1.5*4 + 1.5*0.6*10 = 15)
        {"uls mxy, leading action chosen", CombinationKind::Uls, mxy, 19.2, 0.0},
        // max: 1.35*0.5 + 1.5*0.2; min: 1.0*0.5 + 1.5*(-0.1)
        {"uls w", CombinationKind::Uls, w, 0.975, 0.35},
        // max: 1.35*100 + 1.5*40; min: 100 - 1.5*10
        {"uls reaction", CombinationKind::Uls, fz, 195.0, 85.0},
        {"uls line force of a reaction node", CombinationKind::Uls, line, 1.95, 0.85},
        {"characteristic mx", CombinationKind::Characteristic, mx, 16.0, 7.0},
        // Q2 leads: 10 + 0.7*4 = 12.8 > Q1 leading: 4 + 0.6*10 = 10
        {"characteristic mxy", CombinationKind::Characteristic, mxy, 12.8, 0.0},
        // max: 10 + psi1 0.5*6; min: 10 + psi1 0.2*(-3)
        {"frequent mx", CombinationKind::Frequent, mx, 13.0, 9.4},
        // Q2 leads: 0.2*10 + psi2 0.3*4 = 3.2 > 0.5*4 + 0*10 = 2
        {"frequent mxy", CombinationKind::Frequent, mxy, 3.2, 0.0},
        {"quasi-permanent mx", CombinationKind::QuasiPermanent, mx, 11.8, 10.0},
        {"quasi-permanent my", CombinationKind::QuasiPermanent, my, -4.0, -4.6},
        {"quasi-permanent w", CombinationKind::QuasiPermanent, w, 0.56, 0.5},
    };
    const kta::SlabResults results = ThreeCases();
    for (const Row& row : rows) {
        const CombinationEnvelope envelope = Combine(results, Combination(row.kind));
        // The 1e-12 tolerance means the envelopes must equal these sums up to floating-point
        // rounding.
        EXPECT_NEAR(row.value(envelope.max), row.max, 1e-12) << row.name;
        EXPECT_NEAR(row.value(envelope.min), row.min, 1e-12) << row.name;
        // The envelope case carries the combination's name, not that of a load case.
        EXPECT_EQ(envelope.max.name, "C");
    }
}

TEST(CombineTest, GivenGammasAreUsedAndSlsIgnoresThem) {
    LoadCombination uls = Combination(CombinationKind::Uls);
    uls.gammaGSup = 1.2;
    uls.gammaGInf = 0.9;
    uls.gammaQ = 1.3;
    const kta::SlabResults results = ThreeCases();
    const CombinationEnvelope envelope = Combine(results, uls);
    // 1.2*10 + 1.3*6 and 0.9*10 + 1.3*(-3), by hand
    EXPECT_NEAR(envelope.max.corners[0][1].mx, 19.8, 1e-12);
    EXPECT_NEAR(envelope.min.corners[0][1].mx, 5.1, 1e-12);
    // A quasi-permanent copy keeps the altered gammas yet still gives 10 + 0.3*6 = 11.8, the same
    // as with the defaults, so this kind does not read them.
    LoadCombination qp = uls;
    qp.kind = CombinationKind::QuasiPermanent;
    EXPECT_NEAR(Combine(results, qp).max.corners[0][1].mx, 11.8, 1e-12);
}

// The per-value envelope and the enumerated arrangements are two ways to the same
// extremes when there is one permanent case: they must agree on every value.
TEST(CombineTest, EnvelopeIsTheExtremeOverTheArrangements) {
    kta::SlabResults results = ThreeCases();
    // A fourth variable case, numbered 4 in both the results and the combination, so index order
    // still pairs factors with cases.
    results.cases.push_back(MakeCase({4, 0.3, -7.0, 1.0, -6.0, 25.0}));
    LoadCombination combination = Combination(CombinationKind::Uls);
    combination.cases.push_back({4, ActionRole::Variable, 0.5, 0.2, 0.0});
    for (const CombinationKind kind :
         {CombinationKind::Uls, CombinationKind::Characteristic, CombinationKind::Frequent,
          CombinationKind::QuasiPermanent}) {
        combination.kind = kind;
        const CombinationEnvelope envelope = Combine(results, combination);
        // Each arrangement holds one factor per combination case with gamma and psi already
        // applied; summing factor times value and taking the extremes must reproduce the envelope.
        const Arrangements arrangements = LoadArrangements(combination);
        ASSERT_TRUE(arrangements.enumerated);
        const Pick picks[] = {
            [](const kta::ResultLoadCase& c) { return c.corners[0][1].mx; },
            [](const kta::ResultLoadCase& c) { return c.corners[0][1].my; },
            [](const kta::ResultLoadCase& c) { return c.corners[0][1].mxy; },
            [](const kta::ResultLoadCase& c) { return c.reactions[0].fz; },
        };
        for (const Pick& pick : picks) {
            // Start beyond any real sum so the first arrangement sets both extremes.
            double high = -1e300, low = 1e300;
            for (const Arrangement& factors : arrangements.factors) {
                double sum = 0.0;
                // factors[c] belongs to the c-th combination case and is multiplied with
                // results.cases[c]; this holds only because both lists share one order.
                for (std::size_t c = 0; c < factors.size(); ++c) {
                    sum += factors[c] * pick(results.cases[c]);
                }
                high = std::max(high, sum);
                low = std::min(low, sum);
            }
            EXPECT_NEAR(pick(envelope.max), high, 1e-12) << CombinationKindName(kind);
            EXPECT_NEAR(pick(envelope.min), low, 1e-12) << CombinationKindName(kind);
        }
    }
}

// For ULS, two G factors multiply every subset of variable cases, each non-empty subset once per
// choice of leader: n cases give 2 (1 + n 2^(n-1)), so 1 case gives 4, 2 give 10, 8 give 2050.
TEST(LoadArrangementsTest, CountsEachCaseOnOrOffWithEveryLeader) {
    // One variable: gamma_G sup or inf, Q off or on -> 4.
    LoadCombination one{"U",
                        CombinationKind::Uls,
                        {{1, ActionRole::Permanent}, {2, ActionRole::Variable, 0.7, 0.5, 0.3}}};
    EXPECT_EQ(LoadArrangements(one).factors.size(), 4u);
    // Two: per gamma 1 (none) + 1 + 1 + 2 (both, either leading) = 5 -> 10.
    LoadCombination two = Combination(CombinationKind::Uls);
    EXPECT_EQ(LoadArrangements(two).factors.size(), 10u);
    // Quasi-permanent: G alone and G + 0.3 Q1 (Q2 has psi2 = 0) -> 2.
    two.kind = CombinationKind::QuasiPermanent;
    // Quasi-permanent arrangements vary no gamma and drop cases whose psi2 is zero, leaving G
    // alone and G with Q1; the factor vector still has one slot per combination case, so Q2 shows
    // as 0.0.
    const Arrangements qp = LoadArrangements(two);
    ASSERT_EQ(qp.factors.size(), 2u);
    EXPECT_EQ(qp.factors[1], (Arrangement{1.0, 0.3, 0.0}));
    // Beyond eight variable cases the design falls back to the envelope bound.
    LoadCombination many{"M", CombinationKind::Uls, {{1, ActionRole::Permanent}}};
    // One case more than kMostEnumeratedVariables stops enumeration; after pop_back exactly the
    // limit remains and is still enumerated, and the expected count shows that limit is 8.
    for (int i = 0; i < kMostEnumeratedVariables + 1; ++i) {
        many.cases.push_back({i + 2, ActionRole::Variable, 0.7, 0.5, 0.3});
    }
    EXPECT_FALSE(LoadArrangements(many).enumerated);
    many.cases.pop_back();
    const Arrangements eight = LoadArrangements(many);
    EXPECT_TRUE(eight.enumerated);
    EXPECT_EQ(eight.factors.size(), 2u * (1u + 8u * 128u)); // 2 (1 + n 2^(n-1))
}

// DefaultCombinations takes (load case, category) pairs and builds ULS, characteristic and
// quasi-permanent combinations; categories 0 and 99 are left out, and the rest keep their input
// order with the role and psi values the expected table lists.
TEST(DefaultCombinationsTest, FollowTheCategories) {
    const std::vector<LoadCombination> defaults =
        DefaultCombinations({{1, 1}, {2, 3}, {3, 99}, {4, 4}, {5, 0}, {6, 5}, {7, 2}});
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0].name, "ULS");
    EXPECT_EQ(defaults[0].kind, CombinationKind::Uls);
    EXPECT_EQ(defaults[1].name, "SLS characteristic");
    EXPECT_EQ(defaults[2].name, "SLS quasi-permanent");
    EXPECT_EQ(defaults[2].kind, CombinationKind::QuasiPermanent);
    const std::vector<CombinationCase>& cases = defaults[0].cases;
    ASSERT_EQ(cases.size(), 5u); // 99 and 0 take part in none
    struct Expected {
        int loadCase;
        ActionRole role;
        double psi0, psi1, psi2;
    } const expected[] = {{1, ActionRole::Permanent, 1, 1, 1},
                          {2, ActionRole::Variable, 0.7, 0.5, 0.3},
                          {4, ActionRole::Variable, 0.5, 0.2, 0.0},
                          {6, ActionRole::Variable, 0.6, 0.2, 0.0},
                          {7, ActionRole::Variable, 0.7, 0.5, 0.3}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].loadCase, expected[i].loadCase);
        EXPECT_EQ(cases[i].role, expected[i].role) << i;
        EXPECT_DOUBLE_EQ(cases[i].psi0, expected[i].psi0) << i;
        EXPECT_DOUBLE_EQ(cases[i].psi1, expected[i].psi1) << i;
        EXPECT_DOUBLE_EQ(cases[i].psi2, expected[i].psi2) << i;
    }
    EXPECT_DOUBLE_EQ(defaults[0].gammaGSup, 1.35);
    EXPECT_DOUBLE_EQ(defaults[0].gammaGInf, 1.0);
    EXPECT_DOUBLE_EQ(defaults[0].gammaQ, 1.5);
    // When no pair maps to a role, no combination is built at all rather than three empty ones.
    EXPECT_TRUE(DefaultCombinations({{1, 99}, {2, 0}}).empty());
}

// An unknown case number fails with the combination's name in quotes and the missing number; once
// it is removed, a case whose reactions were cleared also makes Combine throw.
TEST(CombineTest, RejectsMissingCasesAndOtherShapes) {
    kta::SlabResults results = ThreeCases();
    LoadCombination combination = Combination(CombinationKind::Uls);
    combination.name = "ULS office";
    combination.cases.push_back({9, ActionRole::Variable, 0.7, 0.5, 0.3});
    try {
        Combine(results, combination);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"ULS office\""));
        EXPECT_THAT(e.what(), HasSubstr("load case 9 has no results"));
    }
    combination.cases.pop_back();
    results.cases[2].reactions.clear();
    EXPECT_THROW(Combine(results, combination), std::invalid_argument);
}

// Each kind's name parses back to that kind; "ULS", the default combination's name, is not a kind
// name, so parsing it yields no value.
TEST(CombinationKindTest, NamesRoundTrip) {
    for (const CombinationKind kind :
         {CombinationKind::Uls, CombinationKind::Characteristic, CombinationKind::Frequent,
          CombinationKind::QuasiPermanent}) {
        EXPECT_EQ(CombinationKindNamed(CombinationKindName(kind)), kind);
    }
    EXPECT_FALSE(CombinationKindNamed("ULS").has_value());
}

} // namespace
} // namespace femplt::results
