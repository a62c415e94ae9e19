// Which labels an element gets, and the cases that get none.
#include "elements/AllElements.h"
#include "labels/DescTextPart.h"
#include "labels/ElementLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using femplt::CreateDescriptionTexts;
using femplt::LabelTextList;

// The key of each label: the text between the two "&T".
std::vector<std::string> Keys(const LabelTextList& texts) {
    // Cuts each text at its second "&T", so "&TFEMPLT-FLA--1&Tqz=3.00 kN/m2" yields
    // "FEMPLT-FLA--1"; the list keeps the label order, so the expectations check order too.
    std::vector<std::string> keys;
    for (const auto& text : texts) {
        const std::string& label = text->GetText();
        keys.push_back(label.substr(2, label.find("&T", 2) - 2));
    }
    return keys;
}

using Keys_ = std::vector<std::string>;

// Texts come in the order Fz, Mx, My whatever order the values were set in, and a value set back
// to zero loses its text.
TEST(PointLoadLabelSet, OneTextPerValueThatIsNotZero) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Fz = 10;
    EXPECT_EQ(Keys(CreateDescriptionTexts(load)), Keys_({"FEMPLT-PUN-FZ"}));
    load.My = -1;
    EXPECT_EQ(Keys(CreateDescriptionTexts(load)), Keys_({"FEMPLT-PUN-FZ", "FEMPLT-PUN-MY"}));
    load.Mx = 2;
    EXPECT_EQ(Keys(CreateDescriptionTexts(load)),
              Keys_({"FEMPLT-PUN-FZ", "FEMPLT-PUN-MX", "FEMPLT-PUN-MY"}));
    load.Fz = 0;
    EXPECT_EQ(Keys(CreateDescriptionTexts(load)), Keys_({"FEMPLT-PUN-MX", "FEMPLT-PUN-MY"}));
}

struct LineLoadCase {
    bool constant;
    double qz1;
    double m1;
    double m2;
    Keys_ keys;
};

TEST(LineLoadLabelSet, TextsByValuesAndConstantFlag) {
    // A constant load shows QZ0 only for a nonzero Qz1, and a nonzero moment adds M.1 or M.2 for
    // that end alone. A negative moment such as M2 = -1 gives the turned key MA2, while the zero
    // M1 beside it keeps M.1.
    const LineLoadCase cases[] = {
        {true, 5, 0, 0, {"FEMPLT-LIN-QZ0"}},
        {true, 0, 0, 0, {}},
        {true, 0, 0, 1, {"FEMPLT-LIN-M.2"}},
        {true, 5, 1, 0, {"FEMPLT-LIN-QZ0", "FEMPLT-LIN-M.1"}},
        // A varying load always shows both ends, and both moments once one is set.
        {false, 0, 0, 0, {"FEMPLT-LIN-QZ1", "FEMPLT-LIN-QZ2"}},
        {false, 0, 1, 0, {"FEMPLT-LIN-QZ1", "FEMPLT-LIN-QZ2", "FEMPLT-LIN-M.1", "FEMPLT-LIN-M.2"}},
        {false, 0, 0, -1, {"FEMPLT-LIN-QZ1", "FEMPLT-LIN-QZ2", "FEMPLT-LIN-M.1", "FEMPLT-LIN-MA2"}},
    };
    for (const LineLoadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "constant " << c.constant << " Qz1 " << c.qz1 << " M1 "
                                        << c.m1 << " M2 " << c.m2);
        // A fresh load per row keeps the values of earlier rows out.
        Tarsel_FemPlatte_KTA_LinienLast load;
        load.Start = {0, 0};
        load.End = {1000, 0};
        load.ConstantLoad = c.constant;
        load.Qz1 = c.qz1;
        load.M1 = c.m1;
        load.M2 = c.m2;
        EXPECT_EQ(Keys(CreateDescriptionTexts(load)), c.keys);
    }
}

// Three corners with the first edge (0, 0) -> (1000, 0), giving an outline to every element that
// needs one.
CStdPoint3DArray Triangle() {
    CStdPoint3DArray outline;
    outline.Add({0, 0});
    outline.Add({1000, 0});
    outline.Add({0, 1000});
    return outline;
}

