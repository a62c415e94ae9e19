/*
 * Records each redraw request as a CKTA_DrawRecord in one process-wide list instead of drawing
 * anything. Every MDI call appends to that list in call order, and GetRecords and ClearRecords
 * read and empty the same list.
 */
#include "platform/kta/CKTA_Service_Drawing.h"

namespace {
std::vector<CKTA_DrawRecord>& records() {
    // A function-local static is built on its first use, so the list already exists however early
    // the first call comes.
    static std::vector<CKTA_DrawRecord> calls;
    return calls;
}

void record(const CKTA_SmartPtr<CKTA_Database>& database, CKTA_DrawRecord::Kind kind,
            const CKTA_UUID& object) {
    // Dereferencing the database handle throws CKTA_NullReferenceException when it is empty, and
    // then nothing is recorded.
    records().push_back({kind, object, database->GetFileName()});
}
} // namespace

void CKTA_Service_Drawing::MDIDrawObject(const CKTA_SmartPtr<CKTA_Database>& database,
                                         const CKTA_SmartPtr<CKTA_DBObject>& object) {
    record(database, CKTA_DrawRecord::Kind::DrawObject, object->GetKTA_UUID());
}

void CKTA_Service_Drawing::MDIDrawObjects(const CKTA_SmartPtr<CKTA_Database>& database,
                                          const CKTA_DBObjectList& objects) {
    // Adds one DrawObject record per object, in list order; an empty list records nothing.
    for (const auto& object : objects) {
        MDIDrawObject(database, object);
    }
}

void CKTA_Service_Drawing::MDIDrawObjectInvisible(const CKTA_SmartPtr<CKTA_Database>& database,
                                                  const CKTA_SmartPtr<CKTA_DBObject>& object) {
    record(database, CKTA_DrawRecord::Kind::DrawObjectInvisible, object->GetKTA_UUID());
}

void CKTA_Service_Drawing::MDIDrawAll(const CKTA_SmartPtr<CKTA_Database>& database) {
    // The empty braces give a default UUID, which is null.
    record(database, CKTA_DrawRecord::Kind::DrawAll, {});
}

void CKTA_Service_Drawing::MDIFlush(const CKTA_SmartPtr<CKTA_Database>& database) {
    record(database, CKTA_DrawRecord::Kind::Flush, {});
}

const std::vector<CKTA_DrawRecord>& CKTA_Service_Drawing::GetRecords() {
    return records();
}

void CKTA_Service_Drawing::ClearRecords() {
    records().clear();
}
