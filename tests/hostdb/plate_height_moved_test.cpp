// A slab's new height carried to the elements on it, and the two point
// tests that decide what lies on the slab.

#include "ExportReadBack.h"

#include "elements/AllElements.h"
#include "elements/SupportSpring.h"
#include "hostdb/PlateHeightMoved.h"
#include "support/ScopedDrawing.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace femplt::test;

const CStdPoint3DArray kSquare = RectangleOutline(0, 0, 1000, 1000);

struct PointCase {
    CStdPoint3D point;
    bool inside;
    bool onEdge;
};

class SlabPointTests : public testing::TestWithParam<PointCase> {};

TEST_P(SlabPointTests, CrossingTestAndEdgeDistance) {
    const PointCase& c = GetParam();
    EXPECT_EQ(IsPointInPolygon(kSquare, c.point), c.inside);
    EXPECT_EQ(IsPointOnPolygonEdge(kSquare, c.point, femplt::kSlabEdgeTolerance), c.onEdge);
}

INSTANTIATE_TEST_SUITE_P(
    Square, SlabPointTests,
    testing::Values(PointCase{{500, 500}, true, false},
                    // On the left edge the crossing test says outside; the edge test catches it.
                    PointCase{{0, 500}, false, true}, PointCase{{-0.05, 500}, false, true},
                    // 0.1 away is no longer on the edge.
                    PointCase{{-0.1, 500}, false, false}, PointCase{{500, -0.05}, false, true},
                    // Beyond a corner, but within the tolerance of both edges' extents.
                    PointCase{{1000.05, 1000.05}, false, true},
                    // On the bottom edge's line, far beyond its end.
                    PointCase{{1200, 0}, false, false}, PointCase{{1000, 500}, true, true}));

TEST(SlabPointTests, EdgesOfNoLengthArePassedOver) {
    CStdPoint3DArray outline = kSquare;
    outline.InsertAt(1, outline[0]);
    EXPECT_TRUE(IsPointOnPolygonEdge(outline, {500, 0}, 0.1));
    EXPECT_FALSE(IsPointOnPolygonEdge(outline, {-50, 0}, 0.1));
}

class PlateHeightMoved : public testing::Test {
protected:
    // The slab from (0, 0) to (6000, 4000): top 3000, thickness 200, support 2800.
    PlateHeightMoved() {
        Tarsel_FemPlatte_KTA_Platte slab;
        slab.Polygon = RectangleOutline(0, 0, 6000, 4000);
        slab.TopLevel = 3000.0;
        slab.Thickness = 200.0;
        slab.SecondLevel = 2800.0;
        slab.ExportInKTA();
    }

    const CKTA_SmartPtr<CKTA_Database>& Db() const { return drawing.Database(); }

    template <class E> Placement Export(E element) {
        element.ExportInKTA();
        return StoredPlacements(Db()).back();
    }

    // The new values: thickness 300, support height 3100, top level 3500.
    void MoveSlabHeight() {
        CKTA_DBObjectList placements;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(Db(), placements);
        CKTA_Transaction transaction;
        transaction.StartTransaction(Db(), 0);
        UpdateElementsWhenPlateHeightMoved(Db(), RectangleOutline(0, 0, 6000, 4000), placements,
                                           300.0, 3100.0, 3500.0);
        transaction.Commit();
    }

    static double BodyLevel(const Placement& placement) {
        return PointsOf(*SlideBody(*placement->GetMacro(), 0)).at(0).z;
    }

    femplt::ScopedDrawing drawing;
};

constexpr double kOldMid = 2900.0;
constexpr double kNewMid = 3350.0;

TEST_F(PlateHeightMoved, ElementsOnTheSlabAndAtItsEdgeTakeTheNewValues) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Position = {2000, 2000};
    const Placement columnPlacement = Export(column);

    // Only the start lies on the slab, exactly on its edge.
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = {0, 2000};
    wall.End = {-2000, 2000};
    const Placement wallPlacement = Export(wall);

    Tarsel_FemPlatte_KTA_Dickenb region;
    region.Polygon = RectangleOutline(5000, 3000, 7000, 5000);
    const Placement regionPlacement = Export(region);

    Tarsel_FemPlatte_KTA_ZwangsPunkt constraintPoint;
    constraintPoint.Position = {3000, 1000};
    const Placement constraintPlacement = Export(constraintPoint);

    Tarsel_FemPlatte_KTA_ZwangsPolygon constraintPolygon;
    constraintPolygon.Polygon = RectangleOutline(100, 100, 200, 200);
    const Placement polygonPlacement = Export(constraintPolygon);

    MoveSlabHeight();

    for (const Placement& placement :
         {columnPlacement, wallPlacement, regionPlacement, constraintPlacement, polygonPlacement}) {
        SCOPED_TRACE(placement->Style()->Name());
        EXPECT_EQ(BodyLevel(placement), kNewMid);
        EXPECT_TRUE(placement->Style()->Matrix()->IsIdentity());
    }
    // The foot of the column follows the new support height.
    EXPECT_EQ(PointsOf(*SlideBody(*columnPlacement->GetMacro(), 0)).at(1).z, 3500.0 - 3100.0);
    // The records carry the new values too.
    Tarsel_FemPlatte_KTA_Wand readWall;
    readWall.ReadAttributes(wallPlacement);
    EXPECT_EQ(readWall.SlabThickness, 300.0);
    EXPECT_EQ(readWall.SlabTopLevel, 3500.0);
    EXPECT_EQ(readWall.SupportHeight, 3100.0);
    // The constraint polygon keeps being a polygon.
    EXPECT_EQ(SlideBody(*polygonPlacement->GetMacro(), 0)->GetCountOfEdges(), 4);
}

