// Rebuilding the elements after the host moved points of their placements.

#include "EveryElementDrawing.h"

#include "elements/AllElements.h"
#include "hostdb/CaughtFailure.h"
#include "hostdb/ElementKinds.h"
#include "interactive/PlacedPointMove.h"
#include "interactive/PointModification.h"
#include "platform/kta/KTA.h"
#include "support/RecordingHost.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace femplt {
namespace {

using namespace femplt::test;

// Sub-types whose placements the update must rebuild. OnlyPlacement is used on each of them, so
// the fixture drawing holds exactly one placement of each kind. The number of erased objects is
// checked against the count of entries here, which is 13.
constexpr int kRebuilt[] = {subtype::kSlab,
                            subtype::kWall,
                            subtype::kColumn,
                            subtype::kParapet,
                            subtype::kThicknessRegion,
                            subtype::kDownstandBeam,
                            subtype::kBeddingRegion,
                            subtype::kReinforcementRegion,
                            subtype::kSpanDirectionRegion,
                            subtype::kPointLoad,
                            subtype::kLineLoad,
                            subtype::kAreaLoad,
                            subtype::kTemperatureLoad};
// Sub-types the update must leave alone: their placements keep their macros and are never drawn
// invisible. The fixture holds four such placements in all, as the assertion below requires.
constexpr int kLeftAlone[] = {subtype::kOpening, subtype::kConstraintPoint,
                              subtype::kConstraintLineOrPolygon};

// Gives the two opposite corners of one selection box at level zero. The move takes corners in
// pairs, so several boxes are passed by appending their pairs one after another.
CKTA_GeoPoint3DList Box(double x1, double y1, double x2, double y2) {
    return {CKTA_GeoPoint3D::CreateObj(x1, y1, 0.0), CKTA_GeoPoint3D::CreateObj(x2, y2, 0.0)};
}

// Drops the height so that plan positions can be compared. Wall and column points keep their own z
// values, such as the slab mid level or the wall foot.
CStdPoint3D Plan(const CStdPoint3D& p) {
    return {p.x, p.y, 0.0};
}

// Gathers the object ids of the drawing-service records of one kind, in the order they were
// recorded. This lets two kinds be compared for order as well as content.
std::vector<CKTA_UUID> Recorded(CKTA_DrawRecord::Kind kind) {
    std::vector<CKTA_UUID> objects;
    for (const CKTA_DrawRecord& record : CKTA_Service_Drawing::GetRecords()) {
        if (record.kind == kind) {
            objects.push_back(record.object);
        }
    }
    return objects;
}

// Each test or case makes its own drawing (an in-memory drawing is one per
// process while it is open).
class PointModificationTest : public ::testing::Test {
protected:
    // The record list is reached through static calls, so it outlives each test. Clearing it at
    // both ends keeps one test's draws out of the next test's checks.
    PointModificationTest() { CKTA_Service_Drawing::ClearRecords(); }
    ~PointModificationTest() override { CKTA_Service_Drawing::ClearRecords(); }

