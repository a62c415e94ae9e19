#pragma once

#include "hostdb/DatabaseWrappers.h"

namespace femplt {

// The drawing and the transaction of an export that changes the drawing on
// its own account. Commit keeps the changes. Leaving the scope without Commit
// (an error passing out of the export) aborts the transaction before the error
// travels on, so that a half-done export is never committed later by someone
// else's commit. The database is closed either way.
class ExportScope {
public:
    // The active drawing (KTA_RuntimeSystem_openActiveDatabase).
    ExportScope();
    // A drawing the caller has opened; the scope closes it.
    explicit ExportScope(CKTA_SmartPtr<CKTA_Database> database);
    ~ExportScope();
    ExportScope(const ExportScope&) = delete;
    ExportScope& operator=(const ExportScope&) = delete;

    const CKTA_SmartPtr<CKTA_Database>& Database() const { return m_database; }
    // Ends the transaction with a commit (EndAndDeleteTransaction).
    void Commit();

private:
    CKTA_SmartPtr<CKTA_Database> m_database;
    DatabaseCloser m_closer;
    CKTA_Transaction* m_transaction;
};

} // namespace femplt
