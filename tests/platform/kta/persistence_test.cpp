/*
 * Checks how drawings are kept in their SQLite files. Tests open a file, build placements with the
 * kta_test helpers and close it, then compare file bytes, row counts or a fresh read against what
 * was built. richPlacement fills one placement with every part the library stores, and
 * expectSamePlacement compares two of them part by part. Transactions are checked both ways: an
 * abort must leave the file byte for byte as before, and a process killed inside an open
 * transaction must leave only the last commit. The fixture removes all documents after each test
 * so none stays open into the next.
 */
#include "KtaTestObjects.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

using namespace kta_test;

namespace {

// A fresh query is made on each call, so the count follows what the drawing holds now, including
// placements of a transaction still open.
int placementCount(const CKTA_SmartPtr<CKTA_Database>& database) {
    return static_cast<int>(CKTA_DatabaseQuery(database)
                                .GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass())
                                .size());
}

// A placement with everything the library puts on one: matrix, styles,
// attributes of the three kinds, an owned label, colour and layer.
CKTA_SmartPtr<CKTA_BIE_MacroPlacement> richPlacement(const CKTA_SmartPtr<CKTA_Database>& db) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    // The name carries a byte above 127, so the byte record must come back unchanged.
    const std::vector<BYTE> record = SlabRecord("Deck \xE4", 7, 2800.0, 3000.0, 250.0);
    set->SetAttributes(
        {CKTA_FreeByteVecAttribute::CreateObj(610, record.data(), static_cast<UINT>(record.size())),
         CKTA_FreeDoubleAttribute::CreateObj(221, 0.25),
         CKTA_FreeStringAttribute::CreateObj(1856, "C009AD26")});
    // The second, empty attribute set checks that an empty set also survives and keeps its place.
    auto placement = AreaPlacement(db, Square(0, 0, 1000), 56, 2875.0,
                                   {set, CKTA_FreeAttributeSet::CreateObj()});
    placement->Style()->Matrix()->Translation(100.0, 50.0, 0.0);
    placement->Style()->SetUseFormat(true);
    placement->GetCommonStyle()->SetColor({10, 20, 30, 80});
    placement->GetCommonStyle()->SetLayer(4);
    auto label = CKTA_BasisText::CreateObj();
    label->SetText("&TFEMPLT-PLA&TDeck, h=25.00 cm");
    label->GetInsertionPoint()->Set(500.0, 500.0);
    label->Style()->SetStartPointDef(5);
    label->Style()->SetIsTextBlock(true);
    label->Style()->SetTextAngle(CKTA_GeoAngle::Rad(0.5));
    placement->AddOwnedObject(label);
    // Stored here, so in the commit test this write belongs to the open transaction.
    db->StoreObject(placement);
    return placement;
}

