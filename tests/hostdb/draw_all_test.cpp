// Redrawing the whole active document.

#include "hostdb/DrawAll.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Service_Drawing.h"
#include "support/RecordingHost.h"
#include "support/ScopedDrawing.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawAll, AsksTheHostToDrawTheActiveDocument) {
    femplt::ScopedDrawing drawing;
    // A successful redraw returns 0 and leaves exactly one DrawAll record, naming the file of the
    // drawing that ScopedDrawing made active.
    EXPECT_EQ(Tarsel_FemPlatte_MDIDrawAll(), 0);
    const auto& records = CKTA_Service_Drawing::GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, CKTA_DrawRecord::Kind::DrawAll);
    EXPECT_EQ(records[0].drawing, drawing.Database()->GetFileName());
}

TEST(DrawAll, WithoutAnActiveDocumentFailsSilently) {
    // With no document and no earlier records, any record or host message seen afterwards could
    // only come from the call, which instead returns 1.
    CKTA_RuntimeSystem::RemoveAllDocuments();
    CKTA_Service_Drawing::ClearRecords();
    femplt::RecordingHost host;
    EXPECT_EQ(Tarsel_FemPlatte_MDIDrawAll(), 1);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_TRUE(CKTA_Service_Drawing::GetRecords().empty());
}

} // namespace