TEST(AreaLoadLabelSet, UniformLoadHasExactlyTheOneUniformLabel) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = Triangle();
    load.Uniform = true;
    load.Qz = 3;
    const LabelTextList texts = CreateDescriptionTexts(load);
    // The uniform label is the only one, and its key carries the corner index -1, hence the double
    // dash.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "&TFEMPLT-FLA--1&Tqz=3.00 kN/m2");
    EXPECT_EQ(Keys(texts), Keys_({"FEMPLT-FLA--1"}));
}

TEST(AreaLoadLabelSet, VaryingLoadLabelsEveryCornerWithItsValue) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = Triangle();
    load.Uniform = false;
    load.ValueA = 2;
    load.ValueB = 4;
    load.PointBY = 1000; // A = (0, 0), B = (0, 1000)
    // Corners (0, 0) and (1000, 0) share A's y and take 2, while corner (0, 1000) lies at B's y
    // and takes 4; there is one label per corner, in outline order.
    const LabelTextList texts = CreateDescriptionTexts(load);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->GetText(), "&TFEMPLT-FLA-0&Tqz=2.00 kN/m2");
    EXPECT_EQ(texts[1]->GetText(), "&TFEMPLT-FLA-1&Tqz=2.00 kN/m2");
    EXPECT_EQ(texts[2]->GetText(), "&TFEMPLT-FLA-2&Tqz=4.00 kN/m2");
    // Building the texts also stores the per-corner values on the load.
    EXPECT_EQ(load.OutlineLoadValues, std::vector<double>({2, 2, 4}));
}

TEST(AreaLoadLabel, CornerShowsTheValueComputedWithTheLoadBody) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = Triangle();
    load.OutlineLoadValues = {7, 8, 9};
    // The corner label reads the stored OutlineLoadValues entry, 8 for corner 1, not ValueA or
    // ValueB.
    EXPECT_EQ(load.CreateDescriptionText2D(1)->GetText(), "&TFEMPLT-FLA-1&Tqz=8.00 kN/m2");
}

TEST(SingleLabelSet, ElementWithALabelGetsOneAndOneWithoutGetsNone) {
    Tarsel_FemPlatte_KTA_Dickenb region;
    // A default region has no outline points and so gets no label; the triangle gives it exactly
    // one.
    EXPECT_TRUE(CreateDescriptionTexts(region).empty());
    region.Polygon = Triangle();
    EXPECT_EQ(Keys(CreateDescriptionTexts(region)), Keys_({"FEMPLT-DIC"}));
}

TEST(NoLabel, ElementsWithoutOutlinePointsGetNone) {
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_Platte().CreateDescriptionText2D().IsNull());
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_Dickenb().CreateDescriptionText2D().IsNull());
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_Bettungsb().CreateDescriptionText2D().IsNull());
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_Bewehrung().CreateDescriptionText2D().IsNull());
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_Tragrichtung().CreateDescriptionText2D().IsNull());
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_TempLast().CreateDescriptionText2D().IsNull());
    // Default elements have empty outlines. For the area load, both the uniform index -1 and
    // corner 0 come back null, and a uniform load without points yields an empty list.
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_FlachenLast().CreateDescriptionText2D(-1).IsNull());
    EXPECT_TRUE(Tarsel_FemPlatte_KTA_FlachenLast().CreateDescriptionText2D(0).IsNull());
    Tarsel_FemPlatte_KTA_FlachenLast uniform;
    uniform.Uniform = true;
    EXPECT_TRUE(CreateDescriptionTexts(uniform).empty());
}

TEST(NoLabel, OutlineWithoutAFirstEdgeGivesNothingToReadAlong) {
    CStdPoint3DArray onePoint;
    onePoint.Add({10, 10});
    Tarsel_FemPlatte_KTA_TempLast temperature;
    temperature.Polygon = onePoint;
    // A single point has no first edge, so the temperature label, which is placed along that edge,
    // is null, as is the uniform area label.
    EXPECT_TRUE(temperature.CreateDescriptionText2D().IsNull());
    Tarsel_FemPlatte_KTA_FlachenLast area;
    area.Polygon = onePoint;
    EXPECT_TRUE(area.CreateDescriptionText2D(-1).IsNull());
    // The corner label needs no edge.
    EXPECT_TRUE(area.CreateDescriptionText2D(0).IsValid());
}

