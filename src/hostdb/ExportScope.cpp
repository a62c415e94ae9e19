/*
 * Starts a transaction when constructed; Commit ends it keeping the changes, the destructor ends
 * whatever remains without them, and only afterwards does the closer member close the drawing.
 */
#include "hostdb/ExportScope.h"

#include <utility>

namespace femplt {

ExportScope::ExportScope() : ExportScope(KTA_RuntimeSystem_openActiveDatabase()) {}

ExportScope::ExportScope(CKTA_SmartPtr<CKTA_Database> database)
    : m_database(std::move(database)), m_closer(m_database),
      m_transaction(CreateAndStartTransaction(m_database, true)) {}

ExportScope::~ExportScope() {
    EndAndDeleteTransaction(std::exchange(m_transaction, nullptr), false);
}

void ExportScope::Commit() {
    EndAndDeleteTransaction(std::exchange(m_transaction, nullptr), true);
}

} // namespace femplt
