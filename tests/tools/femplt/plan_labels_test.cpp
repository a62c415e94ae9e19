// The labels of a plan picture: none hides another or a column, a moved one is led back
// to its point; the loads of one load case, each label naming its case.
#include "FempltProgram.h"
#include "elements/ElementClasses.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/LabelLayout.h"
#include "femplt/PlanDrawing.h"
#include "femplt/PlanPicture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string BoxText(const LayoutBox& box) {
    return "(" + std::to_string(box.x0) + ", " + std::to_string(box.y0) + ")-(" +
           std::to_string(box.x1) + ", " + std::to_string(box.y1) + ")";
}

// Every pair of laid-out labels apart, and each clear of every obstacle.
void ExpectNoOverlaps(const std::vector<LayoutBox>& labels, const std::vector<LayoutBox>& obstacles,
                      const std::string& where) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(labels[i].Overlaps(labels[j]))
                << where << ": labels " << i << " " << BoxText(labels[i]) << " and " << j << " "
                << BoxText(labels[j]);
        }
        for (const LayoutBox& obstacle : obstacles) {
            EXPECT_FALSE(labels[i].Overlaps(obstacle))
                << where << ": label " << i << " " << BoxText(labels[i]) << " on column "
                << BoxText(obstacle);
        }
    }
}

// ---- the layout alone ---------------------------------------------------------------

const LayoutBox kFrame{0, 0, 800, 600};

LabelRequest At(double x, double y, double width = 80.0, double height = 10.0) {
    return {{x, y - height, x + width, y}, x, y};
}

TEST(LabelLayoutTest, ALabelWithRoomStaysWithoutLeader) {
    const auto spots = LayOutLabels({At(100, 100), At(300, 100)}, {{500, 500, 520, 520}}, kFrame);
    ASSERT_EQ(spots.size(), 2u);
    for (const LabelSpot& spot : spots) {
        EXPECT_TRUE(spot.free);
        EXPECT_FALSE(spot.leader);
        EXPECT_EQ(spot.dx, 0.0);
        EXPECT_EQ(spot.dy, 0.0);
    }
}

// Twelve labels on one point (loads of one area in several cases): the first keeps its
// place, the others stack round it apart from each other, inside the frame. Rings are
// half a height apart and a moved label keeps 0.15 heights clear: the second goes up by
// 1.5 heights, close enough to need no leader; the farther ones (over 1.5 heights) do.
TEST(LabelLayoutTest, LabelsOnOnePointSpreadApart) {
    const std::vector<LabelRequest> requests(12, At(400, 300));
    const auto spots = LayOutLabels(requests, {}, kFrame);
    ASSERT_EQ(spots.size(), requests.size());
    std::vector<LayoutBox> boxes;
    for (const LabelSpot& spot : spots) {
        EXPECT_TRUE(spot.free);
        EXPECT_TRUE(spot.box.Inside(kFrame)) << BoxText(spot.box);
        EXPECT_EQ(spot.leader, std::hypot(spot.dx, spot.dy) > 15.0 + 1e-9);
        boxes.push_back(spot.box);
    }
    ExpectNoOverlaps(boxes, {}, "one point");
    EXPECT_EQ(spots[0].dx, 0.0);
    EXPECT_EQ(spots[0].dy, 0.0);
    EXPECT_NEAR(spots[1].dx, 0.0, 1e-9);
    EXPECT_NEAR(spots[1].dy, -15.0, 1e-9);
    EXPECT_FALSE(spots[1].leader);
    EXPECT_TRUE(spots.back().leader);
    // Same input, same picture.
    const auto again = LayOutLabels(requests, {}, kFrame);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(again[i].dx, spots[i].dx);
        EXPECT_EQ(again[i].dy, spots[i].dy);
    }
}

TEST(LabelLayoutTest, ALabelOverAColumnMovesOffIt) {
    const LayoutBox column{95, 85, 115, 105};
    const auto spots = LayOutLabels({At(100, 100)}, {column}, kFrame);
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_TRUE(spots[0].free);
    EXPECT_FALSE(spots[0].box.Overlaps(column)) << BoxText(spots[0].box);
}