void expectSamePlacement(const CKTA_BIE_MacroPlacement& a, const CKTA_BIE_MacroPlacement& b) {
    EXPECT_EQ(a.GetKTA_UUID(), b.GetKTA_UUID());
    // Matrices and points compare by value through operator==, so these check contents, not
    // identity.
    EXPECT_EQ(*a.Style()->Matrix(), *b.Style()->Matrix());
    EXPECT_EQ(a.Style()->Name(), b.Style()->Name());
    EXPECT_EQ(a.Style()->SubType(), b.Style()->SubType());
    EXPECT_EQ(a.Style()->Type(), b.Style()->Type());
    EXPECT_EQ(a.Style()->UseFormat(), b.Style()->UseFormat());
    EXPECT_EQ(a.GetCommonStyle()->Color(), b.GetCommonStyle()->Color());
    EXPECT_EQ(a.GetCommonStyle()->Layer(), b.GetCommonStyle()->Layer());

    const auto& setsA = a.GetFreeAttributesStyle()->GetAttributeSets();
    const auto& setsB = b.GetFreeAttributesStyle()->GetAttributeSets();
    ASSERT_EQ(setsA.size(), setsB.size());
    for (std::size_t s = 0; s < setsA.size(); ++s) {
        const auto& listA = setsA[s]->GetAttributes();
        const auto& listB = setsB[s]->GetAttributes();
        ASSERT_EQ(listA.size(), listB.size());
        for (std::size_t i = 0; i < listA.size(); ++i) {
            EXPECT_EQ(listA[i]->Number(), listB[i]->Number());
            // The runtime class is compared too, so each attribute must come back as the same
            // kind, not only with the same number.
            EXPECT_EQ(listA[i]->GetRuntimeClass(), listB[i]->GetRuntimeClass());
        }
    }
    // Only the first set holds attribute 610, so its bytes are compared here, apart from the loop
    // above.
    auto bytesA =
        CKTA_SmartPtr<CKTA_FreeByteVecAttribute>::DynamicCast(setsA[0]->FindAttribute(610));
    auto bytesB =
        CKTA_SmartPtr<CKTA_FreeByteVecAttribute>::DynamicCast(setsB[0]->FindAttribute(610));
    EXPECT_EQ(bytesA->Bytes(), bytesB->Bytes());

    const auto slidesA = a.GetMacro()->GetMacroSlides();
    const auto slidesB = b.GetMacro()->GetMacroSlides();
    ASSERT_EQ(slidesA.size(), slidesB.size());
    for (std::size_t s = 0; s < slidesA.size(); ++s) {
        EXPECT_EQ(slidesA[s]->Style()->ViewType(), slidesB[s]->Style()->ViewType());
        ASSERT_EQ(slidesA[s]->GetObjects().size(), slidesB[s]->GetObjects().size());
    }
    // Slide 0 holds the polyhedron body and slide 1 the polyline of each placement AreaPlacement
    // builds; their geometry is compared by value.
    EXPECT_EQ(*slidesA[0]->GetObjects()[0]->GetGeometry<CKTA_GeoPolyhedron3D>(),
              *slidesB[0]->GetObjects()[0]->GetGeometry<CKTA_GeoPolyhedron3D>());
    EXPECT_EQ(*slidesA[1]->GetObjects()[0]->GetGeometry<CKTA_GeoPolyline2D>(),
              *slidesB[1]->GetObjects()[0]->GetGeometry<CKTA_GeoPolyline2D>());
    EXPECT_EQ(*a.GetMacro()->Style()->GetInsertionPoint(),
              *b.GetMacro()->Style()->GetInsertionPoint());

    ASSERT_EQ(a.GetOwnedObjects().size(), b.GetOwnedObjects().size());
    // The read side is asserted valid before use, since an object of the wrong class would cast to
    // an empty handle here.
    auto textA = CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(a.GetOwnedObjects()[0]);
    auto textB = CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(b.GetOwnedObjects()[0]);
    ASSERT_TRUE(textB.IsValid());
    EXPECT_EQ(textA->GetText(), textB->GetText());
    EXPECT_EQ(*textA->GetInsertionPoint(), *textB->GetInsertionPoint());
    EXPECT_EQ(textA->Style()->StartPointDef(), textB->Style()->StartPointDef());
    EXPECT_EQ(textB->Style()->IsTextBlock(), true);
    EXPECT_EQ(textA->Style()->TextAngle(), textB->Style()->TextAngle());
}

class KtaPersistence : public ::testing::Test {
protected:
    void TearDown() override { CKTA_RuntimeSystem::RemoveAllDocuments(); }
    TemporaryFolder dir;
};

} // namespace

TEST_F(KtaPersistence, AbortedTransactionLeavesTheFileByteForByteAsBefore) {
    const std::string path = dir.File("plan.ndw");
    {
        auto db = CKTA_RuntimeSystem::openDatabase(path);
        AreaPlacement(db, Square(0, 0, 100), 61);
        CKTA_RuntimeSystem::closeDatabase(db);
    }
    // Snapshot after the first close; the aborted session below must not change a single byte.
    const std::vector<char> before = fileBytes(path);
    // placement_extent has one row for the one placement stored so far.
    ASSERT_EQ(countRows(path, "placement_extent"), 1);
    {
        auto db = CKTA_RuntimeSystem::openDatabase(path);
        CKTA_Transaction transaction;
        transaction.StartTransaction(db, 0);
        // This placement and the 50 below are all inside the transaction; with the one stored
        // earlier they make the 52 counted next.
        auto kept = AreaPlacement(db, Square(500, 500, 100), 57);
        for (int i = 0; i < 50; ++i) {
            AreaPlacement(db, Square(i * 10.0, 0, 5), 58);
        }
        EXPECT_EQ(placementCount(db), 52);
        // The abort also takes them out of memory: the count falls back to 1, and kept no longer
        // reports being in the drawing.
        transaction.Abort();
        EXPECT_EQ(placementCount(db), 1);
        EXPECT_FALSE(kept->IsInDrawing());
        CKTA_RuntimeSystem::closeDatabase(db);
    }
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(countRows(path, "placement_extent"), 1);
    // countRows takes the table text as given, so a WHERE clause can follow the name.
    EXPECT_EQ(countRows(path, "objects WHERE class = 'CKTA_BIE_MacroPlacement'"), 1);
}

