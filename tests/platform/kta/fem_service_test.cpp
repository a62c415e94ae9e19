/*
 * Tests for the FEM services on macro placements in a drawing. They cover finding the slab under
 * plan points and its values, the cached `CKTA_FemSlabs` lookup, listing FEM elements, linking a
 * mesh to its slab, importing ASF results, and swapping an element's macro. Slabs are placements
 * of sub type 56 with a readable slab record, and their outlines are tested after the placement's
 * matrix is applied. When slabs overlap, the one touched by the most points wins, and a tie goes
 * to the slab stored first. `CKTA_FemSlabs` reads the slabs once and must give the same answers as
 * `GetFemPlateHeight`, even after the drawing changes.
 */
#include "KtaTestObjects.h"
#include "support/ScopedDrawing.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace kta_test;
using Service = CKTA_Service_BasisMacroPlacement;

namespace {

// The outputs start at -1 so a test can see whether the lookup wrote to them at all.
struct PlateHeight {
    bool found = false;
    double thickness = -1, topLevel = -1, supportHeight = -1;
    int slabCount = -1;
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
};

PlateHeight plateHeight(const CKTA_SmartPtr<CKTA_Database>& db, const std::vector<XY>& points,
                        bool allPoints = false) {
    CKTA_GeoPoint2DList plan;
    for (const auto& p : points) {
        plan.push_back(CKTA_GeoPoint2D::CreateObj(p.x, p.y));
    }
    PlateHeight result;
    // `GetFemPlateHeight` fills the outputs only when it finds a slab. `slabCount` is the number
    // of slabs that qualified, not the number of points.
    result.found = CKTA_Service_BasisMacroPlacement::GetFemPlateHeight(
        db, plan, result.thickness, result.topLevel, result.supportHeight, result.slabCount,
        result.slab, allPoints);
    return result;
}

} // namespace

TEST(KtaFemPlateHeight, OneSlabGivesItsRecordValuesAndPlacement) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto slab = SlabPlacement(db, Square(0, 0, 1000), 3000.0, 250.0, 2800.0);

    const PlateHeight inside = plateHeight(db, {{500, 500}});
    ASSERT_TRUE(inside.found);
    EXPECT_EQ(inside.thickness, 250.0);
    EXPECT_EQ(inside.topLevel, 3000.0);
    EXPECT_EQ(inside.supportHeight, 2800.0);
    EXPECT_EQ(inside.slabCount, 1);
    EXPECT_TRUE(inside.slab == slab);

    // On the outline, and closer than 0.1 outside it, lie on the slab.
    EXPECT_TRUE(plateHeight(db, {{1000, 500}}).found);
    // The tolerance is 0.1. 1000.09 is 0.09 outside the edge and counts. (-0.05, -0.05) is about
    // 0.071 from the corner and counts. 1000.1 is not within the tolerance.
    EXPECT_TRUE(plateHeight(db, {{1000.09, 500}}).found);
    EXPECT_TRUE(plateHeight(db, {{-0.05, -0.05}}).found);
    EXPECT_FALSE(plateHeight(db, {{1000.1, 500}}).found);
}

TEST(KtaFemPlateHeight, NoSlabLeavesTheOutputsAsTheyWere) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    EXPECT_FALSE(plateHeight(db, {{5, 5}}).found);
    SlabPlacement(db, Square(0, 0, 100), 3000.0, 250.0, 2800.0);
    // This square covers (500, 500), but its sub type is not a slab, so it must not be found.
    AreaPlacement(db, Square(0, 0, 5000), 61); // not a slab

    const PlateHeight none = plateHeight(db, {{500, 500}});
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.thickness, -1);
    EXPECT_EQ(none.topLevel, -1);
    EXPECT_EQ(none.supportHeight, -1);
    EXPECT_EQ(none.slabCount, -1);
    EXPECT_TRUE(none.slab.IsNull());
    // With no plan points there is nothing to look up, so the result is false.
    EXPECT_FALSE(plateHeight(db, {}).found);

    // A slab without a readable record does not count.
    AreaPlacement(db, Square(400, 400, 200), 56);
    EXPECT_FALSE(plateHeight(db, {{500, 500}}).found);
}

