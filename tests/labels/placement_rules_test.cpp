// The placement rules and the worked cases: reversed lines, the moment sign
// rule, and the point load's quadrant rule.
#include "LabelExpectations.h"

#include "elements/LinienLast.h"
#include "elements/PunktLast.h"
#include "elements/Wand.h"
#include "labels/DescTextPart.h"
#include "labels/LabelPlacement.h"

#include <cmath>
#include <numbers>

namespace {

using femplt::test::ExpectedLabel;
using femplt::test::ExpectLabel;

constexpr double kPi = std::numbers::pi;

struct LineCase {
    CStdPoint3D end; // the line starts at (0, 0)
    double angle;
    bool reversed;
};

TEST(LineReading, TextReadsLeftToRightWhateverTheLineDirection) {
    const LineCase cases[] = {
        {{1000, 0}, 0.0, false},
        {{-1000, 0}, 0.0, true},
        {{0, 1000}, kPi / 2, false},
        {{0, -1000}, kPi / 2, true},
        {{1000, -1000}, -kPi / 4, false},
        {{-1000, -1000}, kPi / 4, true},
        {{-1000, 1000}, -kPi / 4, true},
        {{1000, 1000}, kPi / 4, false},
        {{0, 0}, 0.0, false}, // a line without length reads like one to the right
    };
    for (const LineCase& line : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << line.end.x << ", " << line.end.y << ")");
        const femplt::LineReading reading = femplt::ReadLine({0, 0}, line.end);
        EXPECT_NEAR(reading.angle, line.angle, 1e-15);
        EXPECT_EQ(reading.reversed, line.reversed);
        EXPECT_GT(reading.angle, -kPi / 2);
        EXPECT_LE(reading.angle, kPi / 2);
    }
}

TEST(LineReading, NormalTurnsBySinglePrecisionQuarterTurn) {
    // cos of 90 deg rounded to a float is not 0: the label sits a hair left.
    const femplt::LineReading reading = femplt::ReadLine({0, 0}, {1000, 0});
    EXPECT_NEAR(reading.normal.x, -4.371139e-8, 1e-14);
    EXPECT_NE(reading.normal.x, 0.0);
    EXPECT_NEAR(reading.normal.y, 1.0, 1e-12);
}

TEST(VertexMean, IsTheMeanOfThePointsAndNoneWithoutPoints) {
    CStdPoint3DArray outline;
    EXPECT_FALSE(femplt::VertexMean(outline).has_value());
    outline.Add({0, 0, 5});
    outline.Add({900, 0, 5});
    outline.Add({0, 300, 5});
    const auto mean = femplt::VertexMean(outline);
    ASSERT_TRUE(mean.has_value());
    EXPECT_DOUBLE_EQ(mean->x, 300);
    EXPECT_DOUBLE_EQ(mean->y, 100);
}

Tarsel_FemPlatte_KTA_Wand Wall(CStdPoint3D end) {
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Text1 = "W";
    wall.Text2 = "2";
    wall.WallThickness = 200;
    wall.Start = {0, 0};
    wall.End = end;
    return wall;
}

TEST(WallLabel, WallRunningLeftIsReadBackwardsAndLabelledAbove) {
    // atan2(-0, 1000) = 0: above the midpoint by WallThickness / 2 + 80.
    ExpectLabel(Wall({-1000, 0}).CreateDescriptionText2D(),
                {"&TFEMPLT-WAN&TW 2, h= 20.00 cm", -500, 180, 6, 0.0});
}

TEST(WallLabel, WallRunningDownIsReadUpwardsAndLabelledLeft) {
    ExpectLabel(Wall({0, -1000}).CreateDescriptionText2D(),
                {"&TFEMPLT-WAN&TW 2, h= 20.00 cm", -180, -500, 6, kPi / 2});
}

Tarsel_FemPlatte_KTA_LinienLast MomentLoad(double m1, CStdPoint3D start, CStdPoint3D end) {
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.Start = start;
    load.End = end;
    load.M1 = m1;
    load.M2 = m1;
    return load;
}

TEST(LineMomentLabel, SmallNegativeMomentKeepsItsSign) {
    const auto load = MomentLoad(-0.04, {0, 0}, {3000, 0});
    ExpectLabel(load.CreateDescriptionText2D(DescText_LineMomentStart),
                {"&TFEMPLT-LIN-M.1&Tm1=-0.04 kN/m", 0, 120, 3, 0.0});
    ExpectLabel(load.CreateDescriptionText2D(DescText_LineMomentEnd),
                {"&TFEMPLT-LIN-M.2&Tm2=-0.04 kN/m", 3000, 120, 3, 0.0});
}

