#pragma once

#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/kta/CKTA_Transaction.h"

// Opens the drawing of the active document: a free drawing by its file name,
// anything else through the host's active database. Host errors pass.
CKTA_SmartPtr<CKTA_Database> KTA_RuntimeSystem_openActiveDatabase();

// Closes one open of the drawing and empties the handle. Always true.
bool KTA_RuntimeSystem_closeDatabase(CKTA_SmartPtr<CKTA_Database>& database);

// A new running transaction on the drawing, mode 0 when writeLockAtOnce is true
// and 1 otherwise; the caller ends it with EndAndDeleteTransaction. Null when
// no memory is left. When the start fails the transaction is freed and the
// host's error passes.
CKTA_Transaction* CreateAndStartTransaction(const CKTA_SmartPtr<CKTA_Database>& database,
                                            bool writeLockAtOnce);

// Commits (commit true) or aborts the transaction and frees it. A commit that
// fails is turned into an abort; this never throws. Null does nothing.
void EndAndDeleteTransaction(CKTA_Transaction* transaction, bool commit);

namespace femplt {

// Closes an opened drawing when the scope ends, also when a host error leaves
// it, so that no path keeps a drawing open.
class DatabaseCloser {
public:
    explicit DatabaseCloser(CKTA_SmartPtr<CKTA_Database>& database) : m_database(database) {}
    ~DatabaseCloser() {
        if (m_database.IsValid()) {
            try {
                KTA_RuntimeSystem_closeDatabase(m_database);
            } catch (...) {
                // Closing only gives up this open; nothing is left to undo.
            }
        }
    }
    DatabaseCloser(const DatabaseCloser&) = delete;
    DatabaseCloser& operator=(const DatabaseCloser&) = delete;

private:
    CKTA_SmartPtr<CKTA_Database>& m_database;
};

} // namespace femplt