TEST(KtaFemPlateHeight, OfOverlappingSlabsTheOneMostPointsTouchThenTheFirstStored) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto lower = SlabPlacement(db, Square(0, 0, 1000), 3000.0, 200.0, 2800.0);
    auto upper = SlabPlacement(db, Square(500, 0, 1000), 6000.0, 300.0, 5700.0);

    // The lower slab covers x 0 to 1000 and the upper covers x 500 to 1500. At x 700 both qualify,
    // so the count is 2 and the tie goes to the one stored first.
    const PlateHeight overlap = plateHeight(db, {{700, 500}});
    ASSERT_TRUE(overlap.found);
    EXPECT_EQ(overlap.slabCount, 2);
    EXPECT_TRUE(overlap.slab == lower); // tie: stored first
    EXPECT_EQ(overlap.topLevel, 3000.0);

    // The upper slab contains all three points, while the lower contains only x 700, so the upper
    // slab wins.
    const PlateHeight more = plateHeight(db, {{700, 500}, {1200, 500}, {1400, 500}});
    ASSERT_TRUE(more.found);
    EXPECT_EQ(more.slabCount, 2);
    EXPECT_TRUE(more.slab == upper);
    EXPECT_EQ(more.thickness, 300.0);
    EXPECT_EQ(more.supportHeight, 5700.0);

    // With every point required only the slab under all of them qualifies.
    const PlateHeight all = plateHeight(db, {{100, 500}, {700, 500}}, true);
    ASSERT_TRUE(all.found);
    EXPECT_EQ(all.slabCount, 1);
    EXPECT_TRUE(all.slab == lower);
    // No single slab contains both x 100 and x 1400.
    EXPECT_FALSE(plateHeight(db, {{100, 500}, {1400, 500}}, true).found);
}

TEST(KtaFemPlateHeight, MovedSlabIsFoundWhereItWasMovedTo) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto slab = SlabPlacement(db, Square(0, 0, 100), 3000.0, 200.0, 2800.0);
    // Only the placement's matrix moves, not the macro's outline. The lookup must apply the
    // translation, so the slab now lies at x 10000 to 10100.
    slab->Style()->Matrix()->Translation(10000, 0, 0);
    db->StoreObject(slab);
    EXPECT_FALSE(plateHeight(db, {{50, 50}}).found);
    EXPECT_TRUE(plateHeight(db, {{10050, 50}}).found);
}

// The slabs read once for many lookups must weigh them exactly as the lookup that reads the
// drawing each time: the same slab values and count for every case of the rules above.
TEST(KtaFemSlabs, LookUpAsGetFemPlateHeightDoes) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    SlabPlacement(db, Square(0, 0, 1000), 3000.0, 200.0, 2800.0);
    SlabPlacement(db, Square(500, 0, 1000), 6000.0, 300.0, 5700.0);
    AreaPlacement(db, Square(0, 0, 5000), 61);      // not a slab
    // This placement has sub type 56 but no slab record, so it must never count. The case at
    // (2050, 2050) checks that.
    AreaPlacement(db, Square(2000, 2000, 100), 56); // a slab without its record
    SlabPlacement(db, Square(3000, 0, 10), 9000.0, 150.0, 8700.0);
    // The cache is built after every slab is stored. Each case below compares every output,
    // including outputs left at -1.
    CKTA_FemSlabs slabs(db);
    const struct {
        std::vector<XY> points;
        bool allPoints;
    } cases[] = {
        {{{500, 500}}, false},
        {{{700, 500}}, false},
        {{{700, 500}, {1200, 500}, {1400, 500}}, false},
        {{{100, 500}, {700, 500}}, true},
        {{{100, 500}, {1400, 500}}, true},
        {{{1500.09, 500}}, false},
        {{{1500.1, 500}}, false},
        {{{-0.05, -0.05}}, true},
        {{{2050, 2050}}, false},
        {{{3005, 5}}, true},
        {{{4000, 4000}}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        const PlateHeight expected = plateHeight(db, c.points, c.allPoints);
        CKTA_GeoPoint2DList plan;
        for (const auto& p : c.points) {
            plan.push_back(CKTA_GeoPoint2D::CreateObj(p.x, p.y));
        }
        PlateHeight got;
        got.found = slabs.GetFemPlateHeight(plan, got.thickness, got.topLevel, got.supportHeight,
                                            got.slabCount, c.allPoints);
        const std::string where =
            c.points.empty() ? std::string("no points") : "at x " + std::to_string(c.points[0].x);
        EXPECT_EQ(got.found, expected.found) << where;
        EXPECT_EQ(got.thickness, expected.thickness) << where;
        EXPECT_EQ(got.topLevel, expected.topLevel) << where;
        EXPECT_EQ(got.supportHeight, expected.supportHeight) << where;
        EXPECT_EQ(got.slabCount, expected.slabCount) << where;
    }
}

