// How femplt tells the kinds of placed elements apart.
#include "femplt/SceneKind.h"

#include <gtest/gtest.h>

namespace femplt {
namespace {

struct Counts {
    int points;
    int edges;
    const char* kind; // nullptr: fits no rule
};

// The constraint line and polygon share sub-type 74; the analysis tells them apart by
// the outline's point and edge counts, and drops what fits neither.
TEST(KindOfPlacementTest, SubType74ByPointAndEdgeCounts) {
    const Counts cases[] = {
        {2, 1, "constraint_line"},
        {1, 0, "constraint_line"},
        {2, 0, "constraint_line"},
        {4, 3, "constraint_line"},
        {3, 3, "constraint_polygon"},
        {5, 5, "constraint_polygon"},
        {5, 3, nullptr},
        {3, 1, nullptr},
        {4, 6, nullptr},
    };
    for (const Counts& c : cases) {
        const SceneKind* kind = KindOfPlacement(74, c.points, c.edges);
        if (c.kind == nullptr) {
            EXPECT_EQ(kind, nullptr) << c.points << " points, " << c.edges << " edges";
        } else {
            ASSERT_NE(kind, nullptr) << c.points << " points, " << c.edges << " edges";
            EXPECT_STREQ(kind->Name(), c.kind);
        }
    }
}

TEST(KindOfPlacementTest, EveryOtherKindBySubTypeAlone) {
    for (const SceneKind* kind : AllSceneKinds()) {
        if (kind->SubType() != 74) {
            EXPECT_EQ(KindOfPlacement(kind->SubType(), 4, 4), kind) << kind->Name();
        }
        EXPECT_EQ(FindSceneKind(kind->Name()), kind);
    }
    EXPECT_EQ(KindOfPlacement(72, 100, 300), nullptr) << "the mesh is no scene kind";
    EXPECT_EQ(KindOfPlacement(66, 4, 4), nullptr);
    EXPECT_EQ(FindSceneKind("Tarsel_FemPlatte_KTA_Platte"), nullptr);
}

} // namespace
} // namespace femplt
