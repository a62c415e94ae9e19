// The figures of a placed mesh, kept so that list and check never read its body back.
#include "femplt/MeshFigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace femplt::test {
namespace {

MeshFigures Sample() {
    MeshFigures figures;
    figures.summary.points = 1002001;
    figures.summary.edges = 4000000;
    figures.summary.minX = -0.1;
    figures.summary.minY = 1.0 / 3.0;
    figures.summary.maxX = 20000.000000000004;
    figures.summary.maxY = 2e-300;
    figures.summary.first.z = 2875.0;
    figures.shapes.elements = 1000000;
    figures.shapes.longestEdge = 20.000000000000004;
    figures.shapes.distorted = 7;
    // An element of no area: an angle of 0, one of 180, an edge of no length.
    figures.shapes.worst.push_back({12, 3000.0, 6.666666666666667, {0.0, 180.0, 0.0, 600.0}});
    figures.shapes.worst.push_back(
        {13, 1.0, 2.0, {std::numeric_limits<double>::quiet_NaN(), 179.2, 300.007, 600.0}});
    return figures;
}

TEST(MeshFiguresTest, TheTextGivesBackEveryFigureBitForBit) {
    const MeshFigures original = Sample();
    const auto back = ParseMeshFigures(MeshFiguresText(original));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->summary.shape, OutlineShape::Wire);
    EXPECT_EQ(back->summary.Json(), original.summary.Json());
    EXPECT_EQ(back->summary.Text(), original.summary.Text());
    EXPECT_EQ(back->shapes.elements, original.shapes.elements);
    EXPECT_EQ(back->shapes.longestEdge, original.shapes.longestEdge);
    EXPECT_EQ(back->shapes.distorted, original.shapes.distorted);
    ASSERT_EQ(back->shapes.worst.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const DistortedMeshElement& a = original.shapes.worst[i];
        const DistortedMeshElement& b = back->shapes.worst[i];
        EXPECT_EQ(b.number, a.number);
        EXPECT_EQ(b.x, a.x);
        EXPECT_EQ(b.y, a.y);
        EXPECT_EQ(std::isnan(b.shape.smallestAngle), std::isnan(a.shape.smallestAngle));
        if (!std::isnan(a.shape.smallestAngle)) {
            EXPECT_EQ(b.shape.smallestAngle, a.shape.smallestAngle);
        }
        EXPECT_EQ(b.shape.largestAngle, a.shape.largestAngle);
        EXPECT_EQ(b.shape.shortestEdge, a.shape.shortestEdge);
        EXPECT_EQ(b.shape.longestEdge, a.shape.longestEdge);
    }
    EXPECT_EQ(back->shapes.worst[0].shape.AspectRatio(), std::numeric_limits<double>::infinity());
}

// A drawing's text is outside input: anything else than the figures is no figures (and the
// mesh is measured from its body instead).
TEST(MeshFiguresTest, ATextThatIsNotFiguresGivesNone) {
    const std::string good = MeshFiguresText(Sample());
    const std::string noWorst = "5 16 0 0 6000 4000 2875 4 6000 0 0";
    ASSERT_TRUE(ParseMeshFigures(noWorst).has_value());
    for (const std::string& text : std::vector<std::string>{
             std::string(), good.substr(0, good.size() / 2), // cut short
             good + " 1",                                    // one number too many
             good + "x",                                     // junk at the end
             "-5 16 0 0 6000 4000 2875 4 6000 0 0",          // a negative count
             "5.5 16 0 0 6000 4000 2875 4 6000 0 0",         // a fractional count
             "1e300 16 0 0 6000 4000 2875 4 6000 0 0",       // a count beyond any mesh
             "5 16 0 0 6000 4000 2875 4 6000 0 6",           // more worst elements than kept
             "5 16 0 0 6000 4000 2875 4 6000 0 1",           // one announced, none given
             "5,16 0 0 6000 4000 2875 4 6000 0 0",           // not a number
         }) {
        EXPECT_FALSE(ParseMeshFigures(text).has_value()) << text;
    }
}

} // namespace
} // namespace femplt::test