// At the frame's corner the label may only go inward.
TEST(LabelLayoutTest, MovedLabelsStayInTheFrame) {
    const std::vector<LabelRequest> requests(4, At(0, 10));
    const auto spots = LayOutLabels(requests, {}, kFrame);
    for (std::size_t i = 1; i < spots.size(); ++i) {
        EXPECT_TRUE(spots[i].free);
        EXPECT_TRUE(spots[i].box.Inside(kFrame)) << i << " " << BoxText(spots[i].box);
    }
}

TEST(LabelLayoutTest, AFullFrameLeavesTheLabelWhereItWas) {
    const LayoutBox frame{0, 0, 80, 10};
    const auto spots = LayOutLabels({At(0, 10), At(0, 10)}, {}, frame);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_TRUE(spots[0].free);
    EXPECT_FALSE(spots[1].free);
    EXPECT_EQ(spots[1].dx, 0.0);
}

TEST(LabelLayoutTest, TheNearestPointOfABoxEndsTheLeader) {
    double x = 0.0, y = 0.0;
    NearestPointOf({10, 10, 20, 15}, 0, 0, x, y);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 10.0);
    NearestPointOf({10, 10, 20, 15}, 15, 30, x, y);
    EXPECT_EQ(x, 15.0);
    EXPECT_EQ(y, 15.0);
}

// ---- plans of drawings --------------------------------------------------------------

// An 18 m x 24 m floor drawn crowded on purpose: six area loads of one area (their
// labels on one point), walls meeting at the jambs of doors 1 m wide, a beam whose label
// falls on the labels of the two columns under it, two point loads on one point.
constexpr const char* kDenseFloor = R"({
 "loadCases": [{"number": 1, "name": "G", "value": 1.35}, {"number": 2, "name": "Q", "value": 1.5},
               {"number": 3, "name": "S", "value": 1.5}],
 "elements": [
 {"kind": "slab", "Name": "D1", "Text1": "Pos. D1", "Text2": "C30/37", "Thickness": 250,
  "TopLevel": 3000, "SecondLevel": 2750, "Colour": 5, "ShowLabel": true,
  "Polygon": [[0,0],[18000,0],[18000,24000],[0,24000]]},
 {"kind": "area_load", "LoadCase": 1, "Uniform": true, "Qz": 1.5, "Colour": 1, "ShowLabel": true,
  "Polygon": [[0,0],[9000,0],[9000,12000],[0,12000]]},
 {"kind": "area_load", "LoadCase": 1, "Uniform": true, "Qz": 0.5, "Colour": 1, "ShowLabel": true,
  "Polygon": [[0,0],[9000,0],[9000,12000],[0,12000]]},
 {"kind": "area_load", "LoadCase": 2, "Uniform": true, "Qz": 2.0, "Colour": 3, "ShowLabel": true,
  "Polygon": [[0,0],[9000,0],[9000,12000],[0,12000]]},
 {"kind": "area_load", "LoadCase": 2, "Uniform": true, "Qz": 5.0, "Colour": 3, "ShowLabel": true,
  "Polygon": [[0,0],[9000,0],[9000,12000],[0,12000]]},
 {"kind": "area_load", "LoadCase": 3, "Uniform": true, "Qz": 1.0, "Colour": 4, "ShowLabel": true,
  "Polygon": [[0,0],[9000,0],[9000,12000],[0,12000]]},
 {"kind": "area_load", "LoadCase": 3, "Uniform": true, "Qz": 0.75, "Colour": 4, "ShowLabel": true,
  "Polygon": [[0,0],[9000,0],[9000,12000],[0,12000]]},
 {"kind": "wall", "Text1": "W1", "Text2": "KS 24", "Start": [0,12000], "End": [8000,12000],
  "WallThickness": 240, "EModul": 5000, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 8,
  "ShowLabel": true},
 {"kind": "wall", "Text1": "W2", "Text2": "KS 24", "Start": [9000,12000], "End": [10000,12000],
  "WallThickness": 240, "EModul": 5000, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 8,
  "ShowLabel": true},
 {"kind": "wall", "Text1": "W3", "Text2": "KS 24", "Start": [11000,12000], "End": [12000,12000],
  "WallThickness": 240, "EModul": 5000, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 8,
  "ShowLabel": true},
 {"kind": "wall", "Text1": "W4", "Text2": "KS 24", "Start": [12000,12000], "End": [12000,13000],
  "WallThickness": 240, "EModul": 5000, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 8,
  "ShowLabel": true},
 {"kind": "wall", "Text1": "W5", "Text2": "KS 24", "Start": [12000,14000], "End": [12000,15000],
  "WallThickness": 240, "EModul": 5000, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 8,
  "ShowLabel": true},
 {"kind": "wall", "Text1": "W6", "Text2": "KS 24", "Start": [13000,12000], "End": [18000,12000],
  "WallThickness": 240, "EModul": 5000, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 8,
  "ShowLabel": true},
 {"kind": "column", "Text1": "S1", "Position": [6000,18000], "B": 400, "H": 400, "EModul": 31000,
  "LagerbedZ": 1, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 0, "ShowLabel": true},
 {"kind": "column", "Text1": "S2", "Position": [7500,18000], "B": 400, "H": 400, "EModul": 31000,
  "LagerbedZ": 1, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 0, "ShowLabel": true},
 {"kind": "column", "Text1": "S3", "Position": [9000,18000], "B": 400, "H": 400, "EModul": 31000,
  "LagerbedZ": 1, "LagerbedRot1": 3, "LagerbedRot2": 3, "Colour": 0, "ShowLabel": true},
 {"kind": "downstand_beam", "Text1": "UZ1", "BeamKind": 0, "B": 300, "H": 650, "Bm": 300,
  "FlangeThickness": 250, "BeamFactor": 1.0, "LayerDist1": 40, "LayerDist2": 40,
  "Colour": 4, "ShowLabel": true, "Points": [[4500,18000],[10500,18000]]},
 {"kind": "point_load", "LoadCase": 1, "Fz": 120, "Position": [14000,6000], "Colour": 1,
  "ShowLabel": true},
 {"kind": "point_load", "LoadCase": 2, "Fz": 80, "Position": [14000,6000], "Colour": 1,
  "ShowLabel": true},
 {"kind": "line_load", "LoadCase": 1, "ConstantLoad": true, "Qz1": 6.5, "Qz2": 6.5, "Colour": 1,
  "ShowLabel": true, "Points": [[0,12000],[8000,12000]]}
]})";

