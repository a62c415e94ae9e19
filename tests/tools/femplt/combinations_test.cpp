// Load combinations in scenes and in the drawing's FemSettings group.
#include "femplt/CommandErrors.h"
#include "femplt/FemSettingsStore.h"
#include "femplt/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace femplt::test {
namespace {

using results::ActionRole;
using results::CombinationKind;
using ::testing::HasSubstr;

// kLoadCases is a JSON fragment without its braces: load cases 1 and 2 (categories 1 and 3) and
// one 6 m by 4 m slab. SceneWith splices a "combinations" value after it, so every combination
// below may refer only to cases 1 and 2; case 7, for example, is unknown.
const std::string kLoadCases = R"("loadCases": [{"number": 1, "name": "G", "category": 1},
    {"number": 2, "name": "Q", "category": 3}],
  "elements": [{"kind": "slab", "Name": "A",
                "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]}])";

// Appends the argument verbatim as the value of "combinations" inside the braces. It need not be a
// list, which is how the NotAList case reaches the reader's type check.
std::string SceneWith(const std::string& combinations) {
    return "{" + kLoadCases + R"(, "combinations": )" + combinations + "}";
}

TEST(SceneCombinationsTest, ReadsEveryField) {
    // A uls combination with every gamma given, and a quasi-permanent one with none, so the second
    // shows what an SLS combination takes by default.
    const Scene scene = ReadSceneText(SceneWith(R"([
        {"name": "ULS Büro", "kind": "uls", "gammaGSup": 1.35, "gammaGInf": 1.0, "gammaQ": 1.5,
         "cases": [{"case": 1, "role": "permanent"},
                   {"case": 2, "role": "variable", "psi0": 0.7, "psi1": 0.5, "psi2": 0.3}]},
        {"name": "QP", "kind": "quasi-permanent",
         "cases": [{"case": 2, "role": "variable", "psi0": 0.7, "psi1": 0.5, "psi2": 0.3}]}])"),
                                      "scene.json");
    // ASSERT rather than EXPECT, because indexing [0] and [1] below would be out of range if fewer
    // combinations were read.
    ASSERT_EQ(scene.combinations.size(), 2u);
    const results::LoadCombination& uls = scene.combinations[0];
    EXPECT_EQ(uls.name, "ULS Büro");
    EXPECT_EQ(uls.kind, CombinationKind::Uls);
    ASSERT_EQ(uls.cases.size(), 2u);
    EXPECT_EQ(uls.cases[0].role, ActionRole::Permanent);
    EXPECT_EQ(uls.cases[1].loadCase, 2);
    EXPECT_DOUBLE_EQ(uls.cases[1].psi1, 0.5);
    EXPECT_EQ(scene.combinations[1].kind, CombinationKind::QuasiPermanent);
    EXPECT_DOUBLE_EQ(scene.combinations[1].gammaGSup, 1.35); // the default, unused in SLS
}

// Each Bad holds a scene that ReadSceneText must refuse. Every string in message must appear in
// the error text, which locates the fault by combination number, name and field path ("case 1:
// psi2" is the psi2 field of the first case).
TEST(SceneCombinationsTest, RejectsFaultsNamingTheCombinationAndField) {
    struct Bad {
        const char* name;
        std::string combinations;
        std::vector<std::string> message;
    } const cases[] = {
        {"UnknownLoadCase",
         R"([{"name": "ULS", "kind": "uls", "cases": [{"case": 7, "role": "permanent"}]}])",
         {"combination 1 \"ULS\"", "field \"case 1: case\"", "load case 7",
          "not among the scene's loadCases"}},
        {"UnknownKind",
         R"([{"name": "A", "kind": "ULS", "cases": [{"case": 1, "role": "permanent"}]}])",
         {"combination 1 \"A\"", "field \"kind\"", "\"quasi-permanent\"", "got \"ULS\""}},
        {"MissingName",
         R"([{"kind": "uls", "cases": [{"case": 1, "role": "permanent"}]}])",
         {"combination 1,", "field \"name\"", "is missing"}},
        {"NoCases",
         R"([{"name": "A", "kind": "uls", "cases": []}])",
         {"combination 1 \"A\"", "field \"cases\"", "one or more"}},
        {"UnknownRole",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 1, "role": "accidental"}]}])",
         {"field \"case 1: role\"", "\"permanent\" or \"variable\""}},
        {"VariableWithoutPsi",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 2, "role": "variable",
             "psi0": 0.7, "psi1": 0.5}]}])",
         {"field \"case 1: psi2\"", "is missing"}},
        {"PermanentWithPsi",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 1, "role": "permanent",
             "psi0": 0.7}]}])",
         {"field \"case 1: psi0\"", "variable action only"}},
        {"PsiOutOfRange",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 2, "role": "variable",
             "psi0": 1.2, "psi1": 0.5, "psi2": 0.3}]}])",
         {"field \"case 1: psi0\"", "from 0 to 1", "1.2"}},
        {"PsiOutOfOrder",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 2, "role": "variable",
             "psi0": 0.3, "psi1": 0.5, "psi2": 0.3}]}])",
         {"psi0 >= psi1 >= psi2"}},
        {"RepeatedCase",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 1, "role": "permanent"},
             {"case": 1, "role": "permanent"}]}])",
         {"field \"case 2: case\"", "repeats load case 1"}},
        {"RepeatedName",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 1, "role": "permanent"}]},
             {"name": "A", "kind": "frequent", "cases": [{"case": 1, "role": "permanent"}]}])",
         {"combination 2 \"A\"", "field \"name\"", "repeats the name"}},
        {"GammaInSls",
         R"([{"name": "A", "kind": "characteristic", "gammaQ": 1.5,
             "cases": [{"case": 1, "role": "permanent"}]}])",
         {"field \"gammaQ\"", "only a \"uls\" combination"}},
        {"GammaInfAboveSup",
         R"([{"name": "A", "kind": "uls", "gammaGSup": 1.0, "gammaGInf": 1.35,
             "cases": [{"case": 1, "role": "permanent"}]}])",
         {"field \"gammaGInf\"", "must not exceed gammaGSup"}},
        {"UnknownField",
         R"([{"name": "A", "kind": "uls", "psi": 1, "cases": [{"case": 1, "role": "permanent"}]}])",
         {"field \"psi\"", "not a field of a combination"}},
        {"UnknownCaseField",
         R"([{"name": "A", "kind": "uls", "cases": [{"case": 1, "role": "permanent", "f": 1}]}])",
         {"field \"case 1: f\"", "not a field of a combination's case"}},
        {"NameWithoutWindows1252Form",
         R"([{"name": "ULS 中", "kind": "uls", "cases": [{"case": 1, "role": "permanent"}]}])",
         {"field \"name\"", "no Windows-1252 form"}},
        {"NotAList", R"({"name": "A"})", {"\"combinations\" must be a list"}},
    };
    // A scene that reads without throwing is reported by name, and the loop goes on to the next
    // case. A throw of any type other than CommandFailure escapes and fails the whole test.
    for (const Bad& bad : cases) {
        try {
            ReadSceneText(SceneWith(bad.combinations), "bad.json");
            ADD_FAILURE() << bad.name << ": accepted";
        } catch (const CommandFailure& e) {
            for (const std::string& part : bad.message) {
                EXPECT_THAT(e.what(), HasSubstr(part)) << bad.name;
            }
            // Every message must also contain the file name given to ReadSceneText, followed by ":
            // ".
            EXPECT_THAT(e.what(), HasSubstr("bad.json: ")) << bad.name;
        }
    }
}

