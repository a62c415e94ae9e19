/*
 * Tests for the documents and drawings of the runtime system. Documents are registered with
 * `AddDocument` and are then chosen by number for the active document or for `OpenDatabase`.
 * Opening the same file twice gives one shared drawing, which stays open until the last close.
 * Each object carries the UUID of the drawing it belongs to. The fixture removes every document
 * after each test, so the registry does not carry over.
 */
#include "KtaTestObjects.h"
#include "support/ScopedDrawing.h"

#include <gtest/gtest.h>

using namespace kta_test;

class KtaDocuments : public ::testing::Test {
protected:
    void TearDown() override { CKTA_RuntimeSystem::RemoveAllDocuments(); }
    TemporaryFolder dir;
};

TEST_F(KtaDocuments, ActiveDocumentFreeDrawingTestAndDescriptors) {
    // With no document registered, the active document number is 0. Opening the active database
    // then throws, and so does activating an unknown number.
    EXPECT_EQ(CKTA_RuntimeSystem::GetActiveDocument(), 0);
    EXPECT_THROW(CKTA_RuntimeSystem::openActiveDatabase(), CKTA_AppException);
    EXPECT_THROW(CKTA_RuntimeSystem::SetActiveDocument(42), CKTA_AppException);

    const std::string freePath = dir.File("Level 1.ndw");
    const std::string projectPath = dir.File("f0003.db");
    // With only a path, the document is a free drawing. `AddDocument(projectPath, false, "Level
    // 1.ndw", 3)` registers a project file, and its descriptor reports that name and file number
    // 3.
    const int free = CKTA_RuntimeSystem::AddDocument(freePath);
    const int project = CKTA_RuntimeSystem::AddDocument(projectPath, false, "Level 1.ndw", 3);
    EXPECT_TRUE(CKTA_RuntimeSystem::IsFreeDrawingDocument(free));
    EXPECT_FALSE(CKTA_RuntimeSystem::IsFreeDrawingDocument(project));
    EXPECT_FALSE(CKTA_RuntimeSystem::IsDocument(99));
    EXPECT_EQ(CKTA_RuntimeSystem::GetDocumentFileName(project), projectPath);

    CKTA_RuntimeSystem::SetActiveDocument(project);
    auto db = CKTA_RuntimeSystem::openActiveDatabase();
    auto descriptor = db->GetDescriptor();
    ASSERT_TRUE(descriptor.IsValid());
    EXPECT_TRUE(descriptor->IsFileDescriptor());
    EXPECT_EQ(descriptor->GetName(), "Level 1.ndw");
    EXPECT_EQ(descriptor->GetFileNumber(), 3);

    auto other = CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(free));
    EXPECT_TRUE(other->GetDescriptor()->IsFreeFileDescriptor());
    // A free drawing's descriptor name is the full path it was added with.
    EXPECT_EQ(other->GetDescriptor()->GetName(), freePath);
    EXPECT_THROW(CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(77)), CKTA_AppException);

    // An identifier leads back to its document.
    auto placement = AreaPlacement(other, Square(0, 0, 10), 56);
    EXPECT_EQ(CKTA_RuntimeSystem::GetDocumentNumber(placement->GetKTA_UUID().DrawingUUID()), free);
    CKTA_RuntimeSystem::closeDatabase(other);
    // The lookup from drawing UUID to document still works after the database is closed. An
    // unknown GUID gives 0.
    EXPECT_EQ(CKTA_RuntimeSystem::GetDocumentNumber(placement->GetKTA_UUID().DrawingUUID()), free);
    EXPECT_EQ(CKTA_RuntimeSystem::GetDocumentNumber(CKTA_GUID::Generate()), 0);
    CKTA_RuntimeSystem::closeDatabase(db);

    EXPECT_TRUE(CKTA_RuntimeSystem::DescriptorForFile(":memory:").IsNull());
}

TEST_F(KtaDocuments, OpeningTwiceGivesTheSameDrawingUntilTheLastClose) {
    const std::string path = dir.File("plan.ndw");
    auto first = CKTA_RuntimeSystem::openDatabase(path);
    // `"./plan.ndw"` names the same file as `"plan.ndw"`, so both opens must give the same
    // drawing.
    auto second = CKTA_RuntimeSystem::openDatabase(dir.File("./plan.ndw"));
    EXPECT_TRUE(first == second);

    CKTA_Transaction t;
    t.StartTransaction(first, 0);
    auto placement = AreaPlacement(first, Square(0, 0, 10), 56);
    // The second handle sees the uncommitted placement: it is the same drawing.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> seen;
    EXPECT_TRUE(CKTA_DatabaseQuery(second).GetObjectByUUID(placement->GetKTA_UUID(), seen));
    t.Commit();

    auto keep = first;
    CKTA_RuntimeSystem::closeDatabase(first);
    // `closeDatabase` nulls the caller's handle. Another handle to the same drawing keeps it open
    // until every open has been closed.
    EXPECT_TRUE(first.IsNull());
    EXPECT_TRUE(keep->IsOpen());
    CKTA_RuntimeSystem::closeDatabase(second);
    EXPECT_FALSE(keep->IsOpen());
    CKTA_RuntimeSystem::closeDatabase(second); // already empty: nothing
}

TEST_F(KtaDocuments, ObjectOfOneDrawingCannotBeStoredInAnother) {
    auto a = CKTA_RuntimeSystem::openDatabase(dir.File("a.ndw"));
    auto b = CKTA_RuntimeSystem::openDatabase(dir.File("b.ndw"));
    CKTA_SmartPtr<CKTA_BIE_Macro> macro;
    CKTA_BIE_Macro::createObject(a, macro);
    // `createObject` binds the object to the drawing it was created for, so storing it in `b`
    // throws.
    EXPECT_EQ(macro->GetKTA_UUID().DrawingUUID(), a->GetDrawingUUID());
    EXPECT_THROW(b->StoreObject(macro), CKTA_AppException);
    // Unbound objects take the drawing they are first stored in.
    auto text = CKTA_BasisText::CreateObj();
    EXPECT_TRUE(text->GetKTA_UUID().DrawingUUID().IsNull());
    b->StoreObject(text);
    EXPECT_EQ(text->GetKTA_UUID().DrawingUUID(), b->GetDrawingUUID());
    CKTA_RuntimeSystem::closeDatabase(a);
    CKTA_RuntimeSystem::closeDatabase(b);
}