// Read once, they must still follow every change of the drawing's slabs: a slab added,
// moved, given other values, removed, or added and then rolled back.
TEST(KtaFemSlabs, FollowTheDrawingsSlabsAfterTheFirstLookup) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    // The cache is built while the drawing has no slabs. Every later result depends on it noticing
    // changes after its first read.
    CKTA_FemSlabs slabs(db);
    const auto topLevelAt = [&](double x, double y) {
        double thickness = -1, topLevel = -1, supportHeight = -1;
        int count = 0;
        const bool found = slabs.GetFemPlateHeight({CKTA_GeoPoint2D::CreateObj(x, y)}, thickness,
                                                   topLevel, supportHeight, count, false);
        return found ? topLevel : -1.0;
    };
    EXPECT_EQ(topLevelAt(50, 50), -1.0);

    auto slab = SlabPlacement(db, Square(0, 0, 100), 3000.0, 200.0, 2800.0);
    EXPECT_EQ(topLevelAt(50, 50), 3000.0);
    // Storing an element of a different sub type must not disturb the cached slab.
    AreaPlacement(db, Square(0, 0, 100), 58); // another element changes nothing
    EXPECT_EQ(topLevelAt(50, 50), 3000.0);

    slab->Style()->Matrix()->Translation(10000, 0, 0);
    db->StoreObject(slab);
    EXPECT_EQ(topLevelAt(50, 50), -1.0);
    EXPECT_EQ(topLevelAt(10050, 50), 3000.0);

    // New attribute sets replace the slab record, so the top level changes from 3000 to 4500.
    slab->GetFreeAttributesStyle()->SetAttributeSets(SlabAttributes(4500.0, 250.0, 4200.0));
    db->StoreObject(slab);
    EXPECT_EQ(topLevelAt(10050, 50), 4500.0);

    db->DeleteObject(slab);
    EXPECT_EQ(topLevelAt(10050, 50), -1.0);

    CKTA_Transaction transaction;
    transaction.StartTransaction(db, 0);
    SlabPlacement(db, Square(0, 0, 100), 6000.0, 200.0, 5800.0);
    EXPECT_EQ(topLevelAt(50, 50), 6000.0);
    // After the abort the slab added inside the transaction is gone, and the cache must drop it as
    // well.
    transaction.Abort();
    EXPECT_EQ(topLevelAt(50, 50), -1.0);
}

TEST(KtaFemElements, AllFemPlacementsInStorageOrder) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    for (int subType : {74, 55, 56, 75, 72, 60}) {
        AreaPlacement(db, Square(0, 0, 10), subType);
    }
    // The list starts with a text object. Every element read back is cast to a placement, so the
    // call must replace the list's contents rather than add to them.
    CKTA_DBObjectList elements = {CKTA_BasisText::CreateObj()};
    ASSERT_TRUE(CKTA_Service_BasisMacroPlacement::GetAllFemElements(db, elements));
    std::vector<int> found;
    for (const auto& element : elements) {
        found.push_back(
            CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(element)->Style()->SubType());
    }
    // Of the six sub types, only 74, 56, 72 and 60 are returned, in the order they were stored.
    EXPECT_EQ(found, (std::vector<int>{74, 56, 72, 60}));
    CKTA_DBObjectList active;
    ASSERT_TRUE(CKTA_Service_BasisMacroPlacement::GetAllActiveNotDeletedFemElements(db, active));
    EXPECT_EQ(active.size(), 4u);
    // A null database gives false and an empty list.
    EXPECT_FALSE(CKTA_Service_BasisMacroPlacement::GetAllFemElements({}, active));
    EXPECT_TRUE(active.empty());
}

