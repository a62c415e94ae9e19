// Exports of several placements at once, exports inside the caller's
// transaction, and the shared settings group.

#include "ExportReadBack.h"

#include "elements/AllElements.h"
#include "hostdb/FemSettings.h"
#include "support/PointList.h"
#include "support/ScopedDrawing.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

namespace {

using namespace femplt::test;
using Kind = CKTA_DrawRecord::Kind;

// Keeps the stored order, so a test can compare the whole sequence of draw and flush calls an
// export made, not just their number.
std::vector<Kind> RecordKinds() {
    std::vector<Kind> kinds;
    for (const auto& record : CKTA_Service_Drawing::GetRecords()) {
        kinds.push_back(record.kind);
    }
    return kinds;
}

// Each test starts with one slab already exported and an empty record list, so the slab's own
// drawing never appears in RecordKinds.
class MultiPartExport : public testing::Test {
protected:
    // A slab from (0, 0) to (6000, 4000) at mid level 2900.
    MultiPartExport() {
        Tarsel_FemPlatte_KTA_Platte slab;
        slab.Polygon = RectangleOutline(0, 0, 6000, 4000);
        // Thickness keeps the element's default; the mid level 2900 the tests expect rests on that
        // default and this top level.
        slab.TopLevel = 3000.0;
        slab.ExportInKTA();
        // Must come after the slab export, or the slab's draw records would lead every expected
        // sequence.
        CKTA_Service_Drawing::ClearRecords();
    }
    const CKTA_SmartPtr<CKTA_Database>& Db() const { return drawing.Database(); }
    femplt::ScopedDrawing drawing;
};

// Four points give three segments, but the repeated point (-1000, 1000) makes one of no length, so
// only two beams are stored. Both lie at the slab's mid level 2900 although only the last point is
// on the slab. Each beam is drawn and flushed on its own.
TEST_F(MultiPartExport, BeamPolylineGivesOneBeamPerSegmentAndSkipsRepeatedPoints) {
    Tarsel_FemPlatte_KTA_Unterzug beam;
    beam.Bm = 400.0;
    // Only the last point lies on the slab; one lookup serves all segments.
    EXPECT_EQ(beam.ExportInKTA(Points({{-3000, 1000}, {-1000, 1000}, {-1000, 1000}, {1000, 1000}})),
              0);
    const auto beams = StoredPlacements(Db(), femplt::subtype::kDownstandBeam);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(PointsOf(*SlideBody(*beams[0]->GetMacro(), 0)),
              (std::vector<CStdPoint3D>{{-3000, 1000, 2900}, {-1000, 1000, 2900}}));
    EXPECT_EQ(PointsOf(*SlideBody(*beams[1]->GetMacro(), 0)),
              (std::vector<CStdPoint3D>{{-1000, 1000, 2900}, {1000, 1000, 2900}}));
    EXPECT_EQ(RecordKinds(),
              (std::vector<Kind>{Kind::DrawObject, Kind::Flush, Kind::DrawObject, Kind::Flush}));
}

// Four points give three segments, and one parapet is stored per segment. The top of each body
// lies at 2900 + 100 + 1000 = 4000: the mid level, plus half the slab thickness (which reaches the
// top face at 3000), plus D1. All of them are drawn by a single DrawAll.
TEST_F(MultiPartExport, ParapetPolylineIsDrawnOnceAtTheEnd) {
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.D1 = 1000.0;
    // The first point lies on no slab, the second does.
    EXPECT_EQ(parapet.ExportInKTA(Points({{-500, 0}, {0, 0}, {6000, 0}, {6000, 4000}})), 0);
    const auto parapets = StoredPlacements(Db(), femplt::subtype::kParapet);
    ASSERT_EQ(parapets.size(), 3u);
    for (const Placement& placement : parapets) {
        EXPECT_EQ(PointsOf(*SlideBody(*placement->GetMacro(), 0)).at(2).z, 2900 + 100 + 1000);
    }
    EXPECT_EQ(RecordKinds(), std::vector<Kind>{Kind::DrawAll});
}

// The export writes inside the transaction the caller opened and leaves it open, so the caller
// decides when to commit. The two points are drawn one after the other and then flushed once.
TEST_F(MultiPartExport, ConstraintPointsArePlacedAtTheirPointsInTheCallersTransaction) {
    CKTA_Transaction transaction;
    transaction.StartTransaction(Db(), 0);
    Tarsel_FemPlatte_KTA_ZwangsPunkt point;
    EXPECT_EQ(point.ExportInKTA(Db(), Points({{100, 100, 2900}, {200, 300, 2900}})), 0);
    EXPECT_TRUE(Db()->InTransaction());
    transaction.Commit();

    const auto points = StoredPlacements(Db(), femplt::subtype::kConstraintPoint);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(PointsOf(*SlideBody(*points[1]->GetMacro(), 0)).at(0), CStdPoint3D(100, 300, 2900));
    EXPECT_EQ(RecordKinds(), (std::vector<Kind>{Kind::DrawObject, Kind::DrawObject, Kind::Flush}));
}

// Every segment takes the level of the first point, 2900, and ignores the z values 5 and 7. Each
// segment is a separate placement with one edge.
TEST_F(MultiPartExport, ConstraintLineSegmentsLieAtTheLevelOfTheFirstPoint) {
    Tarsel_FemPlatte_KTA_ZwangsLinie line;
    EXPECT_EQ(line.ExportInKTA(Db(), Points({{0, 0, 2900}, {1000, 0, 5}, {1000, 1000, 7}})), 0);
    const auto lines = StoredPlacements(Db(), femplt::subtype::kConstraintLineOrPolygon);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(PointsOf(*SlideBody(*lines[1]->GetMacro(), 0)),
              (std::vector<CStdPoint3D>{{1000, 0, 2900}, {1000, 1000, 2900}}));
    EXPECT_EQ(SlideBody(*lines[1]->GetMacro(), 0)->GetCountOfEdges(), 1);
}

// Because the export wrote only inside the caller's transaction, aborting that transaction leaves
// no polygon stored. The mid level taken from the slab under the outline remains on the element.
TEST_F(MultiPartExport, ConstraintPolygonGoesWithTheCallersTransaction) {
    Tarsel_FemPlatte_KTA_ZwangsPolygon polygon;
    polygon.Polygon = RectangleOutline(100, 100, 200, 200);
    CKTA_Transaction transaction;
    transaction.StartTransaction(Db(), 0);
    EXPECT_EQ(polygon.ExportInKTA(Db()), 0);
    EXPECT_EQ(polygon.SlabMidLevel, 2900.0);
    transaction.Abort();
    EXPECT_TRUE(StoredPlacements(Db(), femplt::subtype::kConstraintLineOrPolygon).empty());
}

TEST_F(MultiPartExport, SettingsGroupIsWrittenOnceAndReplacedByLaterExports) {
    // Builds a list with one attribute set, holding a double attribute with id 1.
    const auto settings = [](double value) {
        auto set = CKTA_FreeAttributeSet::CreateObj();
        set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(1, value));
        return CKTA_FreeAttributeSetList{set};
    };
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Position = {1000, 1000};
    // The returned UUID is that of the column's placement, which the check below confirms.
    const CKTA_UUID first = column.ExportInKTAWithCommonData(settings(1.0));
    Tarsel_FemPlatte_KTA_TempLast load;
    load.Polygon = RectangleOutline(0, 0, 500, 500);
    load.ExportInKTAWithCommonData(settings(2.0));

