#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Database.h"

#include <string>
#include <vector>

// One call of the drawing service, as recorded.
struct CKTA_DrawRecord {
    enum class Kind { DrawObject, DrawObjectInvisible, DrawAll, Flush };
    Kind kind;
    CKTA_UUID object;    // null for DrawAll and Flush
    std::string drawing; // file name of the drawing
};

// Redraw requests. There is no window here: every call is recorded in order
// (for tests and tools to read) and nothing else happens.
class CKTA_Service_Drawing {
public:
    static void MDIDrawObject(const CKTA_SmartPtr<CKTA_Database>& database,
                              const CKTA_SmartPtr<CKTA_DBObject>& object);
    static void MDIDrawObjects(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_DBObjectList& objects);
    static void MDIDrawObjectInvisible(const CKTA_SmartPtr<CKTA_Database>& database,
                                       const CKTA_SmartPtr<CKTA_DBObject>& object);
    static void MDIDrawAll(const CKTA_SmartPtr<CKTA_Database>& database);
    static void MDIFlush(const CKTA_SmartPtr<CKTA_Database>& database);

    static const std::vector<CKTA_DrawRecord>& GetRecords();
    static void ClearRecords();
};
