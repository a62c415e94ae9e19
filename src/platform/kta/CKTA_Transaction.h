#pragma once

#include "platform/kta/CKTA_Database.h"

// A unit of work on one drawing. Mode 0 takes the drawing's write lock at once;
// mode 1 takes it at the first write. A transaction started while another is
// running on the same drawing nests inside it (its Commit keeps its changes for
// the outer one to commit, its Abort drops only its own); nested transactions
// end in reverse order of starting.
//
// Commit makes the changes durable in the file. Abort leaves the drawing as it
// was before StartTransaction, and handles to objects read or stored inside the
// transaction no longer describe the drawing: read them again. A transaction
// destroyed while running is aborted.
class CKTA_Transaction {
public:
    CKTA_Transaction() = default;
    ~CKTA_Transaction();
    CKTA_Transaction(const CKTA_Transaction&) = delete;
    CKTA_Transaction& operator=(const CKTA_Transaction&) = delete;

    // Throws CKTA_AppException for a mode other than 0 or 1, when this
    // transaction is already running, or when the drawing is locked by another
    // process.
    void StartTransaction(const CKTA_SmartPtr<CKTA_Database>& database, int mode);
    // Throws CKTA_AppException when not running, when a transaction nested in
    // this one is still running, or when the drawing cannot be written; the
    // transaction then stays running so that Abort can end it.
    void Commit();
    // Does nothing when not running. Never throws.
    void Abort() noexcept;
    bool IsRunning() const { return m_level != 0; }

private:
    CKTA_SmartPtr<CKTA_Database> m_database;
    int m_level = 0;
};