    // Two exports still leave a single settings group, and its one set carries the later value
    // 2.0, not 1.0.
    EXPECT_EQ(first, StoredPlacements(Db(), femplt::subtype::kColumn).at(0)->GetKTA_UUID());
    const CKTA_DBObjectList groups =
        CKTA_DatabaseQuery(Db()).GetAllObjects(CKTA_BasisElementGroup::ExtractRuntimeClass());
    ASSERT_EQ(groups.size(), 1u);
    const auto group = CKTA_SmartPtr<CKTA_BasisElementGroup>::DynamicCast(groups[0]);
    EXPECT_EQ(group->Style()->Name(), femplt::kFemSettingsGroupName);
    const auto& sets = group->GetFreeAttributesStyle()->GetAttributeSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(
        CKTA_SmartPtr<CKTA_FreeDoubleAttribute>::DynamicCast(sets[0]->FindAttribute(1))->Value(),
        2.0);
}

// For a rectangle given from (100, 200) to (600, 900), the first edge runs from (100, 200) to
// (600, 200), and that edge becomes A to B.
TEST_F(MultiPartExport, UniformAreaLoadTakesItsFirstEdgeAsReferenceLine) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = RectangleOutline(100, 200, 600, 900);
    load.Uniform = true;
    load.Qz = 4.0;
    load.ExportInKTAWithCommonData({});
    EXPECT_EQ(load.PointAX, 100.0);
    EXPECT_EQ(load.PointAY, 200.0);
    EXPECT_EQ(load.PointBX, 600.0);
    EXPECT_EQ(load.PointBY, 200.0);
}

} // namespace
