// One case per row of the label table: the exact text with its tag, where it
// stands, its start point and its angle.
#include "LabelExpectations.h"

#include "elements/AllElements.h"
#include "labels/DescTextPart.h"

#include <functional>
#include <numbers>

namespace {

using femplt::test::ExpectedLabel;
using femplt::test::ExpectLabel;
using Label = CKTA_SmartPtr<CKTA_BasisText>;

// Expected angle of labels along a vertical line, as in the beam row.
constexpr double kQuarterTurn = std::numbers::pi / 2.0;

// Vertex mean (1200, 500); the area centroid would be (1500, 500).
CStdPoint3DArray LopsidedOutline() {
    // Rows using this outline expect region labels at (1200, 500), that is (0+3000+3000+0+0)/5 and
    // (0+0+1000+1000+500)/5, which shows the anchor is the vertex mean.
    CStdPoint3DArray outline;
    for (const CStdPoint3D& point :
         {CStdPoint3D(0, 0), CStdPoint3D(3000, 0), CStdPoint3D(3000, 1000), CStdPoint3D(0, 1000),
          CStdPoint3D(0, 500)})
        outline.Add(point);
    return outline;
}

// First edge (0, 0) -> (2000, 0).
CStdPoint3DArray Rectangle2000x1000() {
    // Edge-placed labels expect (1000, 80): the midpoint of this first edge, moved 80 off it.
    CStdPoint3DArray outline;
    for (const CStdPoint3D& point :
         {CStdPoint3D(0, 0), CStdPoint3D(2000, 0), CStdPoint3D(2000, 1000), CStdPoint3D(0, 1000)})
        outline.Add(point);
    return outline;
}

// Sizes are in millimetres and print in cm; circles print H as d and Hi as di. In these rows the
// label stands diagonally off Position by the larger of B and H: 500 gives (1500, 2500), and in
// the circle row H = 600 gives (1600, 2600). The z of 2750 does not enter the expected point.
Tarsel_FemPlatte_KTA_Stuetze Column(int shape) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Shape = shape;
    column.Text1 = "C1";
    column.Text2 = "C30/37";
    column.Position = {1000, 2000, 2750};
    column.B = 500;
    column.H = 400;
    column.Bi = 300;
    column.Hi = 200;
    return column;
}

// A 3000-long line along x: the constant label sits at the midpoint (1500, 80), and the end and
// moment labels sit 120 above each end. M1 = -0.06 lies past the limit that -0.04 stays within, so
// it is shown turned, as its amount.
Tarsel_FemPlatte_KTA_LinienLast LineLoad(bool constant) {
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.Start = {0, 0};
    load.End = {3000, 0};
    load.ConstantLoad = constant;
    load.Qz1 = 12.5;
    load.Qz2 = 20;
    load.M1 = -0.06;
    load.M2 = 1.5;
    return load;
}

// The two moments pick the arm the force label stands at, and they are set per row.
Tarsel_FemPlatte_KTA_PunktLast PointLoad(double mx, double my) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = {1000, 1000};
    load.Fz = 50;
    load.Mx = mx;
    load.My = my;
    return load;
}

// create builds the element inside the lambda, so each test gets a newly built label; name becomes
// the test name.
struct LabelCase {
    const char* name;
    std::function<Label()> create;
    ExpectedLabel expected;
};