// The drawing read in this process, as render reads it.
class PlanOfDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ElementClasses(); }

    PlanPicture Picture(const std::string& drawing, std::optional<int> loadCase = std::nullopt) {
        const DrawingSession session(drawing);
        const DrawingContents contents = ReadDrawingContents(session.Database());
        PlanPicture picture =
            BuildPlanPicture(session.Database(), contents, nullptr, "plan", loadCase);
        NameLoadCases(picture);
        return picture;
    }

    // Drawn as render draws it, then its labels as they went onto the page.
    LabelPlan Drawn(const PlanPicture& picture, const PictureOptions& options = {},
                    const std::string& file = "plan.png") {
        const FontCaches caches; // the layout measures text after the drawing gave them back
        const DrawnPicture drawn = DrawPlanPicture(picture, m_folder.File(file), options);
        return LayOutPlanLabels(picture, drawn.view);
    }

    void ExpectApart(const LabelPlan& plan, const std::string& where) {
        std::vector<LayoutBox> boxes;
        for (const PlacedLabel& label : plan.labels) {
            EXPECT_TRUE(label.spot.free) << where << ": label " << label.index;
            boxes.push_back(label.spot.box);
        }
        ExpectNoOverlaps(boxes, plan.columns, where);
    }

    FempltFolder m_folder;
};

TEST_F(PlanOfDrawing, TheDenseFloorsLabelsAreApart) {
    WriteFile(m_folder.File("floor.json"), kDenseFloor);
    m_folder.CreateDrawing("floor.ndw", "floor.json");
    const PlanPicture picture = Picture(m_folder.File("floor.ndw"));
    // slab 1, loads 6 + 2 + 1, walls 6, columns 3, beam 1 (each at least one line).
    ASSERT_GE(picture.labels.size(), 20u);
    ASSERT_EQ(picture.columns.size(), 3u);
    for (const auto& [name, options] :
         {std::pair{"plain", PictureOptions{}},
          std::pair{"A3 at 1:100", PictureOptions{{}, 100.0, PaperSize{420, 297}, {}}},
          std::pair{"1:200", PictureOptions{{}, 200.0, {}, {}}},
          std::pair{"window", PictureOptions{PlanWindow{0, 9000, 12000, 21000}, {}, {}, {}}}}) {
        const LabelPlan plan = Drawn(picture, options);
        ExpectApart(plan, name);
        // The floor is crowded: at its own place many a label would hide another.
        std::size_t moved = 0, led = 0;
        for (const PlacedLabel& label : plan.labels) {
            moved += label.spot.dx != 0.0 || label.spot.dy != 0.0 ? 1 : 0;
            led += label.spot.leader ? 1 : 0;
        }
        EXPECT_GE(moved, std::string(name) == "window" ? 2u : 5u) << name;
        EXPECT_GE(led, std::string(name) == "window" ? 0u : 1u) << name;
        // Same drawing, same places.
        const LabelPlan again = Drawn(picture, options);
        ASSERT_EQ(again.labels.size(), plan.labels.size());
        for (std::size_t i = 0; i < plan.labels.size(); ++i) {
            EXPECT_EQ(again.labels[i].spot.dx, plan.labels[i].spot.dx) << name << " " << i;
            EXPECT_EQ(again.labels[i].spot.dy, plan.labels[i].spot.dy) << name << " " << i;
        }
    }
}

