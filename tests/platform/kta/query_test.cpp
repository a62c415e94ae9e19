/*
 * Checks queries on a drawing kept by a ScopedDrawing. Point queries find placements whose shape
 * or extent lies at a point. They can use a search distance, leave one object out, stop early or
 * sort nearest first, and they follow a moved placement only once it is stored again. Other tests
 * look objects up by class and UUID, read and replace the colour table, check that the drawing
 * service records each call, and follow owner links. subTypes and at turn query results into plain
 * lists of subtypes, so each case compares in one line.
 */
#include "KtaTestObjects.h"
#include "support/ScopedDrawing.h"

#include <gtest/gtest.h>

using namespace kta_test;

namespace {

// Each object must be a placement: any other would cast to an empty handle, and the Style call
// would throw a null-reference error.
std::vector<int> subTypes(const CKTA_DBObjectList& objects) {
    std::vector<int> result;
    for (const auto& object : objects) {
        result.push_back(
            CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object)->Style()->SubType());
    }
    return result;
}

// The defaults ask for exact hits on the shape, with nothing excluded and all hits returned in
// storage order.
CKTA_DBObjectList at(const CKTA_SmartPtr<CKTA_Database>& db, double x, double y,
                     double distance = 0.0, const CKTA_SmartPtr<CKTA_DBObject>& excluded = {},
                     bool first = false, bool extent = false, bool nearest = false) {
    return CKTA_DatabaseQuery(db).GetObjectsAtPoint(CKTA_BIE_MacroPlacement::ExtractRuntimeClass(),
                                                    x, y, distance, excluded, first, extent,
                                                    nearest);
}

} // namespace

TEST(KtaPointQuery, FindsPlacementsWhoseShapeLiesAtThePointInStorageOrder) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto slab = AreaPlacement(db, Square(0, 0, 1000), 56);
    auto region = AreaPlacement(db, {{100, 100}, {400, 100}, {100, 400}}, 61); // a triangle
    auto far = AreaPlacement(db, Square(5000, 5000, 10), 68);

    // Both shapes contain (150, 150), and they come back in the order they were stored: 56 before
    // 61.
    EXPECT_EQ(subTypes(at(db, 150, 150)), (std::vector<int>{56, 61}));
    // Inside the triangle's extent but outside the triangle itself.
    EXPECT_EQ(subTypes(at(db, 350, 350)), (std::vector<int>{56}));
    // With extent on, the triangle's bounding box, 100 to 400 in x and y, counts; (350, 350) lies
    // inside it although 350 + 350 passes the hypotenuse x + y = 500.
    EXPECT_EQ(subTypes(at(db, 350, 350, 0.0, {}, false, true)), (std::vector<int>{56, 61}));
    // On an edge counts; beyond it only within the search distance.
    EXPECT_EQ(subTypes(at(db, 1000, 500)), (std::vector<int>{56}));
    EXPECT_TRUE(at(db, 1005, 500).empty());
    // A distance of 5 reaches exactly from x = 1005 to the edge at x = 1000.
    EXPECT_EQ(subTypes(at(db, 1005, 500, 5.0)), (std::vector<int>{56}));
    // Leaving one out, stopping early, nearest first.
    EXPECT_EQ(subTypes(at(db, 150, 150, 0.0, slab)), (std::vector<int>{61}));
    EXPECT_EQ(subTypes(at(db, 150, 150, 0.0, {}, true)), (std::vector<int>{56}));
    // Nearest first: (5012, 5005) is 2 from the far square, about 4000 from the slab's corner and
    // farther still from the triangle.
    EXPECT_EQ(subTypes(at(db, 5012, 5005, 10000.0, {}, false, false, true)),
              (std::vector<int>{68, 56, 61}));
    // From (1002, 100) the slab is 2 away, the triangle's corner (400, 100) is 602 away and the
    // far square thousands, giving 56, 61, 68.
    EXPECT_EQ(subTypes(at(db, 1002, 100, 10000.0, {}, false, false, true)),
              (std::vector<int>{56, 61, 68}));
    // The same objects come back, not copies.
    EXPECT_TRUE(at(db, 150, 150)[1] == region);
    // Texts are not indexed.
    EXPECT_TRUE(CKTA_DatabaseQuery(db)
                    .GetObjectsAtPoint(CKTA_BasisText::ExtractRuntimeClass(), 150, 150, 0, {},
                                       false, false, false)
                    .empty());
}

TEST(KtaPointQuery, FollowsAMovedPlacementOnceStored) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto placement = AreaPlacement(db, Square(0, 0, 100), 61);
    placement->Style()->Matrix()->Translation(1000, 0, 0);
    EXPECT_EQ(at(db, 1050, 50).size(), 0u); // the index holds what was stored
    db->StoreObject(placement);
    // After storing, the index holds the moved square, and the old spot at (50, 50) is empty.
    EXPECT_EQ(at(db, 1050, 50).size(), 1u);
    EXPECT_EQ(at(db, 50, 50).size(), 0u);
    db->DeleteObject(placement);
    EXPECT_EQ(at(db, 1050, 50).size(), 0u);
    EXPECT_FALSE(placement->IsInDrawing());
}

