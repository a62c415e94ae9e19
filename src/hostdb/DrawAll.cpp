/*
 * Exports one C entry that redraws the active document and turns any failure into return code 1.
 */
#include "hostdb/DrawAll.h"

#include "hostdb/DatabaseWrappers.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Service_Drawing.h"

extern "C" int Tarsel_FemPlatte_MDIDrawAll() {
    try {
        CKTA_SmartPtr<CKTA_Database> database = CKTA_DBAccessWrapper::OpenDatabase(
            CKTA_DocumentWrapper(CKTA_RuntimeSystem::GetActiveDocument()));
        // The closer closes the drawing even when drawing throws.
        femplt::DatabaseCloser closer(database);
        CKTA_Service_Drawing::MDIDrawAll(database);
    } catch (...) {
        return 1;
    }
    return 0;
}