TEST_F(PlateHeightMoved, ElementsOffTheSlabStayAsTheyWere) {
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.Start = {0, -500};
    parapet.End = {6000, -500};
    const Placement parapetPlacement = Export(parapet);
    // No slab under it: the export gave it the default levels.
    const double parapetLevel = BodyLevel(parapetPlacement);

    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = {-0.1, 2000};
    load.SlabTopLevel = 3000.0;
    load.SlabThickness = 200.0;
    const Placement loadPlacement = Export(load);

    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = {-0.1, 1000};
    wall.End = {-2000, 1000};
    const Placement wallPlacement = Export(wall);

    const std::vector<Placement> unchanged{parapetPlacement, loadPlacement, wallPlacement};
    std::vector<CKTA_UUID> macros;
    for (const Placement& placement : unchanged) {
        macros.push_back(placement->GetMacro()->GetKTA_UUID());
    }

    MoveSlabHeight();

    for (std::size_t i = 0; i < unchanged.size(); ++i) {
        SCOPED_TRACE(unchanged[i]->Style()->Name());
        EXPECT_EQ(unchanged[i]->GetMacro()->GetKTA_UUID(), macros[i]);
    }
    EXPECT_EQ(BodyLevel(parapetPlacement), parapetLevel);
    Tarsel_FemPlatte_KTA_PunktLast readLoad;
    readLoad.ReadAttributes(loadPlacement);
    EXPECT_EQ(readLoad.SlabTopLevel, 3000.0);
}

TEST_F(PlateHeightMoved, ParapetOnTheEdgeFollowsTheSlab) {
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.Start = {0, 0};
    parapet.End = {6000, 0};
    parapet.D1 = 900.0;
    const Placement placement = Export(parapet);

    MoveSlabHeight();

    Tarsel_FemPlatte_KTA_Bruestung read;
    read.ReadAttributes(placement);
    EXPECT_EQ(read.SlabThickness, 300.0);
    EXPECT_EQ(read.SlabTopLevel, 3500.0);
    EXPECT_EQ(read.SupportHeight, 3100.0);
    EXPECT_EQ(read.D1, 900.0);
    // Kind 0 stands from the mid plane to D1 above the top face.
    const std::vector<CStdPoint3D> face = PointsOf(*SlideBody(*placement->GetMacro(), 0));
    const auto [low, high] = std::minmax_element(
        face.begin(), face.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    EXPECT_EQ(low->z, kNewMid);
    EXPECT_EQ(high->z, 3500.0 + 900.0);
}

TEST_F(PlateHeightMoved, ComputedSpringsFollowTheSupportHeightAndGivenOnesStay) {
    // k = E*A/h for the vertical spring of a column, E*t/h for a wall per metre
    // (docs/scene.md); h = 3.1 m after the change, E in kN/m2. Tolerance 1e-9
    // relative: the same formula, evaluated in another order.
    Tarsel_FemPlatte_KTA_Stuetze computed;
    computed.Position = {2000, 2000};
    computed.B = 400.0;
    computed.H = 400.0;
    computed.EModul = 33000.0;
    computed.LagerbedZ = femplt::kSupportElasticComputed;
    computed.CountLagerbedValues();
    const Placement computedPlacement = Export(computed);

    Tarsel_FemPlatte_KTA_Stuetze given = computed;
    given.Position = {4000, 2000};
    given.LagerbedZ = femplt::kSupportElasticGiven;
    given.FederZ = 123456.0;
    const Placement givenPlacement = Export(given);

    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = {500, 500};
    wall.End = {5500, 500};
    wall.WallThickness = 240.0;
    wall.EModul = 5000.0;
    wall.LagerbedZ = femplt::kSupportElasticComputed;
    const Placement wallPlacement = Export(wall);

    MoveSlabHeight();

    Tarsel_FemPlatte_KTA_Stuetze readComputed;
    readComputed.ReadAttributes(computedPlacement);
    const double columnSpring = 33000.0 * 1000.0 * 0.4 * 0.4 / 3.1;
    EXPECT_NEAR(readComputed.FederZ, columnSpring, columnSpring * 1e-9);
    Tarsel_FemPlatte_KTA_Stuetze readGiven;
    readGiven.ReadAttributes(givenPlacement);
    EXPECT_EQ(readGiven.FederZ, 123456.0);
    Tarsel_FemPlatte_KTA_Wand readWall;
    readWall.ReadAttributes(wallPlacement);
    const double wallSpring = 5000.0 * 1000.0 * 0.24 / 3.1;
    EXPECT_NEAR(readWall.FederZ, wallSpring, wallSpring * 1e-9);
}

TEST_F(PlateHeightMoved, PlacementWithoutElementRecordEndsTheRunWithTheHostError) {
    OutlinePlacement column;
    column.subType = femplt::subtype::kColumn;
    column.macroType = femplt::macrotype::kPoint;
    column.outline.Add({1000, 1000, kOldMid});
    column.closed = false;
    const Placement placement = PlaceOutline(Db(), column);
    EXPECT_THROW(UpdateElementsWhenPlateHeightMoved(Db(), RectangleOutline(0, 0, 6000, 4000),
                                                    {placement}, 300.0, 3100.0, 3500.0),
                 CKTA_NullReferenceException);
}

} // namespace