    // Collects what the code under test shows to the user; an empty list means the update ran
    // without a shown failure.
    RecordingHost host;
};

TEST_F(PointModificationTest, EveryRebuiltElementFollowsItsMovedPointsAndKeepsItsData) {
    ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
    ExportOneElementOfEveryKind();
    // Snapshots taken before the move, keyed by sub-type: the outline, the raw bytes of the
    // element record, and the macro id, which a rebuild must replace.
    std::map<int, CStdPoint3DArray> outlines;
    std::map<int, std::vector<BYTE>> records;
    std::map<int, CKTA_UUID> macros;
    for (const int subType : kRebuilt) {
        const Placement placement = OnlyPlacement(db, subType);
        outlines[subType] = OutlineOf(placement);
        records[subType] = RecordOf(placement);
        macros[subType] = placement->GetMacro()->GetKTA_UUID();
    }
    std::map<CKTA_UUID, CKTA_UUID> untouchedMacros;
    for (const int subType : kLeftAlone) {
        for (const Placement& placement : PlacementsOfSubType(db, subType)) {
            untouchedMacros[placement->GetKTA_UUID()] = placement->GetMacro()->GetKTA_UUID();
        }
    }
    ASSERT_EQ(untouchedMacros.size(), 4u);
    // Clears the records left by the export, so only the update's erases, redraws and flush are
    // counted.
    CKTA_Service_Drawing::ClearRecords();

    // The box from (-1000, -1000) to (9000, 7000) encloses every point of the fixture drawing, so
    // each outline point moves by (500, 250). The update is then told the same move.
    MovePlacedPointsInBoxes(db, Box(-1000, -1000, 9000, 7000), 500, 250);
    FemUdate_PointModif(drawing.Document(), 500, 250);

    EXPECT_TRUE(host.Messages().empty());
    for (const int subType : kRebuilt) {
        SCOPED_TRACE("sub-type " + std::to_string(subType));
        const Placement placement = OnlyPlacement(db, subType);
        EXPECT_EQ(OutlineOf(placement), Shifted(outlines[subType], 500, 250));
        // The element record must come through the rebuild byte for byte; only the geometry
        // changes.
        EXPECT_EQ(RecordOf(placement), records[subType]);
        // A new macro id shows that the placement got a new body rather than an edited one.
        EXPECT_NE(placement->GetMacro()->GetKTA_UUID(), macros[subType]) << "not rebuilt";
        // The move now lives in the body, so the placement's matrix must be back at identity.
        EXPECT_TRUE(placement->Style()->Matrix()->IsIdentity());
    }
    // Each rebuilt placement is drawn invisible once before it is redrawn; placements that are
    // left alone never appear in this list.
    std::vector<CKTA_UUID> erased = Recorded(CKTA_DrawRecord::Kind::DrawObjectInvisible);
    EXPECT_EQ(erased.size(), std::size(kRebuilt));
    EXPECT_EQ(Recorded(CKTA_DrawRecord::Kind::DrawObject), erased) << "redrawn in the same order";
    ASSERT_FALSE(CKTA_Service_Drawing::GetRecords().empty());
    // A single flush closes the redraw after all placements.
    EXPECT_EQ(CKTA_Service_Drawing::GetRecords().back().kind, CKTA_DrawRecord::Kind::Flush);
    // Each placement that is left alone must still hold the macro it had before the update and
    // must never have been erased.
    for (const auto& [placementId, macroId] : untouchedMacros) {
        CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
        CKTA_DatabaseQuery(db).GetObjectByUUID(placementId, placement);
        EXPECT_EQ(placement->GetMacro()->GetKTA_UUID(), macroId);
        EXPECT_EQ(std::count(erased.begin(), erased.end(), placementId), 0);
    }
}

TEST_F(PointModificationTest, ElementReadBackFromTheRebuiltPlacementHasTheMovedGeometry) {
    ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
    ExportOneElementOfEveryKind();
    // Only the wall's start and the column lie in the boxes.
    MovePlacedPointsInBoxes(
        db,
        [] {
            // A box around the wall's start at (1000, 1000). The second box encloses the column at
            // (2000, 2000), and both pairs go into one list.
            CKTA_GeoPoint3DList boxes = Box(900, 900, 1100, 1100);
            const CKTA_GeoPoint3DList column = Box(1900, 1900, 2100, 2100);
            boxes.insert(boxes.end(), column.begin(), column.end());
            return boxes;
        }(),
        -300, 400);
    FemUdate_PointModif(drawing.Document(), -300, 400);

    // Reading the wall back from the rebuilt placement shows that its record still parses and that
    // its data, thickness 240 and text W1, survived.
    Tarsel_FemPlatte_KTA_Wand wall;
    const Placement wallPlacement = OnlyPlacement(db, subtype::kWall);
    wall.ReadAttributes(wallPlacement);
    const CStdPoint3DArray axis = OutlineOf(wallPlacement);
    // The start (1000, 1000) moved by (-300, 400) gives (700, 1400).
    EXPECT_EQ(Plan(axis[0]), CStdPoint3D(700, 1400));
    EXPECT_EQ(Plan(axis[1]), CStdPoint3D(4000, 1000)) << "the end stays";
    EXPECT_EQ(wall.WallThickness, 240.0);
    EXPECT_EQ(wall.Text1, "W1");

    const CStdPoint3DArray column = OutlineOf(OnlyPlacement(db, subtype::kColumn));
    // The column at (2000, 2000) moved by (-300, 400) gives (1700, 2400); its top and bottom
    // levels are kept.
    EXPECT_EQ(Plan(column[0]), CStdPoint3D(1700, 2400));
    EXPECT_EQ(column[0].z, kSlabMid);
    EXPECT_EQ(column[1].z, kWallFoot);
}

// The wall's axis when the host moved only the corners at its foot by
// (300, 200): the move that the host reports decides which corners count.
TEST_F(PointModificationTest, WallRuleTakesTheFootCornersOnlyWhenTheyFollowedTheMove) {
    // A move as reported to the update, and the plan axis the wall must end with.
    struct Case {
        double reportedDx, reportedDy;
        CStdPoint3D start, end;
    };
    const Case cases[] = {
        {300, 200, {1300, 1200}, {4300, 1200}}, // the foot followed the move
        {305, 205, {1300, 1200}, {4300, 1200}}, // differences (-5, -5): signed, below 0.1
        {0, 0, {1000, 1000}, {4000, 1000}},     // 300 beyond the move: the mid-plane corners
        {300, 0, {1000, 1000}, {4000, 1000}},   // y is 200 beyond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reportedDx) + ", " + std::to_string(c.reportedDy));
        ScopedDrawing fresh;
        ExportOneElementOfEveryKind();
        const CKTA_SmartPtr<CKTA_Database>& db = fresh.Database();
        const Placement wall = OnlyPlacement(db, subtype::kWall);
        // The wall's face is the first object of the first slide of its macro. Its points form a
        // flat x, y, z list, so corner k starts at index 3k.
        const auto face = wall->GetMacro()->GetMacroSlides().at(0)->GetObjects().at(0);
        std::vector<double>& xyz = face->GetGeometry<CKTA_GeoPolyhedron3D>()->Points();
        // Corners 2 and 3 lie at the foot, and only they move by (300, 200). The mid-plane corners
        // 0 and 1 stay put, so the reported move alone decides which pair gives the axis.
        for (const std::size_t corner : {2u, 3u}) {
            xyz.at(3 * corner) += 300;
            xyz.at(3 * corner + 1) += 200;
        }
        // Stores the edited placement so the update reads the moved corners from the database.
        db->StoreObject(wall);

        FemUdate_PointModif(fresh.Document(), c.reportedDx, c.reportedDy);

        const CStdPoint3DArray axis = OutlineOf(OnlyPlacement(db, subtype::kWall));
        EXPECT_EQ(Plan(axis[0]), c.start);
        EXPECT_EQ(Plan(axis[1]), c.end);
    }
}

// A placement the host moved as a whole carries its move in its matrix; the
// rebuild takes the moved outline into the body and resets the matrix, so the
// area load's reference points, which follow the matrix when read, must be
// written back moved as well.
TEST_F(PointModificationTest, AreaLoadMovedAsAWholeKeepsItsReferencePointsWithIt) {
    ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = RectangleOutline(1000, 1000, 2000, 1500);
    load.PointAX = 1000;
    load.PointAY = 1000;
    load.PointBX = 2000;
    load.PointBY = 1000;
    load.ExportInKTA();
    const Placement placed = OnlyPlacement(db, subtype::kAreaLoad);
    // Moves the whole placement by (500, 250) through its matrix only; the body and the record
    // stay as exported.
    placed->Style()->Matrix()->Translation(500, 250, 0);
    db->StoreObject(placed);

    // A second update with no move must not shift the already rebuilt outline or the reference
    // points again. Both end up one move from where they started, at (1500, 1250) and (2500,
    // 1250).
    FemUdate_PointModif(drawing.Document(), 0, 0);
    FemUdate_PointModif(drawing.Document(), 0, 0);

    const Placement rebuilt = OnlyPlacement(db, subtype::kAreaLoad);
    EXPECT_TRUE(rebuilt->Style()->Matrix()->IsIdentity());
    EXPECT_EQ(Plan(OutlineOf(rebuilt)[0]), CStdPoint3D(1500, 1250));
    Tarsel_FemPlatte_KTA_FlachenLast read;
    read.ReadAttributes(rebuilt);
    EXPECT_EQ(CStdPoint3D(read.PointAX, read.PointAY), CStdPoint3D(1500, 1250));
    EXPECT_EQ(CStdPoint3D(read.PointBX, read.PointBY), CStdPoint3D(2500, 1250));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PointModificationTest, DrawingWithoutElementsOnlyFlushes) {
    ScopedDrawing drawing;
    FemUdate_PointModif(drawing.Document(), 10, 10);
    // The flush is the only record: with no placements, nothing is erased or drawn.
    ASSERT_EQ(CKTA_Service_Drawing::GetRecords().size(), 1u);
    EXPECT_EQ(CKTA_Service_Drawing::GetRecords()[0].kind, CKTA_DrawRecord::Kind::Flush);
    EXPECT_TRUE(host.Messages().empty());
}

// A placement that cannot be rebuilt ends the update with the failure shown:
// the elements before it stay rebuilt, it and those after it stay as they
// were, and nothing is redrawn.
TEST_F(PointModificationTest, FailureIsShownAndEndsTheUpdateWithoutRedraw) {
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = {0, 0};
    wall.End = {1000, 0};
    const CKTA_FreeAttributeSetList wallRecord = wall.WriteAttributes();
    OutlinePlacement withoutRecord;
    withoutRecord.subType = subtype::kWall;
    withoutRecord.macroType = macrotype::kLine;
    withoutRecord.outline = RectangleOutline(0, 0, 1000, 0);
    // A copy of the record-less wall, cut down to two open corners but given a valid wall record.
    // It therefore fails on its outline, not on its data.
    OutlinePlacement twoCorners = withoutRecord;
    // Removing index 3 before index 2 keeps the second index pointing at the intended corner.
    twoCorners.outline.RemoveAt(3);
    twoCorners.outline.RemoveAt(2);
    twoCorners.closed = false;
    twoCorners.attributes = wallRecord;
    struct Case {
        const char* what;
        // Binds to the two local placements above, which outlive the case list.
        const OutlinePlacement& broken;
        std::string message;
    };
    const Case cases[] = {
        {"no element record", withoutRecord,
         std::string("KTA-exception: ") + CKTA_NullReferenceException().GetMessage()},
        {"a wall body of two corners", twoCorners,
         std::string(kCaughtUndefinedFailureText) +
             ": The placement of sub-type 57 shows 2 outline points; its element needs 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedDrawing fresh;
        const CKTA_SmartPtr<CKTA_Database>& db = fresh.Database();
        Tarsel_FemPlatte_KTA_Platte slab;
        slab.Polygon = RectangleOutline(0, 0, 5000, 5000);
        // The export order is slab, broken wall, column. The update stops at the broken wall, so
        // only the slab ends up rebuilt.
        slab.ExportInKTA();
        const Placement broken = PlaceOutline(db, c.broken);
        Tarsel_FemPlatte_KTA_Stuetze column;
        column.Position = {2000, 2000};
        column.ExportInKTA();
        const CKTA_UUID slabMacro = OnlyPlacement(db, subtype::kSlab)->GetMacro()->GetKTA_UUID();
        const CKTA_UUID brokenMacro = broken->GetMacro()->GetKTA_UUID();
        const CKTA_UUID columnMacro =
            OnlyPlacement(db, subtype::kColumn)->GetMacro()->GetKTA_UUID();
        // Clears whatever the export recorded or showed, so only the update's effects are checked.
        CKTA_Service_Drawing::ClearRecords();
        host.Clear();

        FemUdate_PointModif(fresh.Document(), 0, 0);

        // Exactly one message is shown, and it is the failure text.
        EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{c.message});
        EXPECT_NE(OnlyPlacement(db, subtype::kSlab)->GetMacro()->GetKTA_UUID(), slabMacro);
        EXPECT_EQ(broken->GetMacro()->GetKTA_UUID(), brokenMacro);
        EXPECT_EQ(OnlyPlacement(db, subtype::kColumn)->GetMacro()->GetKTA_UUID(), columnMacro);
        // Neither draws nor a flush follow a failure, not even for the slab that was already
        // rebuilt.
        EXPECT_TRUE(Recorded(CKTA_DrawRecord::Kind::DrawObject).empty());
        EXPECT_TRUE(Recorded(CKTA_DrawRecord::Kind::Flush).empty());
    }
}

} // namespace
} // namespace femplt
