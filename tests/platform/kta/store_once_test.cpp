// Storing an object again writes only what changed, and a big geometry read from a drawing
// is read when it is first asked for.
#include "KtaTestObjects.h"

#include "platform/kta/Drawing.h"
#include "platform/kta/ObjectCodec.h"

#include <gtest/gtest.h>

using namespace kta_test;

namespace {

class KtaStoreOnce : public ::testing::Test {
protected:
    void TearDown() override { CKTA_RuntimeSystem::RemoveAllDocuments(); }

    static std::int64_t RowsChanged(const CKTA_SmartPtr<CKTA_Database>& db) {
        auto statement = db->GetDrawing().Prepare("SELECT total_changes()");
        statement.Step();
        return statement.Int(0);
    }

    TemporaryFolder dir;
};

// A square of 10 m with `points` points on its body: 24 bytes each.
std::vector<XY> Square(int points, double size = 1000.0) {
    std::vector<XY> outline;
    for (int i = 0; i < points; ++i) {
        const double t = 4.0 * i / points;
        const int side = static_cast<int>(t);
        const double f = (t - side) * size;
        const XY corner[] = {{f, 0}, {size, f}, {size - f, size}, {0, size - f}};
        outline.push_back(corner[side]);
    }
    return outline;
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D>
BodyOf(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    const auto slide = placement->GetMacro()->GetMacroSlides()[0];
    return slide->GetObjects()[0]->GetGeometry<CKTA_GeoPolyhedron3D>();
}

// The first body coordinate of the placement as the drawing file holds it.
double FirstBodyCoordinateIn(const std::string& path, const CKTA_UUID& id) {
    auto reopened = CKTA_RuntimeSystem::openDatabase(path);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> read;
    const bool found = CKTA_DatabaseQuery(reopened).GetObjectByUUID(id, read);
    const double first = found ? BodyOf(read)->Points()[0] : 0.0;
    CKTA_RuntimeSystem::closeDatabase(reopened);
    return first;
}

TEST_F(KtaStoreOnce, StoringAParentAgainRewritesOnlyWhatChanged) {
    const std::string path = dir.File("plan.ndw");
    auto db = CKTA_RuntimeSystem::openDatabase(path);
    auto placement = AreaPlacement(db, Square(400), 58);

    // Unchanged: not a row is written, the placement's parts and its extent included.
    const std::int64_t before = RowsChanged(db);
    db->StoreObject(placement);
    db->StoreObject(placement->GetMacro());
    EXPECT_EQ(RowsChanged(db), before);

    // A moved body point is written, and the placement's extent follows it.
    BodyOf(placement)->Points()[0] = -500.0;
    db->StoreObject(placement);
    EXPECT_GT(RowsChanged(db), before);
    const auto found = db->GetDrawing().PlacementsMeeting({-500, -499, -1, 1}, std::nullopt);
    EXPECT_EQ(found.size(), 1u);
    const CKTA_UUID id = placement->GetKTA_UUID();
    CKTA_RuntimeSystem::closeDatabase(db);
    EXPECT_EQ(FirstBodyCoordinateIn(path, id), -500.0);
}

// After an abort the drawing holds the old rows again: the same object stored once more must
// be written, although this session wrote exactly these rows before the abort.
TEST_F(KtaStoreOnce, AfterAnAbortEverythingIsWrittenAgain) {
    const std::string path = dir.File("plan.ndw");
    auto db = CKTA_RuntimeSystem::openDatabase(path);
    auto placement = AreaPlacement(db, Square(40), 58);
    {
        CKTA_Transaction transaction;
        transaction.StartTransaction(db, 0);
        BodyOf(placement)->Points()[0] = -500.0;
        db->StoreObject(placement);
        transaction.Abort();
    }
    db->StoreObject(placement);
    const CKTA_UUID id = placement->GetKTA_UUID();
    CKTA_RuntimeSystem::closeDatabase(db);
    EXPECT_EQ(FirstBodyCoordinateIn(path, id), -500.0);
}

TEST_F(KtaStoreOnce, BigGeometryIsReadWhenFirstAskedFor) {
    const std::string path = dir.File("plan.ndw");
    auto db = CKTA_RuntimeSystem::openDatabase(path);
    const std::vector<XY> outline = Square(20000); // 480 kB of points
    const CKTA_UUID id = AreaPlacement(db, outline, 58)->GetKTA_UUID();
    CKTA_RuntimeSystem::closeDatabase(db);

    auto reopened = CKTA_RuntimeSystem::openDatabase(path);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> read;
    ASSERT_TRUE(CKTA_DatabaseQuery(reopened).GetObjectByUUID(id, read));
    const auto body = BodyOf(read);
    ASSERT_TRUE(body);
    ASSERT_EQ(body->GetCountOfPoints(), 20000);
    EXPECT_EQ(body->Points()[3 * 12345], outline[12345].x);
    EXPECT_EQ(body->Points()[3 * 12345 + 1], outline[12345].y);

    // Asked for only after the drawing is closed, it cannot be read: said so, not empty.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> again;
    CKTA_RuntimeSystem::closeDatabase(reopened);
    auto third = CKTA_RuntimeSystem::openDatabase(path);
    ASSERT_TRUE(CKTA_DatabaseQuery(third).GetObjectByUUID(id, again));
    const auto slide = again->GetMacro()->GetMacroSlides()[0];
    const auto solid = slide->GetObjects()[0];
    CKTA_RuntimeSystem::closeDatabase(third);
    try {
        solid->GetGeometry();
        ADD_FAILURE() << "no error";
    } catch (const CKTA_AppException& e) {
        EXPECT_NE(std::string(e.what()).find("closed"), std::string::npos) << e.what();
    }
}

// What a drawing holds, read in a later session: stored again unchanged it writes nothing and
// leaves its big body unread; a change of its own rows is written, and so is a change of the
// body once read.
TEST_F(KtaStoreOnce, AnObjectReadFromTheFileIsWrittenOnlyWhereItChanged) {
    const std::string path = dir.File("plan.ndw");
    auto db = CKTA_RuntimeSystem::openDatabase(path);
    const CKTA_UUID id = AreaPlacement(db, Square(20000), 58)->GetKTA_UUID();
    CKTA_RuntimeSystem::closeDatabase(db);

    auto reopened = CKTA_RuntimeSystem::openDatabase(path);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> read;
    ASSERT_TRUE(CKTA_DatabaseQuery(reopened).GetObjectByUUID(id, read));
    const auto solid = read->GetMacro()->GetMacroSlides()[0]->GetObjects()[0];
    const std::int64_t before = RowsChanged(reopened);
    reopened->StoreObject(read);
    EXPECT_EQ(RowsChanged(reopened), before);
    EXPECT_TRUE(femplt::kta::ObjectAccess::GeometryUnread(*solid));

    const CKTA_Color red{200, 10, 10, 255};
    read->GetCommonStyle()->SetColor(red);
    reopened->StoreObject(read);
    EXPECT_GT(RowsChanged(reopened), before);

    BodyOf(read)->Points()[0] = -500.0;
    reopened->StoreObject(read);
    CKTA_RuntimeSystem::closeDatabase(reopened);
    EXPECT_EQ(FirstBodyCoordinateIn(path, id), -500.0);

    auto third = CKTA_RuntimeSystem::openDatabase(path);
    ASSERT_TRUE(CKTA_DatabaseQuery(third).GetObjectByUUID(id, read));
    EXPECT_EQ(read->GetCommonStyle()->Color().ToARGB(), red.ToARGB());
    CKTA_RuntimeSystem::closeDatabase(third);
}

} // namespace