TEST(KtaFemConnection, MeshIsOwnedByItsSlabAndTheLinkSurvivesReopening) {
    TemporaryFolder dir;
    const std::string path = dir.File("plan.ndw");
    CKTA_UUID slabId, meshId;
    {
        auto db = CKTA_RuntimeSystem::openDatabase(path);
        auto slab = SlabPlacement(db, Square(0, 0, 1000), 3000.0, 200.0, 2800.0);
        auto mesh = AreaPlacement(db, Square(0, 0, 1000), 72);
        CKTA_Service_BasisMacroPlacement::SetConnection(db, slab, mesh);
        // Connecting the same mesh twice leaves one owned object. A text object cannot be
        // connected and throws.
        CKTA_Service_BasisMacroPlacement::SetConnection(db, slab, mesh); // once only
        EXPECT_EQ(slab->GetOwnedObjects().size(), 1u);
        EXPECT_THROW(
            CKTA_Service_BasisMacroPlacement::SetConnection(db, slab, CKTA_BasisText::CreateObj()),
            CKTA_AppException);
        slabId = slab->GetKTA_UUID();
        meshId = mesh->GetKTA_UUID();
        CKTA_RuntimeSystem::closeDatabase(db);
    }
    auto db = CKTA_RuntimeSystem::openDatabase(path);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    ASSERT_TRUE(CKTA_DatabaseQuery(db).GetObjectByUUID(slabId, slab));
    ASSERT_EQ(slab->GetOwnedObjects().size(), 1u);
    EXPECT_EQ(slab->GetOwnedObjects()[0]->GetKTA_UUID(), meshId);
    const CKTA_DBObjectList tied = CKTA_Service_BasisMacroPlacement::GetConnections(db, slab);
    ASSERT_EQ(tied.size(), 1u);
    // `GetConnections` returns the same object that the slab owns, not a separate copy of it.
    EXPECT_TRUE(tied[0] == slab->GetOwnedObjects()[0]);
    // Storing the slab again keeps the link.
    db->StoreObject(slab);
    EXPECT_EQ(CKTA_Service_BasisMacroPlacement::GetConnections(db, slab).size(), 1u);
    CKTA_RuntimeSystem::closeDatabase(db);
}

TEST(KtaFemImport, AnExplicitSlabWinsOverTheCurrentFemSlab) {
    TemporaryFolder dir;
    const std::string results = dir.File("Level_1_Slab_A.asf");
    // The results file uses CRLF line ends. Its header counts give three nodes, one element and no
    // load cases.
    std::ofstream(results, std::ios::binary)
        << "SLAB_RESULTS 1\r\nTHEORY THIN\r\nNODES 3\r\n1 0 0\r\n2 100 0\r\n3 0 100\r\n"
           "ELEMENTS 1\r\n1 3 1 2 3\r\nLOADCASES 0\r\nEND\r\n";

    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    // Two slabs with the same mesh (mm, as a mesh run places it).
    std::vector<CKTA_SmartPtr<CKTA_BIE_MacroPlacement>> slabs;
    for (double x0 : {0.0, 5000.0}) {
        // Both slabs get an identical triangular mesh at z 2900, placed the same way in each.
        slabs.push_back(SlabPlacement(db, Square(x0, 0, 1000), 3000.0, 200.0, 2800.0));
        Service::SetConnection(db, slabs.back(),
                               AreaPlacement(db, {{0, 0}, {1000, 0}, {0, 1000}}, 72, 2900.0));
    }
    Service::SetCurrentFemSlab(slabs[0]->GetKTA_UUID());
    // The explicit slab takes the results, even though `slabs[0]` is the current FEM slab.
    // `LastImportProblem` explains a failed import.
    ASSERT_TRUE(Service::FemImportAsfFile(db, results, slabs[1])) << Service::LastImportProblem();
    EXPECT_FALSE(Service::HasSlabResults(db, slabs[0]->GetKTA_UUID()));
    ASSERT_TRUE(Service::HasSlabResults(db, slabs[1]->GetKTA_UUID()));
    // Without an explicit slab, the results go to the current FEM slab. They record the name of
    // the file they came from.
    ASSERT_TRUE(Service::FemImportAsfFile(db, results)) << Service::LastImportProblem();
    const auto current = Service::GetSlabResults(db, slabs[0]->GetKTA_UUID());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->elements.size(), 1u);
    EXPECT_EQ(current->fileName, results);
}

TEST(KtaFemIvk3, ElementTakesTheNewMacroAndItIsStored) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto placement = AreaPlacement(db, Square(0, 0, 10), 57);
    auto newer = AreaPlacement(db, Square(100, 0, 10), 57)->GetMacro();
    // The element takes the other placement's macro, and the result is stored.
    CKTA_Service_BasisMacroPlacement::Set_IVK3_ToElement(db, placement, 0, newer);
    EXPECT_TRUE(placement->GetMacro() == newer);
    // Stored: the point query finds it where the new macro lies.
    const auto found = CKTA_DatabaseQuery(db).GetObjectsAtPoint(
        CKTA_BIE_MacroPlacement::ExtractRuntimeClass(), 105, 5, 0, {}, false, false, false);
    // At (105, 5) both placements are found: the other placement, and this one, which now uses the
    // macro that lies there.
    EXPECT_EQ(found.size(), 2u);
}
