/*
 * Supplies the default 256-entry colour table and the services that read and replace a drawing's
 * table. GetResourceBuffer wraps a database handle once the drawing is known to be open, GetTable
 * copies the drawing's stored entries into a new CKTA_ColorTable through that buffer, and SetTable
 * writes entries back to the drawing after rejecting an empty list.
 */
#include "platform/kta/CKTA_ColorResources.h"

#include "platform/kta/Drawing.h"

KTA_IMPLEMENT_CLASS(CKTA_ColorTable, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_ResourceBuffer, CKTA_Object, nullptr)

// 0 black, 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white, 8 to 15
// greys and dark tones, then 240 greys from black to white.
CKTA_ColorEntries CKTA_ColorTable::DefaultEntries() {
    std::vector<CKTA_Color> entries = {
        {0, 0, 0, 255},       {255, 0, 0, 255},     {255, 255, 0, 255}, {0, 255, 0, 255},
        {0, 255, 255, 255},   {0, 0, 255, 255},     {255, 0, 255, 255}, {255, 255, 255, 255},
        {128, 128, 128, 255}, {192, 192, 192, 255}, {128, 0, 0, 255},   {128, 128, 0, 255},
        {0, 128, 0, 255},     {0, 128, 128, 255},   {0, 0, 128, 255},   {128, 0, 128, 255}};
    // The 16 fixed entries plus these 240 greys make the 256 entries of a new drawing's table.
    for (int i = 0; i < 240; ++i) {
        // Integer division spreads the greys evenly from 0 to 255: i=0 gives 0, i=120 gives
        // 30600/239 = 128, i=239 gives exactly 255.
        const auto grey = static_cast<std::uint8_t>(i * 255 / 239);
        entries.push_back({grey, grey, grey, 255});
    }
    return CKTA_ColorEntries(std::move(entries));
}

// GetDrawing is called only for its check, so a closed drawing throws CKTA_AppException here
// rather than leaving a buffer that fails later in GetTable.
CKTA_SmartPtr<CKTA_ResourceBuffer>
CKTA_Service_CurrentDocument::GetResourceBuffer(const CKTA_SmartPtr<CKTA_Database>& database) {
    (void)database->GetDrawing();
    return CKTA_SmartPtr<CKTA_ResourceBuffer>::Make(database);
}

CKTA_SmartPtr<CKTA_ColorTable>
CKTA_Service_ColorResources::GetTable(const CKTA_SmartPtr<CKTA_ResourceBuffer>& buffer) {
    return CKTA_SmartPtr<CKTA_ColorTable>::Make(
        CKTA_ColorEntries(buffer->GetDatabase()->GetDrawing().ColorEntries()));
}

void CKTA_Service_ColorResources::SetTable(const CKTA_SmartPtr<CKTA_Database>& database,
                                           const CKTA_ColorEntries& entries) {
    if (entries.GetSize() == 0) {
        throw CKTA_AppException("A colour table needs at least one entry");
    }
    database->GetDrawing().SetColorEntries(entries.All());
}