TEST(KtaQuery, AllObjectsOfAClassAndTheOneWithAnIdentifier) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto a = AreaPlacement(db, Square(0, 0, 10), 56);
    auto b = AreaPlacement(db, Square(0, 0, 10), 57);
    CKTA_DatabaseQuery query(db);
    EXPECT_EQ(subTypes(query.GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass())),
              (std::vector<int>{56, 57}));
    EXPECT_EQ(query.GetAllObjects(CKTA_BIE_Macro::ExtractRuntimeClass()).size(), 2u);
    // 2 macros, 4 slides, 2 bodies, 2 polylines, 2 placements.
    EXPECT_EQ(query.GetAllObjects(CKTA_DBObject::ExtractRuntimeClass()).size(), 12u);

    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> found;
    EXPECT_TRUE(query.GetObjectByUUID(b->GetKTA_UUID(), found));
    EXPECT_TRUE(found == b);
    // Found, but not of the asked class: the handle is emptied.
    CKTA_SmartPtr<CKTA_BIE_Macro> macro = CKTA_BIE_Macro::CreateObj();
    // The lookup still reports true because the object exists; only its class is wrong.
    EXPECT_TRUE(query.GetObjectByUUID(a->GetKTA_UUID(), macro));
    EXPECT_TRUE(macro.IsNull());
    // An identifier of another drawing, and one never stored.
    const CKTA_UUID foreign(a->GetKTA_UUID().ObjectUUID(), CKTA_GUID::Generate());
    EXPECT_FALSE(query.GetObjectByUUID(foreign, found));
    // A failed lookup empties the handle, which still held b from before.
    EXPECT_TRUE(found.IsNull());
    EXPECT_FALSE(query.GetObjectByUUID(CKTA_BasisText::CreateObj()->GetKTA_UUID(), found));
}

TEST(KtaColorTable, EntriesByNumberAndNothingOutsideTheTable) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto table =
        CKTA_Service_ColorResources::GetTable(CKTA_Service_CurrentDocument::GetResourceBuffer(db));
    const CKTA_ColorEntries& entries = table->GetEntries();
    ASSERT_EQ(entries.GetSize(), 256);
    EXPECT_EQ(entries[1], (CKTA_Color{255, 0, 0, 255}));
    EXPECT_EQ(entries[255], (CKTA_Color{255, 255, 255, 255}));
    for (int outside : {-1, 256, 1 << 30}) {
        try {
            (void)entries.GetAt(outside);
            FAIL() << outside;
        } catch (const CKTA_AppException& e) {
            // The message names both the index asked for and the valid range.
            EXPECT_NE(std::string(e.what()).find(std::to_string(outside)), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("0..255"), std::string::npos);
        }
    }

    // The replacement table has one entry, so only index 0 is valid afterwards.
    CKTA_Service_ColorResources::SetTable(db, CKTA_ColorEntries({{1, 2, 3, 4}}));
    auto small =
        CKTA_Service_ColorResources::GetTable(CKTA_Service_CurrentDocument::GetResourceBuffer(db));
    EXPECT_EQ(small->GetEntries().GetSize(), 1);
    EXPECT_THROW(small->GetEntries()[1], CKTA_AppException);
    EXPECT_THROW(CKTA_Service_ColorResources::SetTable(db, CKTA_ColorEntries()), CKTA_AppException);
}

TEST(KtaDrawingService, RecordsEveryCallInOrder) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto placement = AreaPlacement(db, Square(0, 0, 10), 56);
    CKTA_Service_Drawing::MDIDrawObjectInvisible(db, placement);
    CKTA_Service_Drawing::MDIDrawObjects(db, {placement, placement});
    CKTA_Service_Drawing::MDIDrawAll(db);
    CKTA_Service_Drawing::MDIFlush(db);
    using Kind = CKTA_DrawRecord::Kind;
    const auto& records = CKTA_Service_Drawing::GetRecords();
    // Drawing two objects records two entries, so four calls make five records, and records[2] is
    // the second placement draw.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].kind, Kind::DrawObjectInvisible);
    EXPECT_EQ(records[1].kind, Kind::DrawObject);
    EXPECT_EQ(records[2].object, placement->GetKTA_UUID());
    EXPECT_EQ(records[3].kind, Kind::DrawAll);
    EXPECT_EQ(records[4].kind, Kind::Flush);
    EXPECT_THROW(CKTA_Service_Drawing::MDIFlush({}), CKTA_NullReferenceException);
}

TEST(KtaQuery, OwnersLeadBackFromAnOwnedObjectAndCyclesAreRefused) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto wall = AreaPlacement(db, Square(0, 0, 10), 57);
    CKTA_SmartPtr<CKTA_BasisPolyhedron3D> solid;
    // createObject makes the solid as an object of db, unlike the never-stored text made by
    // CreateObj below.
    CKTA_BasisPolyhedron3D::createObject(db, solid);
    wall->AddOwnedObject(solid);
    db->StoreObject(wall);
    CKTA_DatabaseQuery query(db);
    const CKTA_DBObjectList owners = query.GetOwners(solid);
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_TRUE(owners[0] == wall);
    EXPECT_TRUE(query.GetOwners(wall).empty());
    EXPECT_TRUE(query.GetOwners(CKTA_BasisText::CreateObj()).empty());

    // Owning each other would keep both alive for ever: refused, nothing changes.
    solid->AddOwnedObject(wall);
    EXPECT_THROW(db->StoreObject(wall), CKTA_AppException);
    // The in-memory link is undone before reading back; the solid as the drawing holds it owns
    // nothing, so the refused store wrote none of the cycle.
    solid->SetOwnedObjects({});
    CKTA_SmartPtr<CKTA_BasisPolyhedron3D> stored;
    ASSERT_TRUE(query.GetObjectByUUID(solid->GetKTA_UUID(), stored));
    EXPECT_TRUE(stored->GetOwnedObjects().empty());
}
