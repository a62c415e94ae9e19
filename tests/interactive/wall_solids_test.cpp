// Solids of the walls for the 3D views, kept in the drawing with their walls.

#include "EveryElementDrawing.h"
#include "SolidChecks.h"

#include "elements/Platte.h"
#include "elements/Wand.h"
#include "hostdb/ElementKinds.h"
#include "interactive/WallSolids.h"
#include "platform/kta/KTA.h"
#include "support/RecordingHost.h"
#include "support/ScopedWorkDirectory.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <string>

namespace femplt {
namespace {

using namespace femplt::test;

// Keeps only the owned objects that cast to a polyhedron, which is how a wall's solid is stored.
CKTA_DBObjectList OwnedSolids(const CKTA_DBObject& placement) {
    CKTA_DBObjectList solids;
    for (const auto& owned : placement.GetOwnedObjects()) {
        if (CKTA_SmartPtr<CKTA_BasisPolyhedron3D>::DynamicCast(owned)) {
            solids.push_back(owned);
        }
    }
    return solids;
}

// Counts every polyhedron in the database. Tests compare this count before and after a call rather
// than reading it as an absolute number.
std::size_t StoredBodies(const CKTA_SmartPtr<CKTA_Database>& database) {
    return CKTA_DatabaseQuery(database)
        .GetAllObjects(CKTA_BasisPolyhedron3D::ExtractRuntimeClass())
        .size();
}

// Exports a wall of thickness 300 between two plan points.
void ExportWall(CStdPoint3D start, CStdPoint3D end) {
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = start;
    wall.End = end;
    wall.WallThickness = 300.0;
    wall.ExportInKTA();
}

// A wall's face at one plan point: no length.
OutlinePlacement WallWithoutLength() {
    Tarsel_FemPlatte_KTA_Wand wall;
    OutlinePlacement placement;
    placement.subType = subtype::kWall;
    placement.macroType = macrotype::kLine;
    // Two corners at the slab mid level and two at the wall foot, all at the same plan point,
    // together with a default wall's record.
    placement.outline.Add({1000, 1000, kSlabMid});
    placement.outline.Add({1000, 1000, kSlabMid});
    placement.outline.Add({1000, 1000, kWallFoot});
    placement.outline.Add({1000, 1000, kWallFoot});
    placement.attributes = wall.WriteAttributes();
    return placement;
}

class WallSolidsTest : public ::testing::Test {
protected:
    RecordingHost host;
};

TEST_F(WallSolidsTest, EveryWallOwnsOneSolidFromStartToEndBelowTheSlab) {
    ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
    ExportOneElementOfEveryKind();
    // A second wall, running along y from (7000, 1000) to (7000, 3000), next to the fixture wall
    // along x.
    ExportWall({7000, 1000}, {7000, 3000});

    // The call returns 0 in every test here, even when a failure is shown.
    EXPECT_EQ(Tarsel_FemPlatte_Animate_Element(drawing.Document()), 0);
    EXPECT_TRUE(host.Messages().empty());
    const std::size_t bodies = StoredBodies(db);

    const std::vector<Placement> walls = PlacementsOfSubType(db, subtype::kWall);
    ASSERT_EQ(walls.size(), 2u);
    struct Expected {
        std::array<double, 3> min, max;
    };
    // The bounds come from the wall axis widened across it by half the thickness, from the wall
    // foot up to the slab mid level. The 300 wall spans 7000 ± 150 in x, and the fixture wall
    // spans 1000 ± 120 in y.
    const Expected expected[] = {{{1000, 880, kWallFoot}, {4000, 1120, kSlabMid}},
                                 {{6850, 1000, kWallFoot}, {7150, 3000, kSlabMid}}};
    for (std::size_t i = 0; i < walls.size(); ++i) {
        SCOPED_TRACE(i);
        const CKTA_DBObjectList solids = OwnedSolids(*walls[i]);
        ASSERT_EQ(solids.size(), 1u);
        const auto body = solids[0]->GetGeometry<CKTA_GeoPolyhedron3D>();
        EXPECT_EQ(BoundsOf(*body).min, expected[i].min);
        EXPECT_EQ(BoundsOf(*body).max, expected[i].max);
        EXPECT_GT(SignedVolume(*body), 0.0);
        const auto face = walls[i]->GetMacro()->GetMacroSlides().at(0)->GetObjects().at(0);
        // The solid takes the colour of its wall's face.
        EXPECT_EQ(solids[0]->GetCommonStyle()->Color(), face->GetCommonStyle()->Color());
        // The wall must be the solid's only owner.
        const CKTA_DBObjectList owners = CKTA_DatabaseQuery(db).GetOwners(solids[0]);
        ASSERT_EQ(owners.size(), 1u);
        EXPECT_EQ(owners[0]->GetKTA_UUID(), walls[i]->GetKTA_UUID());
    }
    for (const int other : {subtype::kSlab, subtype::kParapet, subtype::kColumn}) {
        EXPECT_TRUE(OwnedSolids(*OnlyPlacement(db, other)).empty()) << other;
    }

    // Again: each wall's solid is replaced, not added to.
    EXPECT_EQ(Tarsel_FemPlatte_Animate_Element(drawing.Document()), 0);
    // Running again leaves the polyhedron count unchanged and one solid per wall, so each old
    // solid is replaced.
    EXPECT_EQ(StoredBodies(db), bodies);
    for (const Placement& wall : PlacementsOfSubType(db, subtype::kWall)) {
        EXPECT_EQ(OwnedSolids(*wall).size(), 1u);
    }
}

TEST_F(WallSolidsTest, DrawingWithoutWallsGetsNothing) {
    ScopedDrawing drawing;
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Polygon = RectangleOutline(0, 0, 5000, 5000);
    slab.ExportInKTA();
    const std::size_t bodies = StoredBodies(drawing.Database());

    EXPECT_EQ(Tarsel_FemPlatte_Animate_Element(drawing.Document()), 0);
    // The slab gets no solid, so the count stays the same.
    EXPECT_EQ(StoredBodies(drawing.Database()), bodies);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(WallSolidsTest, WallWithoutLengthGetsNoSolidAndTheOthersDo) {
    ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
    const Placement pointLike = PlaceOutline(db, WallWithoutLength());
    ExportWall({0, 0}, {2000, 0});

    EXPECT_EQ(Tarsel_FemPlatte_Animate_Element(drawing.Document()), 0);
    EXPECT_TRUE(host.Messages().empty());
    // A wall with no length is skipped without a message, while the other wall still gets its
    // solid; the test takes walls[1] as the exported wall.
    EXPECT_TRUE(OwnedSolids(*pointLike).empty());
    const std::vector<Placement> walls = PlacementsOfSubType(db, subtype::kWall);
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(OwnedSolids(*walls[1]).size(), 1u);
}

// A wall without its record fails the whole call: the failure is shown and
// the walls before it keep no solid in the drawing.
TEST_F(WallSolidsTest, FailureIsShownAndNothingIsKept) {
    ScopedWorkDirectory work;
    // A file-backed drawing, so what the call kept can be checked after reopening the file.
    const std::string file = work.File("walls.db");
    CKTA_UUID goodWall;
    std::size_t bodies = 0;
    {
        ScopedDrawing drawing(file);
        ExportWall({0, 0}, {2000, 0});
        goodWall = OnlyPlacement(drawing.Database(), subtype::kWall)->GetKTA_UUID();
        OutlinePlacement withoutRecord = WallWithoutLength();
        // Without attributes the placed wall has no element record, which makes the call fail with
        // a null-reference exception.
        withoutRecord.attributes.clear();
        PlaceOutline(drawing.Database(), withoutRecord);
        bodies = StoredBodies(drawing.Database());

        EXPECT_EQ(Tarsel_FemPlatte_Animate_Element(drawing.Document()), 0);
        EXPECT_EQ(host.PlainTexts(),
                  std::vector<std::string>{std::string("KTA-exception: ") +
                                           CKTA_NullReferenceException().GetMessage()});
    }
    // Reopened after the first drawing closed, the file holds the same polyhedron count as before
    // the call. The good wall owns no solid, even though it came before the failing one.
    ScopedDrawing reopened(file);
    EXPECT_EQ(StoredBodies(reopened.Database()), bodies);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> wall;
    CKTA_DatabaseQuery(reopened.Database()).GetObjectByUUID(goodWall, wall);
    ASSERT_TRUE(wall);
    EXPECT_TRUE(OwnedSolids(*wall).empty());
}

} // namespace
} // namespace femplt