// Aggregate initialisation in the member order name, kind, cases, then three numbers; the test
// below reads the 1.35 back as gammaGSup. Only psi0 of the variable case varies, so two calls give
// combinations with equal names and distinguishable content.
results::LoadCombination Uls(double psi0) {
    return {"ULS Büro",
            CombinationKind::Uls,
            {{1, ActionRole::Permanent}, {2, ActionRole::Variable, psi0, 0.5, 0.3}},
            1.35,
            1.0,
            1.5};
}

// MergeCombination returns false when it adds a new name and true when it replaces one: ULS Büro
// and QP are new, and the second ULS Büro, with psi0 0.6, replaces the first.
TEST(FemSettingsCombinationsTest, KeptInTheGroupAndReplacedByName) {
    FemSettingsContent content;
    EXPECT_FALSE(MergeCombination(content, Uls(0.7)));
    // QP is built without gammas, leaving them at their defaults.
    EXPECT_FALSE(MergeCombination(
        content,
        {"QP", CombinationKind::QuasiPermanent, {{2, ActionRole::Variable, 0.7, 0.5, 0.3}}}));
    EXPECT_TRUE(MergeCombination(content, Uls(0.6)));
    // Round trip through the stored form: FemSettingsSets writes the content and
    // ReadFemSettingsSets reads it back. The replaced ULS Büro must still come first, ahead of QP.
    const FemSettingsContent read = ReadFemSettingsSets(FemSettingsSets(content));
    ASSERT_EQ(read.combinations.size(), 2u);
    // No registrations were merged, and combinations must not come back as unrecognised sets.
    EXPECT_TRUE(read.otherSets.empty());
    EXPECT_TRUE(read.registrations.empty());
    const results::LoadCombination& uls = read.combinations[0];
    EXPECT_EQ(uls.name, "ULS Büro"); // back from Windows-1252
    EXPECT_EQ(uls.kind, CombinationKind::Uls);
    ASSERT_EQ(uls.cases.size(), 2u);
    EXPECT_EQ(uls.cases[0].role, ActionRole::Permanent);
    EXPECT_EQ(uls.cases[1].loadCase, 2);
    EXPECT_EQ(uls.cases[1].role, ActionRole::Variable);
    EXPECT_DOUBLE_EQ(uls.cases[1].psi0, 0.6); // the replacement's
    EXPECT_DOUBLE_EQ(uls.cases[1].psi2, 0.3);
    EXPECT_DOUBLE_EQ(uls.gammaGSup, 1.35);
    EXPECT_EQ(read.combinations[1].name, "QP");
    EXPECT_EQ(read.combinations[1].kind, CombinationKind::QuasiPermanent);
}

