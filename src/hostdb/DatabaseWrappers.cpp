/*
 * Thin wrappers over the host runtime for opening and closing the active drawing and for running
 * one transaction on it.
 */
#include "hostdb/DatabaseWrappers.h"

#include "platform/kta/CKTA_RuntimeSystem.h"

#include <memory>
#include <new>

CKTA_SmartPtr<CKTA_Database> KTA_RuntimeSystem_openActiveDatabase() {
    const int document = CKTA_RuntimeSystem::GetActiveDocument();
    // With document 0, or a document that is not a free drawing, the host's active database is
    // opened instead.
    if (document != 0 && CKTA_RuntimeSystem::IsFreeDrawingDocument(document)) {
        return CKTA_RuntimeSystem::openDatabase(CKTA_RuntimeSystem::GetDocumentFileName(document));
    }
    return CKTA_RuntimeSystem::openActiveDatabase();
}

bool KTA_RuntimeSystem_closeDatabase(CKTA_SmartPtr<CKTA_Database>& database) {
    CKTA_RuntimeSystem::closeDatabase(database);
    database.Release();
    return true;
}

CKTA_Transaction* CreateAndStartTransaction(const CKTA_SmartPtr<CKTA_Database>& database,
                                            bool writeLockAtOnce) {
    // The unique_ptr frees the transaction if StartTransaction throws; release hands ownership to
    // the caller only after a good start.
    std::unique_ptr<CKTA_Transaction> transaction(new (std::nothrow) CKTA_Transaction);
    if (transaction) {
        transaction->StartTransaction(database, writeLockAtOnce ? 0 : 1);
    }
    return transaction.release();
}

void EndAndDeleteTransaction(CKTA_Transaction* transaction, bool commit) {
    if (transaction == nullptr) {
        return;
    }
    if (commit) {
        try {
            transaction->Commit();
        } catch (...) {
            transaction->Abort();
        }
    } else {
        transaction->Abort();
    }
    // The transaction is freed after either ending.
    delete transaction;
}
