// What an engineer reads of a slab's results: the printed summary against plate theory,
// the stored results shown again, and results that a change of the slab makes stale.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// A 6 m x 6 m plate, 200 mm thick, E = 30 000 N/mm², nu = 0.3, simply supported on four
// rigid walls whose axes are its edges, under 10 kN/m² (no self-weight).
constexpr const char* kSquarePlate = R"({
  "loadCases": [{"number": 1, "name": "q", "category": 2, "norm": 0, "value": 1.5}],
  "materials": [{"name": "C", "kind": 1, "concreteClass": 130, "eModul": 30000, "nue1": 0.3,
                 "unitWeight": 25}],
  "elements": [
    {"kind": "slab", "Name": "P", "Thickness": 200, "TopLevel": 3000, "SecondLevel": 2800,
     "Polygon": [[0, 0], [6000, 0], [6000, 6000], [0, 6000]]},
    {"kind": "wall", "Text1": "W1", "Start": [0, 0], "End": [6000, 0], "WallThickness": 240,
     "LagerbedZ": 0, "LagerbedRot1": 3, "LagerbedRot2": 3},
    {"kind": "wall", "Text1": "W2", "Start": [6000, 0], "End": [6000, 6000], "WallThickness": 240,
     "LagerbedZ": 0, "LagerbedRot1": 3, "LagerbedRot2": 3},
    {"kind": "wall", "Text1": "W3", "Start": [6000, 6000], "End": [0, 6000], "WallThickness": 240,
     "LagerbedZ": 0, "LagerbedRot1": 3, "LagerbedRot2": 3},
    {"kind": "wall", "Text1": "W4", "Start": [0, 6000], "End": [0, 0], "WallThickness": 240,
     "LagerbedZ": 0, "LagerbedRot1": 3, "LagerbedRot2": 3},
    {"kind": "area_load", "LoadCase": 1, "Uniform": true, "Qz": 10.0,
     "Polygon": [[0, 0], [6000, 0], [6000, 6000], [0, 6000]]}]})";

const Json* FindExtreme(const Json& range, const std::string& quantity, const std::string& which) {
    for (const Json& extreme : range["extremes"]) {
        if (extreme["quantity"] == quantity && extreme["extreme"] == which) {
            return &extreme;
        }
    }
    return nullptr;
}

