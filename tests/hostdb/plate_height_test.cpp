// The slab under an element: the free function over points and the members
// of the area elements, against slabs placed in an in-memory drawing.

#include "SlabPlacements.h"

#include "elements/AllElements.h"
#include "hostdb/PlateHeight.h"
#include "platform/kta/CKTA_RuntimeSystem.h"

#include <gtest/gtest.h>

namespace {

using femplt::ScopedDrawing;
using femplt::test::PlaceSlab;
using femplt::test::RectangleOutline;
using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

// What the lookup hands back; the sentinels show an output left alone.
struct Lookup {
    // Each output starts at -1, a value no placed slab uses, so a test can tell whether the lookup
    // wrote it.
    bool found = false;
    double thickness = -1.0;
    double topLevel = -1.0;
    double supportHeight = -1.0;
    int slabCount = -1;
    Placement slab;
};

// Works on a single point or on a point array. It forwards to the free lookup and gathers its
// outputs and its result into one value.
template <class Where>
Lookup LookUp(const CKTA_SmartPtr<CKTA_Database>& database, const Where& where,
              bool allPointsOnSlab = false) {
    Lookup r;
    r.found =
        Tarsel_FemPlatte_KTA_GetPlatteHoehe(database, where, r.thickness, r.topLevel,
                                            r.supportHeight, r.slabCount, r.slab, allPointsOnSlab);
    return r;
}

// drawing is declared before db, so it is built first and db can bind to its database.
class SlabHeight : public testing::Test {
protected:
    ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
};

TEST_F(SlabHeight, OneSlabGivesItsThicknessTopLevelAndSecondLevel) {
    const Placement slab = PlaceSlab(db, RectangleOutline(0, 0, 5000, 4000), 220.0, 3000.0, 2750.0);

    const Lookup r = LookUp(db, CStdPoint3D(1000.0, 1000.0, 999.0)); // z plays no part
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.thickness, 220.0);
    EXPECT_EQ(r.topLevel, 3000.0);
    EXPECT_EQ(r.supportHeight, 2750.0);
    EXPECT_EQ(r.slabCount, 1);
    EXPECT_EQ(r.slab, slab);
}

TEST_F(SlabHeight, NoSlabUnderThePointLeavesEveryOutputAsItWas) {
    PlaceSlab(db, RectangleOutline(0, 0, 5000, 4000), 220.0, 3000.0, 2750.0);
    const Lookup r = LookUp(db, CStdPoint3D(6000.0, 1000.0, 0.0));
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.thickness, -1.0);
    EXPECT_EQ(r.topLevel, -1.0);
    EXPECT_EQ(r.supportHeight, -1.0);
    EXPECT_EQ(r.slabCount, -1);
    EXPECT_TRUE(r.slab.IsNull());
}

TEST_F(SlabHeight, ADrawingWithoutSlabsHasNoSlabAnywhere) {
    EXPECT_FALSE(LookUp(db, CStdPoint3D(0.0, 0.0, 0.0)).found);
    EXPECT_FALSE(LookUp(db, RectangleOutline(0, 0, 10, 10)).found);
}

// At (4500, 2000) both slabs hold the single point, one each. The tie goes to the first stored
// slab, and slabCount still reports that 2 slabs were touched.
TEST_F(SlabHeight, OfTwoOverlappingSlabsTheOneMostPointsTouchWinsAndTiesGoToTheFirstStored) {
    const Placement first =
        PlaceSlab(db, RectangleOutline(0, 0, 5000, 4000), 200.0, 3000.0, 2800.0);
    const Placement second =
        PlaceSlab(db, RectangleOutline(4000, 0, 9000, 4000), 300.0, 6000.0, 5700.0);

    const Lookup overlap = LookUp(db, CStdPoint3D(4500.0, 2000.0, 0.0));
    EXPECT_TRUE(overlap.found);
    EXPECT_EQ(overlap.slab, first);
    EXPECT_EQ(overlap.thickness, 200.0);
    EXPECT_EQ(overlap.slabCount, 2);

    const Lookup onlySecond = LookUp(db, CStdPoint3D(8000.0, 2000.0, 0.0));
    EXPECT_EQ(onlySecond.slab, second);
    EXPECT_EQ(onlySecond.topLevel, 6000.0);
    EXPECT_EQ(onlySecond.supportHeight, 5700.0);

    // An outline reaching further onto the second slab takes the second.
    const CStdPoint3DArray outline = RectangleOutline(4500, 1000, 7000, 3000);
    // Two corners at x 4500 lie on the first slab, while all four lie on the second, so the second
    // slab wins 4 to 2.
    const Lookup mostly = LookUp(db, outline);
    EXPECT_EQ(mostly.slab, second);
    EXPECT_EQ(mostly.slabCount, 2);
}

