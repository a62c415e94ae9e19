/*
 * Runs a CKTA_Transaction as one level of its drawing's nested transaction stack. StartTransaction
 * takes a level from Drawing::Begin, Commit and Abort end exactly that level, and a nonzero
 * m_level marks the transaction as running.
 */
#include "platform/kta/CKTA_Transaction.h"

#include "platform/kta/Drawing.h"

CKTA_Transaction::~CKTA_Transaction() {
    Abort();
}

void CKTA_Transaction::StartTransaction(const CKTA_SmartPtr<CKTA_Database>& database, int mode) {
    if (mode != 0 && mode != 1) {
        throw CKTA_AppException("Transaction mode " + std::to_string(mode) +
                                " does not exist (0 or 1)");
    }
    if (IsRunning()) {
        throw CKTA_AppException("The transaction is already running");
    }
    // Begin returns the nesting depth, which is at least 1, so m_level also serves as the running
    // flag.
    m_level = database->GetDrawing().Begin(mode);
    m_database = database;
}

void CKTA_Transaction::Commit() {
    if (!IsRunning()) {
        throw CKTA_AppException("Commit of a transaction that is not running");
    }
    femplt::kta::Drawing& drawing = m_database->GetDrawing();
    // If this throws, m_level and m_database stay set, so the transaction is still running and
    // Abort can end it.
    drawing.Commit(m_level);
    m_level = 0;
    m_database.Release();
}

void CKTA_Transaction::Abort() noexcept {
    if (!IsRunning()) {
        return;
    }
    // A drawing closed meanwhile has rolled the transaction back already.
    if (m_database->IsOpen()) {
        femplt::kta::Drawing& drawing = m_database->GetDrawing();
        // A smaller depth means an enclosing level has already rolled back past this one.
        // Rollback(m_level) also ends any levels still open above it.
        if (drawing.Depth() >= m_level) {
            drawing.Rollback(m_level);
        }
    }
    m_level = 0;
    m_database.Release();
}