TEST_F(KtaPersistence, CommittedDrawingReadsBackIdenticallyInAnotherProcess) {
    const std::string path = dir.File("plan.ndw");
    auto db = CKTA_RuntimeSystem::openDatabase(path);
    CKTA_Transaction transaction;
    transaction.StartTransaction(db, 0);
    auto placement = richPlacement(db);
    transaction.Commit();
    const CKTA_UUID id = placement->GetKTA_UUID();
    CKTA_RuntimeSystem::closeDatabase(db);

    // The child compares what it reads with a placement built afresh here.
    const int status = RunInChild([&] {
        auto again = CKTA_RuntimeSystem::openDatabase(path);
        CKTA_SmartPtr<CKTA_BIE_MacroPlacement> read;
        // A missing object returns 1 and a mismatch returns 2, so the status tells the two ways
        // the child can fail apart.
        if (!CKTA_DatabaseQuery(again).GetObjectByUUID(id, read)) {
            return 1;
        }
        expectSamePlacement(*placement, *read);
        // The child's expectations are seen here only through its status, so any failure recorded
        // in it becomes 2.
        return ::testing::Test::HasFailure() ? 2 : 0;
    });
    EXPECT_EQ(status, 0);

    // And in this process after reopening: the same, and the same drawing.
    auto reopened = CKTA_RuntimeSystem::openDatabase(path);
    // The drawing UUID is kept in the file, so the reopened drawing gives back the drawing part of
    // the stored object's UUID.
    EXPECT_EQ(reopened->GetDrawingUUID(), id.DrawingUUID());
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> read;
    ASSERT_TRUE(CKTA_DatabaseQuery(reopened).GetObjectByUUID(id, read));
    expectSamePlacement(*placement, *read);
    CKTA_RuntimeSystem::closeDatabase(reopened);
}

TEST_F(KtaPersistence, KilledProcessLeavesTheLastCommittedState) {
    const std::string path = dir.File("plan.ndw");
    // The pipe lets the child report that it is inside the open second transaction, so the kill
    // lands there and not earlier.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        try {
            auto db = CKTA_RuntimeSystem::openDatabase(path);
            CKTA_Transaction first;
            first.StartTransaction(db, 0);
            AreaPlacement(db, Square(0, 0, 100), 56);
            first.Commit();
            CKTA_Transaction second;
            second.StartTransaction(db, 0);
            for (int i = 0; i < 200; ++i) {
                AreaPlacement(db, Square(i * 200.0, 0, 100), 57);
            }
            const char go = 1;
            (void)!write(ready[1], &go, 1);
            pause(); // killed here, inside the transaction
        } catch (...) {
        }
        // _exit leaves the child without running the exit handlers it shares with the parent's
        // test run.
        _exit(1);
    }
    // With the write end closed here, a child that exits before writing makes the read return 0
    // instead of waiting for ever.
    close(ready[1]);
    char go = 0;
    // Blocks until the child has written its byte or has exited.
    const auto got = read(ready[0], &go, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Checked only after the kill and the wait, so a failed child is still reaped before the test
    // stops.
    ASSERT_EQ(got, 1) << "the child failed before its transaction";
    // WIFSIGNALED confirms the child died from the signal rather than returning from pause.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto db = CKTA_RuntimeSystem::openDatabase(path);
    CKTA_DBObjectList elements;
    ASSERT_TRUE(CKTA_Service_BasisMacroPlacement::GetAllFemElements(db, elements));
    // Only the committed placement of subtype 56 is left; none of the 200 from the open
    // transaction survive.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(elements[0])->Style()->SubType(),
              56);
    // The drawing is usable again.
    AreaPlacement(db, Square(0, 0, 10), 58);
    EXPECT_EQ(placementCount(db), 2);
    CKTA_RuntimeSystem::closeDatabase(db);
    // After the close, the second placement's extent row is in the file as well.
    EXPECT_EQ(countRows(path, "placement_extent"), 2);
}