// With no combination defined, DrawingCombinations yields defaults built from the registered load
// cases; once any is defined, only the defined ones are returned.
TEST(FemSettingsCombinationsTest, DefinedOnesElseTheDefaults) {
    const Scene scene = ReadSceneText("{" + kLoadCases + "}", "scene.json");
    FemSettingsContent content;
    // The scene holds only kLoadCases, so the registrations carry its two load cases, categories 1
    // and 3.
    for (const Registration& registration : scene.registrations) {
        MergeRegistration(content, registration);
    }
    const std::vector<results::LoadCombination> defaults = DrawingCombinations(content);
    // Three defaults; the first, named ULS, holds both load cases.
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0].name, "ULS");
    ASSERT_EQ(defaults[0].cases.size(), 2u);
    EXPECT_DOUBLE_EQ(defaults[0].cases[1].psi2, 0.3); // category 3, offices
    // A single defined combination replaces all three defaults: the result has size 1.
    MergeCombination(content, Uls(0.7));
    const std::vector<results::LoadCombination> defined = DrawingCombinations(content);
    ASSERT_EQ(defined.size(), 1u);
    EXPECT_EQ(defined[0].name, "ULS Büro");
    // Registrations and combinations live side by side in one group.
    const FemSettingsContent read = ReadFemSettingsSets(FemSettingsSets(content));
    // Both registrations merged above come back beside the one combination.
    EXPECT_EQ(read.registrations.size(), 2u);
    EXPECT_EQ(read.combinations.size(), 1u);
}

} // namespace
} // namespace femplt::test