// Rows expecting no angle ({}) check that no text angle is set, while line and edge labels set
// angle 0 explicitly. Start point codes follow the placement, for example 5 for region labels and
// 6 for labels along a line.
const LabelCase kCases[] = {
    {"SlabWithBedding",
     [] {
         Tarsel_FemPlatte_KTA_Platte slab;
         slab.Polygon = LopsidedOutline();
         slab.Text1 = "P1";
         slab.Text2 = "Floor";
         slab.Thickness = 250;
         slab.Bedding = true;
         slab.BeddingModulus = 5000;
         return slab.CreateDescriptionText2D();
     },
     {"&TFEMPLT-PLA&TP1 Floor, h=25.00 cm / B=5000.00 kN/m3", 1200, 500, 5, {}}},
    {"SlabWithoutBedding",
     [] {
         Tarsel_FemPlatte_KTA_Platte slab;
         slab.Polygon = LopsidedOutline();
         slab.Text1 = "X";
         slab.Text2 = "Y";
         slab.Thickness = 200;
         slab.BeddingModulus = 5000; // not shown without bedding
         return slab.CreateDescriptionText2D();
     },
     {"&TFEMPLT-PLA&TX Y, h=20.00 cm", 1200, 500, 5, {}}},
    {"ThicknessRegion",
     [] {
         Tarsel_FemPlatte_KTA_Dickenb region;
         region.Polygon = LopsidedOutline();
         region.Thickness = 300;
         return region.CreateDescriptionText2D();
     },
     {"&TFEMPLT-DIC&Th=30.00 cm", 1200, 500, 5, {}}},
    {"BeddingRegion",
     [] {
         Tarsel_FemPlatte_KTA_Bettungsb region;
         region.Polygon = LopsidedOutline();
         region.BeddingModulus = 12000;
         return region.CreateDescriptionText2D();
     },
     {"&TFEMPLT-BET&TB=12000.00 kN/m3", 1200, 500, 5, {}}},
    {"ReinforcementByTexts",
     [] {
         Tarsel_FemPlatte_KTA_Bewehrung region;
         region.Polygon = LopsidedOutline();
         region.ReinMode = 0;
         region.Text1 = "R1";
         region.Text2 = "Q188A";
         region.ReinValue = 1.88;
         region.ReinValue1 = 9; // not shown in this mode
         return region.CreateDescriptionText2D();
     },
     {"&TFEMPLT-BEW&TR1 Q188A/1.88/", 1200, 500, 5, {}}},
    {"ReinforcementByValues",
     [] {
         Tarsel_FemPlatte_KTA_Bewehrung region;
         region.Polygon = LopsidedOutline();
         region.ReinMode = 1;
         region.Text1 = "R2";
         region.Text2 = "unused";
         // Mode 1 prints ReinValue1/ReinValue2/ReinValue and drops Text2, unlike mode 0, which
         // prints Text2 and ReinValue only.
         region.ReinValue1 = 2.5;
         region.ReinValue2 = 3.35;
         region.ReinValue = 1.88;
         return region.CreateDescriptionText2D();
     },
     {"&TFEMPLT-BEW&TR2 2.50/3.35/1.88/", 1200, 500, 5, {}}},
    {"SpanDirection",
     [] {
         Tarsel_FemPlatte_KTA_Tragrichtung region;
         region.Polygon = LopsidedOutline();
         region.Text1 = "S";
         region.Angle = 45;
         return region.CreateDescriptionText2D();
     },
     {"&TFEMPLT-TRA&TS 45.00 \xB0", 1200, 500, 5, {}}},
    {"ColumnRectangle",
     [] { return Column(0).CreateDescriptionText2D(); },
     {"&TFEMPLT-STU&TC1 C30/37 b/h=50.00 cm/40.00 cm", 1500, 2500, 1, {}}},
    {"ColumnCircle",
     [] {
         auto column = Column(1);
         column.H = 600; // the diameter, larger than B
         return column.CreateDescriptionText2D();
     },
     {"&TFEMPLT-STU&TC1 C30/37 d=60.00 cm", 1600, 2600, 1, {}}},
    {"ColumnHollowRectangle",
     [] { return Column(2).CreateDescriptionText2D(); },
     {"&TFEMPLT-STU&TC1 C30/37 b/h=50.00 cm/40.00 cm / bi/hi=30.00 cm/20.00 cm",
      1500,
      2500,
      1,
      {}}},
    {"ColumnHollowCircle",
     [] { return Column(3).CreateDescriptionText2D(); },
     {"&TFEMPLT-STU&TC1 C30/37 d=40.00 cm / di=20.00 cm", 1500, 2500, 1, {}}},
    {"Wall",
     [] {
         Tarsel_FemPlatte_KTA_Wand wall;
         wall.Text1 = "W1";
         wall.Text2 = "KS";
         // The wall label stands above the midpoint (2000, 0) by 240 / 2 + 80 = 200.
         wall.WallThickness = 240;
         wall.Start = {0, 0};
         wall.End = {4000, 0};
         return wall.CreateDescriptionText2D();
     },
     {"&TFEMPLT-WAN&TW1 KS, h= 24.00 cm", 2000, 200, 6, 0.0}},
    {"DownstandBeam",
     [] {
         Tarsel_FemPlatte_KTA_Unterzug beam;
         beam.Text1 = "U1";
         beam.B = 300;
         beam.H = 500;
         // The label moves left of the midpoint (0, 1500) by Bm / 2 + 80 = 680 and reads upward at
         // a quarter turn.
         beam.Bm = 1200;
         beam.Start = {0, 0};
         beam.End = {0, 3000};
         return beam.CreateDescriptionText2D();
     },
     {"&TFEMPLT-UNT&TU1, b/h= 30.00 cm/50.00 cm / bm=120.00 cm", -680, 1500, 6, kQuarterTurn}},
    {"TemperatureLoad",
     [] {
         Tarsel_FemPlatte_KTA_TempLast load;
         load.Polygon = Rectangle2000x1000();
         load.Temp1 = 20;
         // Temperatures print with one decimal, unlike the other values.
         load.Temp2 = -7.5;
         return load.CreateDescriptionText2D();
     },
     {"&TFEMPLT-TEM&T20.0/-7.5 \xB0"
      "C",
      1000, 80, 6, 0.0}},
    {"AreaLoadUniform",
     [] {
         Tarsel_FemPlatte_KTA_FlachenLast load;
         load.Polygon = Rectangle2000x1000();
         load.Uniform = true;
         load.Qz = 5.5;
         return load.CreateDescriptionText2D(-1);
     },
     {"&TFEMPLT-FLA--1&Tqz=5.50 kN/m2", 1000, 80, 6, 0.0}},
    {"AreaLoadCorner",
     [] {
         // Varies from 2 at A = (0, 0) to 4 at B = (0, 1000): 4 at corner 2.
         Tarsel_FemPlatte_KTA_FlachenLast load;
         load.Polygon = Rectangle2000x1000();
         load.Uniform = false;
         load.ValueA = 2;
         load.ValueB = 4;
         load.PointBY = 1000;
         // This must run before the corner label is built, because that label reads the stored
         // corner values.
         load.ComputeOutlineLoadValues();
         // Corner 2 is (2000, 1000); its label moves 80 right and 80 down to (2080, 920), with
         // start point 4.
         return load.CreateDescriptionText2D(2);
     },
     {"&TFEMPLT-FLA-2&Tqz=4.00 kN/m2", 2080, 920, 4, 0.0}},
    {"LineLoadConstant",
     [] { return LineLoad(true).CreateDescriptionText2D(DescText_LineLoadStart); },
     {"&TFEMPLT-LIN-QZ0&Tqz=12.50 kN/m", 1500, 80, 6, 0.0}},
    {"LineLoadAtStart",
     [] { return LineLoad(false).CreateDescriptionText2D(DescText_LineLoadStart); },
     {"&TFEMPLT-LIN-QZ1&Tqz1=12.50 kN/m", 0, 120, 2, 0.0}},
    {"LineLoadAtEnd",
     [] { return LineLoad(false).CreateDescriptionText2D(DescText_LineLoadEnd); },
     {"&TFEMPLT-LIN-QZ2&Tqz2=20.00 kN/m", 3000, 120, 2, 0.0}},
    {"LineMomentAtStartTurned",
     [] { return LineLoad(false).CreateDescriptionText2D(DescText_LineMomentStart); },
     {"&TFEMPLT-LIN-MA1&Tm1=0.06 kN/m", 0, 120, 4, 0.0}},
    {"LineMomentAtStart",
     [] {
         auto load = LineLoad(false);
         // A positive M1 keeps the plain key M.1 and start point 3 instead of MA1 and 4.
         load.M1 = 0.75;
         return load.CreateDescriptionText2D(DescText_LineMomentStart);
     },
     {"&TFEMPLT-LIN-M.1&Tm1=0.75 kN/m", 0, 120, 3, 0.0}},
    {"LineMomentAtEndTurned",
     [] {
         auto load = LineLoad(false);
         // M2 = -2.25 is past the limit, so the amount 2.25 is shown under MA2.
         load.M2 = -2.25;
         return load.CreateDescriptionText2D(DescText_LineMomentEnd);
     },
     {"&TFEMPLT-LIN-MA2&Tm2=2.25 kN/m", 3000, 120, 4, 0.0}},
    {"LineMomentAtEnd",
     [] { return LineLoad(false).CreateDescriptionText2D(DescText_LineMomentEnd); },
     {"&TFEMPLT-LIN-M.2&Tm2=1.50 kN/m", 3000, 120, 3, 0.0}},
    // Point loads at (1000, 1000), symbol arms 250 long, labels 80 beside the arm.
    {"PointForce",
     [] { return PointLoad(0, 0).CreateDescriptionText2D(DescText_PointForce); },
     {"&TFEMPLT-PUN-FZ&TFz=50.00 kN", 1250, 1080, 1, 0.0}},
    {"PointMomentX",
     [] { return PointLoad(-3, 0).CreateDescriptionText2D(DescText_PointMomentX); },
     {"&TFEMPLT-PUN-MX&TMx=3.00 kNm", 1080, 750, 4, 0.0}},
    {"PointMomentY",
     [] { return PointLoad(0, -2).CreateDescriptionText2D(DescText_PointMomentY); },
     {"&TFEMPLT-PUN-MY&TMy=2.00 kNm", 920, 1250, 2, 0.0}},
};

// Each row of the instantiation runs both tests below.
class LabelTable : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelTable, TextPlaceStartPointAndAngle) {
    ExpectLabel(GetParam().create(), GetParam().expected);
}

// The style settings are the same for every row, whatever the element.
TEST_P(LabelTable, LabelStyle) {
    const Label label = GetParam().create();
    ASSERT_TRUE(label.IsValid());
    const auto style = label->Style();
    EXPECT_TRUE(style->IsScaleDependent());
    EXPECT_TRUE(style->IsTextBlock());
    EXPECT_TRUE(style->HasTransparentBackground());
    EXPECT_EQ(style->Type(), 1);
    // Not in a drawing until the caller adds it to a placement.
    EXPECT_FALSE(label->IsInDrawing());
}

INSTANTIATE_TEST_SUITE_P(EveryRow, LabelTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LabelCase>& info) {
                             return info.param.name;
                         });

} // namespace