TEST_F(KtaPersistence, FileThatIsNoDrawingGivesAClearErrorAndStaysUntouched) {
    const std::string text = dir.File("notes.txt");
    std::ofstream(text) << "not a drawing at all, just some text that is long enough to matter";
    const std::vector<char> before = fileBytes(text);
    try {
        CKTA_RuntimeSystem::openDatabase(text);
        FAIL();
    } catch (const CKTA_AppException& e) {
        EXPECT_NE(std::string(e.what()).find("notes.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileBytes(text), before);

    // An SQLite file of someone else's.
    const std::string other = dir.File("other.db");
    // Being a valid SQLite file is not enough: a file holding only the table t is refused too.
    sqlite3* raw = nullptr;
    sqlite3_open(other.c_str(), &raw);
    sqlite3_exec(raw, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_THROW(CKTA_RuntimeSystem::openDatabase(other), CKTA_AppException);
}

TEST_F(KtaPersistence, DamagedGeometryRowIsReportedNotMisread) {
    const std::string path = dir.File("plan.ndw");
    auto db = CKTA_RuntimeSystem::openDatabase(path);
    const CKTA_UUID id = AreaPlacement(db, Square(0, 0, 100), 61)->GetKTA_UUID();
    // Closed before the raw edit, so the edit is made to the file alone and the reopen below reads
    // it from there.
    CKTA_RuntimeSystem::closeDatabase(db);

    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    // A polyhedron claiming a billion coordinates in a few bytes.
    ASSERT_EQ(sqlite3_exec(raw,
                           "UPDATE objects SET geometry = x'01000000010000000100000000000000"
                           "0000CA9A3B' WHERE class = 'CKTA_BasisPolyhedron3D'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    db = CKTA_RuntimeSystem::openDatabase(path);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> read;
    try {
        // Reading the placement reads its body, whose geometry row is the damaged one; the reader
        // must throw rather than return a body.
        CKTA_DatabaseQuery(db).GetObjectByUUID(id, read);
        FAIL();
    } catch (const CKTA_AppException& e) {
        EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
    }
    CKTA_RuntimeSystem::closeDatabase(db);
}

TEST_F(KtaPersistence, StoreWithBadNumberingThrowsAndWritesNothing) {
    // An in-memory database, since nothing here depends on a file.
    auto db = CKTA_RuntimeSystem::openDatabase(":memory:");
    auto placement = AreaPlacement(db, Square(0, 0, 100), 61);
    auto body = placement->GetMacro()->GetMacroSlides()[0]->GetObjects()[0];
    // Point 9 is beyond the body's points, so this edge breaks the numbering and the whole store
    // must fail.
    body->GetGeometry<CKTA_GeoPolyhedron3D>()->SetEdges({{1, 9}});
    // The subtype is changed as well, so a partial write would show up as 62 below.
    placement->Style()->SetSubType(62);
    EXPECT_THROW(db->StoreObject(placement), CKTA_AppException);

    // The drawing still holds the placement as it was stored before.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> stored;
    ASSERT_TRUE(CKTA_DatabaseQuery(db).GetObjectByUUID(placement->GetKTA_UUID(), stored));
    // The drawing now hands out a different object from the edited one, holding the stored state:
    // subtype 61 and the square's four edges.
    EXPECT_NE(stored.Get(), placement.Get());
    EXPECT_EQ(stored->Style()->SubType(), 61);
    EXPECT_EQ(stored->GetMacro()
                  ->GetMacroSlides()[0]
                  ->GetObjects()[0]
                  ->GetGeometry<CKTA_GeoPolyhedron3D>()
                  ->GetEdges()
                  .size(),
              4u);
    CKTA_RuntimeSystem::closeDatabase(db);
}
