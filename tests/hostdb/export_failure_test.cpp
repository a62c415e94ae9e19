// An export that fails leaves nothing behind: its transaction is aborted
// before the error leaves it, its drawing is closed, and nothing of it is
// committed later by anyone else.

#include "ExportReadBack.h"

#include "elements/AllElements.h"
#include "support/RecordingHost.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace femplt::test;

// Beyond the drawing's colour table: the placement's colour lookup fails
// after the macro has been stored.
constexpr int kMissingColour = 999;

CStdPoint3DArray Square() {
    CStdPoint3DArray outline;
    outline.Add({0, 0});
    outline.Add({1000, 0});
    outline.Add({1000, 1000});
    outline.Add({0, 1000});
    return outline;
}

// A drawing file registered as the active document and not held open, so
// that a drawing left open by an export would show on the next open.
class FailedExport : public testing::Test {
protected:
    FailedExport()
        : m_file(m_directory.File("drawing.db")),
          m_document(CKTA_RuntimeSystem::AddDocument(m_file)) {
        CKTA_RuntimeSystem::SetActiveDocument(m_document);
    }
    ~FailedExport() override {
        CKTA_RuntimeSystem::RemoveDocument(m_document);
        CKTA_Service_Drawing::ClearRecords();
    }

    // Opens the drawing as the next command would and checks that it holds
    // no element and is not inside a transaction.
    void ExpectDrawingHoldsNothing() {
        CKTA_SmartPtr<CKTA_Database> database = CKTA_RuntimeSystem::openDatabase(m_file);
        EXPECT_FALSE(database->InTransaction());
        for (const CKTA_RuntimeClass* runtimeClass :
             {CKTA_BIE_MacroPlacement::ExtractRuntimeClass(), CKTA_BIE_Macro::ExtractRuntimeClass(),
              CKTA_BIE_MacroSlide::ExtractRuntimeClass(),
              CKTA_BasisPolyhedron3D::ExtractRuntimeClass(),
              CKTA_BasisPolyline2D::ExtractRuntimeClass()}) {
            EXPECT_EQ(StoredCount(database, runtimeClass), 0u) << runtimeClass->m_lpszClassName;
        }
        CKTA_RuntimeSystem::closeDatabase(database);
    }

    // Someone else's command commits its own work afterwards.
    void CommitSomethingElse() {
        CKTA_SmartPtr<CKTA_Database> database = CKTA_RuntimeSystem::openDatabase(m_file);
        CKTA_Transaction transaction;
        transaction.StartTransaction(database, 0);
        CKTA_SmartPtr<CKTA_BasisElementGroup> group;
        CKTA_BasisElementGroup::createObject(database, group);
        database->StoreObject(group);
        transaction.Commit();
        CKTA_RuntimeSystem::closeDatabase(database);
    }

    const std::string& File() const { return m_file; }

private:
    femplt::ScopedWorkDirectory m_directory;
    std::string m_file;
    int m_document;
};

TEST_F(FailedExport, HostErrorAbortsTheExportBeforeItLeaves) {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Polygon = Square();
    slab.Colour = kMissingColour;
    EXPECT_THROW(slab.ExportInKTA(), CKTA_AppException);

    ExpectDrawingHoldsNothing();
    CommitSomethingElse();
    ExpectDrawingHoldsNothing();
}

TEST_F(FailedExport, HostErrorWhileTheHostHoldsTheDrawingOpenLeavesNoTransactionBehind) {
    // The host keeps its document's drawing open across commands.
    CKTA_SmartPtr<CKTA_Database> held = CKTA_RuntimeSystem::openDatabase(File());
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Colour = kMissingColour;
    EXPECT_THROW(column.ExportInKTA(), CKTA_AppException);
    EXPECT_FALSE(held->InTransaction());

    CommitSomethingElse();
    CKTA_RuntimeSystem::closeDatabase(held);
    ExpectDrawingHoldsNothing();
}

TEST_F(FailedExport, MultiPartExportLeavesNoSegmentAndKeepsTheLoadValues) {
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.Qz1 = 10.0;
    load.Qz2 = 50.0;
    load.Colour = kMissingColour;
    CStdPoint3DArray points;
    points.Add({0, 0});
    points.Add({1000, 0});
    points.Add({4000, 0});
    EXPECT_THROW(load.ExportInKTA(points), CKTA_AppException);

    EXPECT_EQ(load.Qz1, 10.0);
    EXPECT_EQ(load.Qz2, 50.0);
    CommitSomethingElse();
    ExpectDrawingHoldsNothing();
}

TEST_F(FailedExport, ImpossibleGeometryIsRefusedAndNothingIsWritten) {
    Tarsel_FemPlatte_KTA_Dickenb region;
    region.Polygon.Add({0, 0});
    region.Polygon.Add({1000, 0});
    EXPECT_THROW(region.ExportInKTA(), std::invalid_argument);

    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = {500, 500};
    wall.End = {500, 500, 100};
    EXPECT_THROW(wall.ExportInKTA(), std::invalid_argument);

    ExpectDrawingHoldsNothing();
}

TEST_F(FailedExport, ParapetShowsItsFailureAndStillReturnsZero) {
    femplt::RecordingHost host;
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.Start = {0, 0};
    parapet.End = {0, 0};
    EXPECT_EQ(parapet.ExportInKTA(), 0);

    // The refusal's own text follows the fixed words.
    EXPECT_EQ(host.PlainTexts(),
              std::vector<std::string>{
                  "Undefined exception: The element's start and end point coincide in plan"});
    ExpectDrawingHoldsNothing();
    const auto& records = CKTA_Service_Drawing::GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, CKTA_DrawRecord::Kind::DrawAll);
}

TEST_F(FailedExport, ParapetWithoutADocumentShowsTheHostError) {
    CKTA_RuntimeSystem::RemoveAllDocuments();
    femplt::RecordingHost host;
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.Start = {0, 0};
    parapet.End = {1000, 0};
    CStdPoint3DArray points;
    points.Add({0, 0});
    points.Add({1000, 0});
    EXPECT_EQ(parapet.ExportInKTA(points), 0);

    const std::vector<std::string> texts = host.PlainTexts();
    ASSERT_EQ(texts.size(), 1u); // the redraw fails silently
    EXPECT_TRUE(texts[0].starts_with("KTA-exception: ")) << texts[0];
    EXPECT_TRUE(CKTA_Service_Drawing::GetRecords().empty());
}

} // namespace