// The wall's second point at x 7000 lies off the slab. One point on the slab is enough without the
// flag, but with the flag set every point must be on it.
TEST_F(SlabHeight, WithTheFlagSetEveryPointMustLieOnTheSlab) {
    PlaceSlab(db, RectangleOutline(0, 0, 5000, 4000), 220.0, 3000.0, 2750.0);
    CStdPoint3DArray wall;
    wall.Add(CStdPoint3D(1000.0, 1000.0, 0.0));
    wall.Add(CStdPoint3D(7000.0, 1000.0, 0.0));
    EXPECT_TRUE(LookUp(db, wall, false).found);
    EXPECT_FALSE(LookUp(db, wall, true).found);
}

// The members: the outline decides, the point argument does not; the
// element keeps its values where no slab lies, and the mid level is left alone.
template <class Element> class MemberSlabHeight : public SlabHeight {};
using AreaElements =
    testing::Types<Tarsel_FemPlatte_KTA_Aussparung, Tarsel_FemPlatte_KTA_Dickenb,
                   Tarsel_FemPlatte_KTA_Bettungsb, Tarsel_FemPlatte_KTA_Bewehrung,
                   Tarsel_FemPlatte_KTA_Tragrichtung, Tarsel_FemPlatte_KTA_FlachenLast,
                   Tarsel_FemPlatte_KTA_TempLast, Tarsel_FemPlatte_KTA_ZwangsPolygon>;
// The same member checks run for each of the eight area element types.
TYPED_TEST_SUITE(MemberSlabHeight, AreaElements);

TYPED_TEST(MemberSlabHeight, TakesTheValuesOfTheSlabUnderItsOutline) {
    PlaceSlab(this->db, RectangleOutline(0, 0, 5000, 4000), 240.0, 3300.0, 3050.0);

    TypeParam onSlab;
    onSlab.Polygon = RectangleOutline(4000, 1000, 6000, 2000); // one corner outside
    onSlab.SlabMidLevel = 123.0;
    CStdPoint3D farAway(90000.0, 90000.0, 0.0);
    // farAway lies under no slab, yet the values are found, because the member uses the element's
    // outline and not this point.
    onSlab.GetPlatteHoehe(farAway);
    EXPECT_EQ(onSlab.SlabThickness, 240.0);
    EXPECT_EQ(onSlab.SlabTopLevel, 3300.0);
    EXPECT_EQ(onSlab.SupportHeight, 3050.0);
    // The mid level keeps its value of 123; the member does not write it.
    EXPECT_EQ(onSlab.SlabMidLevel, 123.0);

    TypeParam offSlab;
    offSlab.Polygon = RectangleOutline(7000, 1000, 8000, 2000);
    CStdPoint3D inside(1000.0, 1000.0, 0.0);
    offSlab.GetPlatteHoehe(inside);
    // A default-built element shows the values the member leaves alone when no slab lies under the
    // outline.
    const TypeParam fresh;
    EXPECT_EQ(offSlab.SlabThickness, fresh.SlabThickness);
    EXPECT_EQ(offSlab.SlabTopLevel, fresh.SlabTopLevel);
    EXPECT_EQ(offSlab.SupportHeight, fresh.SupportHeight);
}

// With every document removed there is no drawing to search, so the host exception passes through.
// The thickness keeps its default.
TEST(MemberSlabHeightWithoutDocument, PassesTheHostErrorOn) {
    CKTA_RuntimeSystem::RemoveAllDocuments();
    Tarsel_FemPlatte_KTA_Dickenb region;
    region.Polygon = RectangleOutline(0, 0, 10, 10);
    CStdPoint3D unused;
    EXPECT_THROW(region.GetPlatteHoehe(unused), CKTA_AppException);
    EXPECT_EQ(region.SlabThickness, femplt::kDefaultSlabThickness);
}

} // namespace
