/*
 * Checks how CKTA_Transaction nests and how it fails on one drawing: inner commits land in the
 * outer transaction, aborts take their objects out again, and misuse throws. Each test counts
 * stored placements, or rereads an object by UUID, after a commit or abort.
 */
#include "KtaTestObjects.h"
#include "support/ScopedDrawing.h"

#include <gtest/gtest.h>

using namespace kta_test;

namespace {
// Counts the macro placements the drawing holds, which is what each test checks after a commit or
// abort.
std::size_t placements(const CKTA_SmartPtr<CKTA_Database>& db) {
    return CKTA_DatabaseQuery(db)
        .GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass())
        .size();
}
} // namespace

TEST(KtaTransaction, NestedTransactionsCommitIntoAndAbortOutOfTheOuterOne) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    CKTA_Transaction outer;
    outer.StartTransaction(db, 0);
    AreaPlacement(db, Square(0, 0, 10), 56);
    {
        CKTA_Transaction kept;
        kept.StartTransaction(db, 1);
        AreaPlacement(db, Square(0, 0, 10), 57);
        kept.Commit();
    }
    {
        CKTA_Transaction dropped;
        dropped.StartTransaction(db, 0);
        auto gone = AreaPlacement(db, Square(0, 0, 10), 58);
        dropped.Abort();
        EXPECT_FALSE(gone->IsInDrawing());
    }
    // Placements 56 and 57 remain, with the committed inner one counted while the outer
    // transaction still runs, and 58 gone with its abort.
    EXPECT_EQ(placements(db), 2u);
    outer.Commit();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(placements(db), 2u);
}

TEST(KtaTransaction, MisuseIsRefusedAndADestroyedTransactionAborts) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    CKTA_Transaction t;
    // A second argument of 2 is refused, and so is a commit before any start; t stays not running.
    EXPECT_THROW(t.StartTransaction(db, 2), CKTA_AppException);
    EXPECT_THROW(t.Commit(), CKTA_AppException);
    t.Abort(); // not running: nothing happens
    EXPECT_THROW(t.StartTransaction({}, 0), CKTA_NullReferenceException);

    t.StartTransaction(db, 0);
    EXPECT_THROW(t.StartTransaction(db, 0), CKTA_AppException);
    {
        CKTA_Transaction inner;
        inner.StartTransaction(db, 0);
        // The outer one cannot commit over a running inner one; it stays running.
        EXPECT_THROW(t.Commit(), CKTA_AppException);
        EXPECT_TRUE(t.IsRunning());
        AreaPlacement(db, Square(0, 0, 10), 56);
    } // inner aborted here
    // Leaving the scope destroyed inner while it was running, which aborted it and its placement.
    EXPECT_EQ(placements(db), 0u);
    {
        CKTA_Transaction forgotten;
        forgotten.StartTransaction(db, 0);
        AreaPlacement(db, Square(0, 0, 10), 56);
    }
    EXPECT_EQ(placements(db), 0u);
    t.Commit();
}

TEST(KtaTransaction, AbortAfterTheDrawingWasClosedIsHarmless) {
    auto db = CKTA_RuntimeSystem::openDatabase(":memory:");
    CKTA_Transaction t;
    t.StartTransaction(db, 0);
    // The copied handle keeps the database object reachable after closeDatabase.
    auto handle = db;
    CKTA_RuntimeSystem::closeDatabase(db);
    EXPECT_FALSE(handle->IsOpen());
    // Aborting against a closed drawing throws nothing and still ends the transaction.
    t.Abort();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_THROW(handle->StoreObject(CKTA_BIE_Macro::CreateObj()), CKTA_AppException);
}

TEST(KtaTransaction, ObjectsReadInsideAnAbortedTransactionAreReadAgain) {
    femplt::ScopedDrawing drawing;
    const auto& db = drawing.Database();
    auto placement = AreaPlacement(db, Square(0, 0, 10), 61);
    CKTA_Transaction t;
    t.StartTransaction(db, 0);
    placement->Style()->SetSubType(62);
    db->StoreObject(placement);
    t.Abort();
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> again;
    ASSERT_TRUE(CKTA_DatabaseQuery(db).GetObjectByUUID(placement->GetKTA_UUID(), again));
    // The abort restored the stored subtype 61, so the reread object shows it rather than 62.
    EXPECT_EQ(again->Style()->SubType(), 61);
}
