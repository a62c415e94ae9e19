// What an analysis would drop without a word, found before the run.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSlabAndLoadCase = R"(
  "loadCases": [{"number": 1, "name": "Eigengewicht", "value": 1.35}],
  "elements": [
    {"kind": "slab", "Name": "A", "Thickness": 250, "TopLevel": 3000, "SecondLevel": 2750,
     "Polygon": [[0, 0], [6000, 0], [6000, 4000], [0, 4000]]})";

std::string SceneWith(const std::string& elements) {
    return std::string("{") + kSlabAndLoadCase + (elements.empty() ? "" : ", ") + elements + "]}";
}

struct Finding {
    const char* name;
    std::string elements;
    std::vector<std::string> report; // parts of the one line reported
};

const Finding kFindings[] = {
    {"LoadOfAnUnregisteredLoadCase",
     R"({"kind": "point_load", "Position": [3000, 2000], "Fz": 10, "LoadCase": 4})",
     {"point_load #2 (at (3000, 2000))", "load case 4 is not registered"}},
    {"TemperatureLoadOfAnUnregisteredLoadCase",
     R"({"kind": "temperature_load", "Temp1": 10, "Temp2": -5, "LoadCase": 2,
         "Polygon": [[0, 0], [1000, 0], [1000, 1000], [0, 1000]]})",
     {"temperature_load #2", "load case 2 is not registered"}},
    {"ColumnOutsideEverySlab",
     R"({"kind": "column", "Position": [9000, 2000]})",
     {"column #2 (at (9000, 2000))", "thickness 200, top level 2850, support height 2850",
      "match no slab"}},
    {"OutlineCrossingItself",
     R"({"kind": "opening", "Polygon": [[1000, 1000], [3000, 3000], [3000, 1000], [1000, 2000]]})",
     {"opening #2", "crosses itself"}},
    {"ConstraintLineAboveTheSlab",
     R"({"kind": "constraint_line", "Points": [[0, 2000, 3500], [6000, 2000, 3500]]})",
     {"constraint_line #2", "level 3500 is no slab's mid-plane"}},
};

void PrintTo(const Finding& finding, std::ostream* out) {
    *out << finding.name;
}

class CheckFindingTest : public ::testing::TestWithParam<Finding> {};

TEST_P(CheckFindingTest, ReportsIt) {
    const Finding& finding = GetParam();
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"), SceneWith(finding.elements));
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 1);
    for (const std::string& part : finding.report) {
        EXPECT_THAT(check.out, HasSubstr(part));
    }
    EXPECT_THAT(check.out, HasSubstr("plan.ndw: 1 finding\n"));
}

INSTANTIATE_TEST_SUITE_P(Findings, CheckFindingTest, ::testing::ValuesIn(kFindings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckTest, FindsNothingInADrawingThatTheAnalysisTakesWhole) {
    const FempltFolder folder;
    WriteFile(
        folder.File("scene.json"),
        SceneWith(R"({"kind": "point_load", "Position": [3000, 2000], "Fz": 10, "LoadCase": 1},
                          {"kind": "constraint_line", "Points": [[0, 2000], [6000, 2000]]},
                          {"kind": "column", "Position": [3000, 3000]})"));
    folder.CreateDrawing("plan.ndw", "scene.json");

    const Outcome check = folder.Run({"check", "plan.ndw"});

    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, HasSubstr("nothing that the analysis would drop (4 FEM placements"));
}

TEST(CheckTest, ALoadCaseRegisteredLaterClearsTheFinding) {
    const FempltFolder folder;
    WriteFile(folder.File("scene.json"),
              SceneWith(R"({"kind": "line_load", "Points": [[0, 0], [6000, 0]], "Qz1": 5,
                            "Qz2": 5, "LoadCase": 3})"));
    folder.CreateDrawing("plan.ndw", "scene.json");
    ASSERT_EQ(folder.Run({"check", "plan.ndw"}).exitCode, 1);

    WriteFile(folder.File("cases.json"),
              R"({"elements": [], "loadCases": [{"number": 3, "name": "Wind"}]})");
    ASSERT_EQ(folder.Run({"add", "plan.ndw", "cases.json"}).exitCode, 0);

    const Outcome check = folder.Run({"check", "plan.ndw"});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, Not(HasSubstr("not registered")));
}

} // namespace
} // namespace femplt::test
