#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace femplt::kta {

// One run of a prepared statement. Statements are prepared once per drawing and
// reused; this object binds, steps and resets. SQLite failures become
// CKTA_AppException naming the drawing.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement, const std::string& fileName);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }
    Statement& Bind(int index, double value);
    Statement& BindText(int index, const std::string& value);
    Statement& BindBlob(int index, const void* data, std::size_t size);
    Statement& BindBlob(int index, const std::vector<std::uint8_t>& bytes) {
        return BindBlob(index, bytes.data(), bytes.size());
    }
    Statement& BindNull(int index);

    // True while a row is there.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Makes the statement ready to run again; bindings stay. For one statement
    // run over many rows.
    Statement& Reset();

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Double(int column) const;
    std::string Text(int column) const;
    std::vector<std::uint8_t> Blob(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement;
    const std::string& m_fileName;
};

[[noreturn]] void ThrowSqlite(sqlite3* db, const std::string& fileName, const std::string& what);

} // namespace femplt::kta