// Only the labels whose point lies in the window are drawn.
TEST_F(PlanOfDrawing, AWindowDrawsTheLabelsInIt) {
    WriteFile(m_folder.File("floor.json"), kDenseFloor);
    m_folder.CreateDrawing("floor.ndw", "floor.json");
    const PlanPicture picture = Picture(m_folder.File("floor.ndw"));
    const PlanWindow window{13000, 4000, 16000, 8000}; // round the two point loads
    const LabelPlan plan = Drawn(picture, {window, {}, {}, {}});
    ASSERT_EQ(plan.labels.size(), 2u);
    for (const PlacedLabel& label : plan.labels) {
        EXPECT_THAT(picture.labels[label.index].text, HasSubstr("Fz="));
    }
    ExpectApart(plan, "window");
}

TEST_F(PlanOfDrawing, OneLoadCaseDrawsItsLoadsOnly) {
    WriteFile(m_folder.File("floor.json"), kDenseFloor);
    m_folder.CreateDrawing("floor.ndw", "floor.json");
    const auto loadLabels = [](const PlanPicture& picture) {
        std::vector<std::string> texts;
        for (const PlanLabel& label : picture.labels) {
            if (label.loadCase) {
                texts.push_back(label.text);
            }
        }
        return texts;
    };
    const PlanPicture all = Picture(m_folder.File("floor.ndw"));
    const PlanPicture second = Picture(m_folder.File("floor.ndw"), 2);
    // 6 area loads, 2 point loads, 1 line load; of case 2: two area loads, a point load.
    EXPECT_EQ(loadLabels(all).size(), 9u);
    const std::vector<std::string> texts = loadLabels(second);
    ASSERT_EQ(texts.size(), 3u);
    for (const std::string& text : texts) {
        EXPECT_THAT(text, StartsWith("LF 2: "));
    }
    // The four area loads of cases 1 and 3 take their fillings along.
    EXPECT_EQ(all.fillings.size() - second.fillings.size(), 4u);
    // Everything that is not a load stays.
    EXPECT_EQ(all.labels.size() - loadLabels(all).size(),
              second.labels.size() - loadLabels(second).size());
    EXPECT_EQ(all.columns.size(), second.columns.size());
}

class ExampleLabelsTest : public PlanOfDrawing,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleLabelsTest, LabelsAreApart) {
    m_folder.CreateDrawing("plan.ndw", ExamplePath(std::string(GetParam()) + ".json"));
    const PlanPicture picture = Picture(m_folder.File("plan.ndw"));
    ASSERT_FALSE(picture.labels.empty());
    // The examples' labels keep the places they had, but for the beam's label of the
    // L-shaped slab, which touched column S5's: it steps half a height aside, no leader.
    const LabelPlan plain = Drawn(picture);
    ExpectApart(plain, GetParam());
    for (const PlacedLabel& label : plain.labels) {
        const std::string& text = picture.labels[label.index].text;
        const bool beam = text.rfind("UZ1", 0) == 0;
        EXPECT_EQ(label.spot.dx != 0.0 || label.spot.dy != 0.0, beam) << text;
        EXPECT_FALSE(label.spot.leader) << text;
    }
    ExpectApart(Drawn(picture, {{}, {}, PaperSize{297, 210}, {}}), std::string(GetParam()) + " A4");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleLabelsTest, FEMPLT_EXAMPLE_SCENES);

} // namespace
} // namespace femplt::test
