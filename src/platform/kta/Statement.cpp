/*
 * Wraps one use of a prepared SQLite statement owned by the drawing: binds parameters, steps
 * through rows, reads columns, and on destruction resets the statement and clears its bindings for
 * the next user. Each failing SQLite call throws through ThrowSqlite with the drawing's file name
 * and SQLite's message. The file name is held by reference, so the string passed in must outlive
 * the object.
 */
#include "platform/kta/Statement.h"

#include "platform/kta/CKTA_Exceptions.h"

#include <sqlite3.h>

namespace femplt::kta {

// A null handle has no error message to ask for, so it is reported as out of memory.
void ThrowSqlite(sqlite3* db, const std::string& fileName, const std::string& what) {
    const char* reason = db ? sqlite3_errmsg(db) : "out of memory";
    throw CKTA_AppException("Drawing \"" + fileName + "\": " + what + ": " + reason);
}

Statement::Statement(sqlite3* db, sqlite3_stmt* statement, const std::string& fileName)
    : m_db(db), m_statement(statement), m_fileName(fileName) {}

// The statement is not finalized here; resetting and clearing bindings leaves it ready for the
// next Statement built on it, even after a throw.
Statement::~Statement() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(m_statement, index, value) != SQLITE_OK) {
        ThrowSqlite(m_db, m_fileName, "bind");
    }
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (sqlite3_bind_double(m_statement, index, value) != SQLITE_OK) {
        ThrowSqlite(m_db, m_fileName, "bind");
    }
    return *this;
}

Statement& Statement::BindText(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so value may go away right after the call.
    if (sqlite3_bind_text(m_statement, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        ThrowSqlite(m_db, m_fileName, "bind");
    }
    return *this;
}

Statement& Statement::BindBlob(int index, const void* data, std::size_t size) {
    // A zero-length blob is still a blob, not NULL.
    static const char empty = 0;
    // sqlite3_bind_blob64 binds NULL when handed a null pointer, so the address of a static byte
    // is passed together with size 0.
    if (sqlite3_bind_blob64(m_statement, index, size ? data : &empty, size, SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        ThrowSqlite(m_db, m_fileName, "bind");
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK) {
        ThrowSqlite(m_db, m_fileName, "bind");
    }
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // Any other code throws with the SQL text as the failed action; ThrowSqlite never returns.
    ThrowSqlite(m_db, m_fileName, sqlite3_sql(m_statement));
}

void Statement::Run() {
    while (Step()) {
    }
}

Statement& Statement::Reset() {
    // The error of a failed step was reported by Step already.
    sqlite3_reset(m_statement);
    return *this;
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double Statement::Double(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string Statement::Text(int column) const {
    // The pointer is taken before the byte count, the order SQLite asks for; reading as a blob
    // keeps embedded zero bytes, and a NULL column gives an empty string.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::vector<std::uint8_t> Statement::Blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

} // namespace femplt::kta