TEST(NoLabel, ValuesThatNoLabelFormCovers) {
    Tarsel_FemPlatte_KTA_Bewehrung region;
    region.Polygon = Triangle();
    // Only ReinMode 0 and 1 have a label form; 2 and -1 give null.
    region.ReinMode = 2;
    EXPECT_TRUE(region.CreateDescriptionText2D().IsNull());
    region.ReinMode = -1;
    EXPECT_TRUE(region.CreateDescriptionText2D().IsNull());

    Tarsel_FemPlatte_KTA_Stuetze column;
    // Shapes 0 to 3 have forms; 4 and -1 give null.
    column.Shape = 4;
    EXPECT_TRUE(column.CreateDescriptionText2D().IsNull());
    column.Shape = -1;
    EXPECT_TRUE(column.CreateDescriptionText2D().IsNull());

    Tarsel_FemPlatte_KTA_LinienLast line;
    line.ConstantLoad = true;
    // A constant line load has only its single QZ0 text, so an end part is null; a point-force
    // part is not a line-load part at all.
    EXPECT_TRUE(line.CreateDescriptionText2D(DescText_LineLoadEnd).IsNull());
    EXPECT_TRUE(line.CreateDescriptionText2D(DescText_PointForce).IsNull());

    Tarsel_FemPlatte_KTA_FlachenLast area;
    area.Polygon = Triangle();
    // Corner indices run from -1 (uniform) up to the last corner, and -2 lies below that range.
    EXPECT_TRUE(area.CreateDescriptionText2D(-2).IsNull());
    EXPECT_TRUE(area.CreateDescriptionText2D(3).IsNull()); // past the last corner

    Tarsel_FemPlatte_KTA_PunktLast point;
    point.Fz = 1;
    // A point load has no line-load parts.
    EXPECT_TRUE(point.CreateDescriptionText2D(DescText_LineLoadStart).IsNull());
}

TEST(LongDesignations, TextsOfAnyLengthArePrintedWhole) {
    // The lengths start at 255 and reach far beyond it, so any cut in long designations would
    // show. The unset thickness prints as h=20.00 cm, and the unset column sizes print as 30.00 cm
    // and 10.00 cm.
    for (const std::size_t length : {std::size_t{255}, std::size_t{5000}, std::size_t{200000}}) {
        SCOPED_TRACE(length);
        const std::string text1(length, 'a');
        const std::string text2(length / 2, '\xC4'); // Windows-1252 bytes pass unchanged
        Tarsel_FemPlatte_KTA_Platte slab;
        slab.Polygon = Triangle();
        slab.Text1 = text1;
        slab.Text2 = text2;
        EXPECT_EQ(slab.CreateDescriptionText2D()->GetText(),
                  "&TFEMPLT-PLA&T" + text1 + " " + text2 + ", h=20.00 cm");

        Tarsel_FemPlatte_KTA_Stuetze column;
        column.Shape = 2;
        column.Text1 = text1;
        column.Text2 = text2;
        EXPECT_EQ(column.CreateDescriptionText2D()->GetText(),
                  "&TFEMPLT-STU&T" + text1 + " " + text2 +
                      " b/h=30.00 cm/30.00 cm / bi/hi=10.00 cm/10.00 cm");
    }
}

TEST(LabelValues, OutOfRangeValuesArePrintedAsTheyAre) {
    Tarsel_FemPlatte_KTA_Dickenb region;
    region.Polygon = Triangle();
    // Millimetres are divided by 10 and printed without clamping, so -150 becomes -15.00 cm.
    region.Thickness = -150;
    EXPECT_EQ(region.CreateDescriptionText2D()->GetText(), "&TFEMPLT-DIC&Th=-15.00 cm");
    region.Thickness = 1e30;
    const std::string huge = region.CreateDescriptionText2D()->GetText();
    // 1e29 printed in full: 30 digits, the decimals and the unit.
    EXPECT_EQ(huge.size(), std::string("&TFEMPLT-DIC&Th=").size() + 30 + 3 + 3);
    EXPECT_EQ(huge.substr(huge.size() - 6), ".00 cm");
}

} // namespace