TEST(LineMomentLabel, NegativeMomentBeyondTheLimitShowsItsAmount) {
    const auto load = MomentLoad(-0.06, {0, 0}, {3000, 0});
    ExpectLabel(load.CreateDescriptionText2D(DescText_LineMomentStart),
                {"&TFEMPLT-LIN-MA1&Tm1=0.06 kN/m", 0, 120, 4, 0.0});
    ExpectLabel(load.CreateDescriptionText2D(DescText_LineMomentEnd),
                {"&TFEMPLT-LIN-MA2&Tm2=0.06 kN/m", 3000, 120, 4, 0.0});
}

TEST(LineMomentLabel, ReversedLineShowsTheAmountOfAnyMoment) {
    // Read from (3000, 0) back to (0, 0): the texts stay above the line.
    for (const double moment : {0.3, -0.04}) {
        SCOPED_TRACE(moment);
        const auto load = MomentLoad(moment, {3000, 0}, {0, 0});
        const std::string amount = moment > 0 ? "0.30" : "0.04";
        ExpectLabel(load.CreateDescriptionText2D(DescText_LineMomentStart),
                    {"&TFEMPLT-LIN-MA1&Tm1=" + amount + " kN/m", 3000, 120, 4, 0.0});
        ExpectLabel(load.CreateDescriptionText2D(DescText_LineMomentEnd),
                    {"&TFEMPLT-LIN-MA2&Tm2=" + amount + " kN/m", 0, 120, 4, 0.0});
    }
}

struct QuadrantCase {
    double mx;
    double my;
    double angle;
    ExpectedLabel expected;
};

TEST(PointForceLabel, QuadrantBySignsOfTheMoments) {
    // Load at (1000, 1000); the symbol's arms are 250 long.
    const std::string text = "&TFEMPLT-PUN-FZ&TFz=-12.00 kN";
    const double r30 = 250 * std::cos(kPi / 6);
    const QuadrantCase cases[] = {
        {0, 0, 0, {text, 1250, 1080, 1, 0.0}},             // no moments: arm 3
        {1, 1, 0, {text, 1250, 1080, 1, 0.0}},             // both positive: arm 3
        {-1, -1, 0, {text, 750, 920, 3, 0.0}},             // arm 1, turned 180
        {-1, 1, 0, {text, 920, 1250, 2, 0.0}},             // arm 0, turned 90
        {1, -1, 0, {text, 1080, 750, 4, 0.0}},             // arm 2, turned -90
        {0, 1, 0, {text, 920, 1250, 2, 0.0}},              // Mx 0 counts as not positive
        {1, 0, 0, {text, 1080, 750, 4, 0.0}},              // My 0 counts as not positive
        {0, -1, 0, {text, 750, 920, 3, 0.0}},              // both not positive
        {0, 0, 30, {text, 1000 + r30, 1125 + 80, 1, 0.0}}, // mostly along x
        {0, 0, 60, {text, 1125 - 80, 1000 + r30, 2, 0.0}}, // mostly along y
        {0, 0, 180, {text, 750, 920, 3, 0.0}},             // the symbol turned over
    };
    for (const QuadrantCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Mx " << c.mx << " My " << c.my << " Angle " << c.angle);
        Tarsel_FemPlatte_KTA_PunktLast load;
        load.Position = {1000, 1000};
        load.Fz = -12;
        load.Mx = c.mx;
        load.My = c.my;
        load.Angle = c.angle;
        ExpectLabel(load.CreateDescriptionText2D(DescText_PointForce), c.expected);
    }
}

TEST(PointForceLabel, QuadrantMovesCarrySinglePrecisionNoise) {
    // The move up is 80 * (cos, sin) of a float quarter turn: x is off by
    // about 3.5e-6, not exactly the anchor's.
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Fz = 1;
    const auto label = load.CreateDescriptionText2D(DescText_PointForce);
    const double x = label->GetInsertionPoint()->X();
    EXPECT_NE(x, 250.0);
    EXPECT_NEAR(x, 250.0, 1e-5);
}

TEST(PointLoadLabels, ForceAndMomentsStandAtDifferentArms) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = {0, 0};
    load.Fz = 10;
    load.Mx = 2;
    load.My = 3;
    // Both moments positive: force on arm 3 (+x), Mx a quarter turn on (+y),
    // My a quarter turn back (-y).
    ExpectLabel(load.CreateDescriptionText2D(DescText_PointForce),
                {"&TFEMPLT-PUN-FZ&TFz=10.00 kN", 250, 80, 1, 0.0});
    ExpectLabel(load.CreateDescriptionText2D(DescText_PointMomentX),
                {"&TFEMPLT-PUN-MX&TMx=2.00 kNm", -80, 250, 2, 0.0});
    ExpectLabel(load.CreateDescriptionText2D(DescText_PointMomentY),
                {"&TFEMPLT-PUN-MY&TMy=3.00 kNm", 80, -250, 4, 0.0});
}

} // namespace
