// Required reinforcement over a small mesh: one quad, moments the same at every corner,
// so that each corner's result is the hand value of the section it sits in.
#include "results/ReinforcementDesign.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace femplt::results {
namespace {

constexpr double kSteelTolerance = 1e-4; // cm²/m, the hand values' rounding

kta::ResultLoadCase UniformCase(int number, double mx, double my, double mxy) {
    kta::ResultLoadCase c;
    c.number = number;
    c.name = "LF" + std::to_string(number);
    c.displacements.resize(4);
    c.centres = {{mx, my, mxy, 0.0, 0.0}};
    c.corners.resize(1);
    for (kta::ResultForces& f : c.corners[0]) {
        f = {mx, my, mxy, 0.0, 0.0};
    }
    return c;
}

kta::SlabResults OneQuad(std::vector<kta::ResultLoadCase> cases) {
    kta::SlabResults results;
    results.nodes = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    results.elements = {{4, {0, 1, 2, 3}}};
    results.cases = std::move(cases);
    return results;
}

TEST(ReinforcementDesignTest, OneCaseAtTheDefaultSection) {
    // h = 200, axis 35: d = 165 for the x layer, 155 for the y layer.
    // mx = 30 alone: bottom x As = 4.3269 (docs/results.md), nothing else.
    const kta::SlabResults results = OneQuad({UniformCase(1, 30, 0, 0)});
    const ReinforcementDesign design =
        DesignReinforcement(results, 1, std::vector<SectionInput>(4));
    for (const SteelAreas& node : design.nodes) {
        EXPECT_NEAR(node.bottomX, 4.3269, kSteelTolerance);
        EXPECT_NEAR(node.bottomY, 0.0, kSteelTolerance);
        EXPECT_NEAR(node.topX, 0.0, kSteelTolerance);
        EXPECT_NEAR(node.topY, 0.0, kSteelTolerance);
    }
    EXPECT_TRUE(design.OverloadedNodes().empty());
    const MeshField field = SteelField(design, SteelLayer::BottomX);
    EXPECT_EQ(field.quantity, "as-bottom-x");
    EXPECT_EQ(field.unit, "cm²/m");
    EXPECT_NEAR(field.corners[0][2], 4.3269, kSteelTolerance);
}

TEST(ReinforcementDesignTest, TurnedReinforcementAndOwnDepths) {
    // At 90° the x layer runs along the plan's y axis: mx = 30 goes to the y layer,
    // the inner one (d = 155): As = 4.6283 by the same steps as the hand example.
    const kta::SlabResults results = OneQuad({UniformCase(1, 30, 0, 0)});
    std::vector<SectionInput> sections(4);
    sections[2].angle = 90.0;
    sections[3].thickness = 210.0; // d = 175 at node 4
    const ReinforcementDesign design = DesignReinforcement(results, 1, sections);
    EXPECT_NEAR(design.nodes[2].bottomX, 0.0, kSteelTolerance);
    EXPECT_NEAR(design.nodes[2].bottomY, 4.6283, kSteelTolerance);
    EXPECT_NEAR(design.nodes[0].bottomX, 4.3269, kSteelTolerance);
    EXPECT_LT(design.nodes[3].bottomX, design.nodes[0].bottomX);
    // At 45° pure mx = 30 needs 30 kNm/m in both bottom layers (Wood-Armer, turned).
    sections[2].angle = 45.0;
    const ReinforcementDesign turned = DesignReinforcement(results, 1, sections);
    EXPECT_NEAR(turned.moments[0][2].bottomX, 30.0, 1e-9);
    EXPECT_NEAR(turned.moments[0][2].bottomY, 30.0, 1e-9);
    EXPECT_NEAR(turned.nodes[2].bottomY, 4.6283, kSteelTolerance);
}

TEST(ReinforcementDesignTest, CombinationDesignsTheWorstArrangement) {
    // G: mx = 10, Q: mx = -12 (psi0 0.7). Bottom x: 1.35 * 10 = 13.5 (Q absent);
    // top x: 1.0 * 10 - 1.5 * 12 = -8 -> 8 kNm/m.
    const kta::SlabResults results = OneQuad({UniformCase(1, 10, 0, 0), UniformCase(2, -12, 0, 0)});
    const LoadCombination uls{
        "ULS",
        CombinationKind::Uls,
        {{1, ActionRole::Permanent}, {2, ActionRole::Variable, 0.7, 0.5, 0.3}}};
    const ReinforcementDesign design =
        DesignReinforcement(results, uls, std::vector<SectionInput>(4));
    EXPECT_TRUE(design.enumerated);
    EXPECT_EQ(design.arrangements, 4u);
    EXPECT_NEAR(design.moments[0][0].bottomX, 13.5, 1e-9);
    EXPECT_NEAR(design.moments[0][0].topX, 8.0, 1e-9);
    EXPECT_EQ(design.title, "Combination ULS");
}

TEST(ReinforcementDesignTest, ManyVariableCasesUseTheEnvelopeBound) {
    // Nine equal cases mx = 1, mxy = 0.5 (psi0 0.7): mx max = 1.5 (1 + 8 * 0.7) = 9.9,
    // |mxy| max = 0.5 * 9.9 = 4.95, bound bottom x = 9.9 + 4.95.
    std::vector<kta::ResultLoadCase> cases;
    LoadCombination uls{"ULS", CombinationKind::Uls, {}};
    for (int i = 1; i <= 9; ++i) {
        cases.push_back(UniformCase(i, 1.0, 0.0, 0.5));
        uls.cases.push_back({i, ActionRole::Variable, 0.7, 0.5, 0.3});
    }
    const ReinforcementDesign design =
        DesignReinforcement(OneQuad(cases), uls, std::vector<SectionInput>(4));
    EXPECT_FALSE(design.enumerated);
    EXPECT_NEAR(design.moments[0][1].bottomX, 14.85, 1e-9);
    EXPECT_NEAR(design.moments[0][1].bottomY, 4.95, 1e-9);
}

TEST(ReinforcementDesignTest, OverloadedSectionsAreFlagged) {
    // mu_lim gives 136.6 kNm/m at d = 165 (docs/results.md); 150 is beyond it.
    const kta::SlabResults results = OneQuad({UniformCase(1, 150, 0, 0)});
    const ReinforcementDesign design =
        DesignReinforcement(results, 1, std::vector<SectionInput>(4));
    EXPECT_EQ(design.OverloadedNodes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(design.nodeOverloaded[0], static_cast<unsigned>(kBottomX));
    EXPECT_NEAR(design.nodes[0].bottomX, 23.2254, kSteelTolerance);
}

TEST(ReinforcementDesignTest, RejectsWrongInputs) {
    const kta::SlabResults results = OneQuad({UniformCase(1, 30, 0, 0)});
    EXPECT_THROW(DesignReinforcement(results, 1, std::vector<SectionInput>(3)),
                 std::invalid_argument);
    EXPECT_THROW(DesignReinforcement(results, 7, std::vector<SectionInput>(4)),
                 std::invalid_argument);
    std::vector<SectionInput> thin(4);
    thin[1].thickness = 40.0; // 40 - 35 - 10 < 0 for the inner layer
    try {
        DesignReinforcement(results, 1, thin);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("node 2"));
    }
}

TEST(PickSectionTest, LastRegionHoldingThePointWins) {
    SectionRegions regions;
    regions.slab.thickness = 250.0;
    const std::vector<kta::PlanPoint> left{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<kta::PlanPoint> right{{50, 0}, {200, 0}, {200, 100}, {50, 100}};
    regions.thicknesses = {{left, 300.0}, {right, 400.0}};
    regions.spanDirections = {{right, 30.0}};
    regions.reinforcement = {{left, 45.0, 0.0}};
    struct Row {
        const char* name;
        double x, y;
        double thickness, angle, bottomAxis, topAxis;
    } const rows[] = {
        {"outside every region", 300, 50, 250, 0, 35, 35},
        {"left only", 20, 50, 300, 0, 45, 35}, // ReinDist2 0 keeps the default
        {"both: the later wins", 70, 50, 400, 30, 45, 35},
        {"on the right region's edge", 50, 50, 400, 30, 45, 35},
        {"on the left region's outer edge", 0, 50, 300, 0, 45, 35},
        {"right only", 150, 50, 400, 30, 35, 35},
    };
    for (const Row& row : rows) {
        const SectionInput s = PickSection(regions, row.x, row.y);
        EXPECT_DOUBLE_EQ(s.thickness, row.thickness) << row.name;
        EXPECT_DOUBLE_EQ(s.angle, row.angle) << row.name;
        EXPECT_DOUBLE_EQ(s.bottomAxis, row.bottomAxis) << row.name;
        EXPECT_DOUBLE_EQ(s.topAxis, row.topAxis) << row.name;
    }
    const EffectiveDepths d = DepthsOf(PickSection(regions, 20, 50));
    EXPECT_DOUBLE_EQ(d.bottomX, 255.0); // 300 - 45
    EXPECT_DOUBLE_EQ(d.bottomY, 245.0); // one 10 mm bar further in
    EXPECT_DOUBLE_EQ(d.topX, 265.0);
    EXPECT_DOUBLE_EQ(d.topY, 255.0);
}

} // namespace
} // namespace femplt::results
