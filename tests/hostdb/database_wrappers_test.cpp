// Opening the active drawing and the transaction wrappers.

#include "hostdb/DatabaseWrappers.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/KTA.h"
#include "support/ScopedWorkDirectory.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

namespace {

using femplt::ScopedDrawing;
using femplt::test::OutlinePlacement;
using femplt::test::PlaceOutline;
using femplt::test::RectangleOutline;

// Counts the macro placements in the database; the transaction tests use it to see which changes
// survived.
std::size_t PlacementCount(const CKTA_SmartPtr<CKTA_Database>& database) {
    return CKTA_DatabaseQuery(database)
        .GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass())
        .size();
}

// Adds one opening placement, which gives a transaction one change to keep or drop.
void PlaceSomething(const CKTA_SmartPtr<CKTA_Database>& database) {
    OutlinePlacement request;
    request.subType = femplt::subtype::kOpening;
    request.outline = RectangleOutline(0, 0, 10, 10);
    PlaceOutline(database, request);
}

TEST(OpenActiveDatabase, OpensTheActiveDocumentsDrawingAndCloseEmptiesTheHandle) {
    ScopedDrawing drawing;
    CKTA_SmartPtr<CKTA_Database> opened = KTA_RuntimeSystem_openActiveDatabase();
    // The active database is the drawing's own. Closing gives up only this handle: it returns true
    // and empties the handle while the drawing stays open.
    EXPECT_EQ(opened, drawing.Database());
    EXPECT_TRUE(KTA_RuntimeSystem_closeDatabase(opened));
    EXPECT_TRUE(opened.IsNull());
    EXPECT_TRUE(drawing.Database()->IsOpen()); // only this open was given up
}

TEST(OpenActiveDatabase, AProjectFileDocumentIsOpenedThroughTheHost) {
    femplt::ScopedWorkDirectory directory;
    CKTA_RuntimeSystem::RemoveAllDocuments();
    const int document =
        CKTA_RuntimeSystem::AddDocument(directory.File("project.drawing"), false, "Floor 1", 3);
    CKTA_RuntimeSystem::SetActiveDocument(document);

    CKTA_SmartPtr<CKTA_Database> opened = KTA_RuntimeSystem_openActiveDatabase();
    ASSERT_TRUE(opened->GetDescriptor().IsValid());
    EXPECT_TRUE(opened->GetDescriptor()->IsFileDescriptor());
    EXPECT_EQ(opened->GetDescriptor()->GetFileNumber(), 3);
    KTA_RuntimeSystem_closeDatabase(opened);
    // The documents are removed again so that later tests start with none registered.
    CKTA_RuntimeSystem::RemoveAllDocuments();
}

TEST(OpenActiveDatabase, WithoutAnActiveDocumentTheHostErrorPasses) {
    CKTA_RuntimeSystem::RemoveAllDocuments();
    // With no documents there is no active one, and the host's application exception passes out.
    EXPECT_THROW(KTA_RuntimeSystem_openActiveDatabase(), CKTA_AppException);
}

class Transactions : public testing::Test {
protected:
    ScopedDrawing drawing;
    // db binds to the drawing's database, so drawing must be declared first so that it is
    // constructed before db.
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
};

TEST_F(Transactions, CommitKeepsAndAbortDropsTheChanges) {
    // Both lock modes commit, giving two placements; the third placement, made under an aborted
    // transaction, is not kept.
    for (const bool writeLockAtOnce : {true, false}) {
        CKTA_Transaction* kept = CreateAndStartTransaction(db, writeLockAtOnce);
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->IsRunning());
        PlaceSomething(db);
        EndAndDeleteTransaction(kept, true);
    }
    EXPECT_EQ(PlacementCount(db), 2u);

    CKTA_Transaction* dropped = CreateAndStartTransaction(db, true);
    PlaceSomething(db);
    EndAndDeleteTransaction(dropped, false);
    EXPECT_EQ(PlacementCount(db), 2u);
}

TEST_F(Transactions, AFailedCommitBecomesAnAbortAndDoesNotThrow) {
    CKTA_Transaction* outer = CreateAndStartTransaction(db, true);
    PlaceSomething(db);
    // A transaction still running inside makes the outer commit fail.
    CKTA_Transaction* inner = CreateAndStartTransaction(db, true);
    // The outer commit fails, is turned into an abort and takes the placement with it. Ending the
    // inner transaction afterwards also throws nothing, and no transaction is left running.
    EXPECT_NO_THROW(EndAndDeleteTransaction(outer, true));
    EXPECT_NO_THROW(EndAndDeleteTransaction(inner, true));
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(PlacementCount(db), 0u);
}

TEST_F(Transactions, EndingNoTransactionDoesNothing) {
    // A null transaction is accepted and ignored for both commit and abort.
    EXPECT_NO_THROW(EndAndDeleteTransaction(nullptr, true));
    EXPECT_NO_THROW(EndAndDeleteTransaction(nullptr, false));
}

TEST(TransactionStart, AFailedStartPassesTheHostErrorOn) {
    CKTA_SmartPtr<CKTA_Database> none;
    // An empty database handle makes the start fail, and the host's null-reference exception is
    // passed on.
    EXPECT_THROW(CreateAndStartTransaction(none, true), CKTA_NullReferenceException);
}

} // namespace