TEST(ResultsSummaryTest, TheSquarePlateMatchesPlateTheoryAndBalances) {
    const FempltFolder folder;
    WriteFile(folder.File("plate.json"), kSquarePlate);
    folder.CreateDrawing("plan.ndw", "plate.json");
    ASSERT_EQ(folder.Run({"mesh", "plan.ndw", "--max-size", "300"}).exitCode, 0);

    const Outcome run = folder.Run({"results", "plan.ndw", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json summary = Json::parse(run.out);
    const Json& loadCase = summary["ranges"][0];
    ASSERT_EQ(loadCase["title"], "load case 1 \"q\"");

    // Timoshenko & Woinowsky-Krieger, table 8 (nu = 0.3): w = 0.00406 q a^4 / D and
    // mx = my = 0.0479 q a^2 at the centre. D = E h^3 / 12 (1 - nu^2) = 21 978 kNm,
    // so w = 2.394 mm and m = 17.24 kNm/m; 2 % as the solver's own tests allow on a
    // mesh of this fineness.
    const double rigidity = 30e6 * std::pow(0.2, 3) / (12.0 * (1.0 - 0.3 * 0.3));
    const double deflection = 0.00406 * 10.0 * std::pow(6.0, 4) / rigidity * 1000.0;
    const double moment = 0.0479 * 10.0 * 36.0;
    const Json* w = FindExtreme(loadCase, "w", "max");
    const Json* mx = FindExtreme(loadCase, "mx", "max");
    const Json* my = FindExtreme(loadCase, "my", "max");
    ASSERT_TRUE(w && mx && my);
    EXPECT_NEAR((*w)["value"].get<double>(), deflection, 0.02 * deflection);
    EXPECT_NEAR((*mx)["value"].get<double>(), moment, 0.02 * moment);
    EXPECT_NEAR((*my)["value"].get<double>(), moment, 0.02 * moment);
    // Where: the centre, within one element.
    EXPECT_NEAR((*w)["x"].get<double>(), 3000.0, 300.0);
    EXPECT_NEAR((*w)["y"].get<double>(), 3000.0, 300.0);

    // Equilibrium: 10 kN/m² over 36 m² is 360 kN, all of it on the four walls, which
    // carry a quarter each by symmetry.
    EXPECT_NEAR(loadCase["equilibrium"]["loads"].get<double>(), 360.0, 1e-6);
    EXPECT_NEAR(loadCase["equilibrium"]["reactions"].get<double>(), 360.0, 1e-6);
    ASSERT_EQ(loadCase["reactions"].size(), 4u);
    for (const Json& wall : loadCase["reactions"]) {
        EXPECT_EQ(wall["kind"], "WALL");
        EXPECT_THAT(wall["label"].get<std::string>(), testing::MatchesRegex("wall #[2-5] W[1-4]"));
        EXPECT_NEAR(wall["Fz"].get<double>(), 90.0, 0.01 * 90.0);
    }

    // The text says the same, and `results show` shows it again without computing.
    const Outcome show = folder.Run({"results", "show", "plan.ndw"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    EXPECT_THAT(show.out, HasSubstr("load case 1 \"q\""));
    EXPECT_THAT(show.out, HasSubstr("equilibrium: loads 360.00 kN, reactions 360.00 kN"));
    EXPECT_THAT(show.out, HasSubstr("wall #2 W1"));
}

TEST(ResultsSummaryTest, ResultsYesMeshesFirstAndAChangeMakesTheResultsStale) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));

    const Outcome run = folder.Run({"results", "plan.ndw", "--yes"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("meshed slab \"Decke über EG\""));
    EXPECT_THAT(run.out, HasSubstr("combination \"ULS\""));
    // ULS with every load acting unfavourably: 1.35 x 192.25 + 1.5 x 49.08 kN.
    EXPECT_THAT(run.out, HasSubstr("equilibrium: loads 333.16 kN, reactions 333.16 kN"));
    EXPECT_THAT(folder.Run({"list", "plan.ndw"}).out, testing::Not(HasSubstr("out of date")));

    // Move a wall end: the slab's model changed.
    ASSERT_EQ(
        folder.Run({"move", "plan.ndw", "--box", "6000,4500,6200,4700", "--by=0,-100"}).exitCode,
        0);
    EXPECT_THAT(folder.Run({"list", "plan.ndw"}).out,
                HasSubstr("the results of slab \"Decke über EG\" are out of date"));
    EXPECT_THAT(folder.Run({"check", "plan.ndw"}).out,
                HasSubstr("the mesh of slab \"Decke über EG\" is out of date"));
    EXPECT_THAT(folder.Run({"results", "show", "plan.ndw"}).out, HasSubstr("out of date"));
}

TEST(ResultsSummaryTest, DeflectionAtChosenPointsIsThatOfTheNearestNode) {
    const FempltFolder folder;
    WriteFile(folder.File("plate.json"), kSquarePlate);
    folder.CreateDrawing("plan.ndw", "plate.json");
    ASSERT_EQ(folder.Run({"results", "plan.ndw", "--yes"}).exitCode, 0);

    const Outcome show =
        folder.Run({"results", "show", "plan.ndw", "--json", "--at", "3000,3000", "--at", "0,0"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    const Json summary = Json::parse(show.out);
    const Json& points = summary["ranges"][0]["deflections"];
    ASSERT_EQ(points.size(), 2u);
    // The centre against the largest; the corner node on the supports stays put.
    const Json* w = FindExtreme(summary["ranges"][0], "w", "max");
    EXPECT_NEAR(points[0]["w"].get<double>(), (*w)["value"].get<double>(), 0.01);
    EXPECT_DOUBLE_EQ(points[1]["nodeX"].get<double>(), 0.0);
    EXPECT_NEAR(points[1]["w"].get<double>(), 0.0, 1e-9);

    EXPECT_EQ(folder.Run({"results", "show", "plan.ndw", "--at", "1,2,3"}).exitCode, 2);
}

// The three examples end to end: computed, drawn as contour plans and reported.
TEST(ResultsSummaryTest, EveryExampleRendersItsContoursAndItsReport) {
    for (const char* example : {"flat-slab-on-four-walls.json", "l-shaped-office-slab.json",
                                "ground-slab-with-regions.json"}) {
        SCOPED_TRACE(example);
        const FempltFolder folder;
        folder.CreateDrawing("plan.ndw", ExamplePath(example));
        ASSERT_EQ(folder.Run({"results", "plan.ndw", "--yes"}).exitCode, 0);

        for (const char* quantity : {"w", "mx", "reactions"}) {
            const Outcome render = folder.Run({"render", "plan.ndw", "-o", folder.File("plan.png"),
                                               "--result", quantity, "--case", "1"});
            EXPECT_EQ(render.exitCode, 0) << render.err;
        }
        const Outcome report = folder.Run({"report", "plan.ndw", "-o", folder.File("report.pdf")});
        ASSERT_EQ(report.exitCode, 0) << report.err;
        EXPECT_THAT(report.out, HasSubstr("pages"));
        // The PDF opens and has its pages: pdftoppm renders the first and the last.
        const Outcome pages = RunCapturing({"/usr/bin/pdftoppm", "-r", "20", "-png",
                                            folder.File("report.pdf"), folder.File("page")});
        EXPECT_EQ(pages.exitCode, 0) << pages.err;
        EXPECT_TRUE(FileExists(folder.File("page-1.png")) ||
                    FileExists(folder.File("page-01.png")));
    }
}

TEST(ResultsSummaryTest, ADrawingWithoutResultsSaysSo) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));

    const Outcome show = folder.Run({"results", "show", "plan.ndw"});
    EXPECT_EQ(show.exitCode, 1);
    EXPECT_THAT(show.err, HasSubstr("has no results in the drawing"));
    const Outcome report = folder.Run({"report", "plan.ndw", "-o", folder.File("r.pdf")});
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_FALSE(FileExists(folder.File("r.pdf")));
}

} // namespace
} // namespace femplt::test
