#include "platform/kta/Drawing.h"

#include "platform/kta/CKTA_ColorResources.h"
#include "platform/kta/DrawingSchema.h"
#include "platform/kta/ObjectCodec.h"

#include <sqlite3.h>

namespace femplt::kta {

Drawing::Drawing(const std::string& fileName) : m_fileName(fileName) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(fileName.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw CKTA_AppException("Cannot open drawing \"" + fileName + "\": " + reason);
    }
    try {
        // Another process may hold the drawing for a moment (a commit).
        sqlite3_busy_timeout(m_db, 2000);
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        CreateOrCheckSchema();
    } catch (...) {
        for (auto& [sql, statement] : m_statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(m_db);
        throw;
    }
}

Drawing::~Drawing() {
    if (!m_levels.empty()) {
        Rollback(1);
    }
    for (auto& [sql, statement] : m_statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(m_db);
}

Statement Drawing::Prepare(const char* sql) {
    auto found = m_statements.find(sql);
    if (found == m_statements.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            ThrowSqlite(m_db, m_fileName, sql);
        }
        found = m_statements.emplace(sql, statement).first;
    }
    return Statement(m_db, found->second, m_fileName);
}

void Drawing::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw CKTA_AppException("Drawing \"" + m_fileName + "\": " + reason);
    }
}

void Drawing::CreateOrCheckSchema() {
    int tables = 0;
    bool hasMeta = false;
    {
        Statement list = Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
        while (list.Step()) {
            ++tables;
            hasMeta = hasMeta || list.Text(0) == "meta";
        }
    }
    if (!hasMeta) {
        if (tables != 0) {
            throw CKTA_AppException("\"" + m_fileName + "\" is not a drawing");
        }
        m_uuid = CKTA_GUID::Generate();
        const int level = Begin(0);
        try {
            Execute(kDrawingSchema);
            Prepare("INSERT INTO meta(key, value) VALUES ('format', ?1), ('version', ?2), "
                    "('drawing_uuid', ?3)")
                .BindText(1, kDrawingFormat)
                .BindText(2, std::to_string(kDrawingVersion))
                .BindText(3, m_uuid.ToString())
                .Run();
            SetColorEntries(CKTA_ColorTable::DefaultEntries().All());
            Commit(level);
        } catch (...) {
            Rollback(level);
            throw;
        }
        return;
    }
    std::string format, version, uuid;
    Statement meta = Prepare("SELECT key, value FROM meta");
    while (meta.Step()) {
        const std::string key = meta.Text(0);
        if (key == "format") {
            format = meta.Text(1);
        } else if (key == "version") {
            version = meta.Text(1);
        } else if (key == "drawing_uuid") {
            uuid = meta.Text(1);
        }
    }
    if (format != kDrawingFormat) {
        throw CKTA_AppException("\"" + m_fileName + "\" is not a drawing");
    }
    if (version != std::to_string(kDrawingVersion)) {
        throw CKTA_AppException("Drawing \"" + m_fileName + "\" has format version " + version +
                                ", this program reads version " + std::to_string(kDrawingVersion));
    }
    m_uuid = CKTA_GUID::FromString(uuid);
}

// --- transactions -----------------------------------------------------------

int Drawing::Begin(int mode) {
    const int level = Depth() + 1;
    if (level == 1) {
        Execute(mode == 0 ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
    } else {
        Execute(("SAVEPOINT level" + std::to_string(level)).c_str());
    }
    m_levels.emplace_back();
    return level;
}

void Drawing::Commit(int level) {
    if (level != Depth()) {
        throw CKTA_AppException("Drawing \"" + m_fileName +
                                "\": a transaction started inside this one is still running");
    }
    try {
        Execute(level == 1 ? "COMMIT" : ("RELEASE level" + std::to_string(level)).c_str());
    } catch (...) {
        // SQLite may have rolled the whole transaction back already.
        if (sqlite3_get_autocommit(m_db)) {
            Rollback(1);
        }
        throw;
    }
    Level ended = std::move(m_levels.back());
    m_levels.pop_back();
    if (!m_levels.empty()) {
        Level& outer = m_levels.back();
        outer.inserted.insert(outer.inserted.end(), ended.inserted.begin(), ended.inserted.end());
        outer.removed.insert(outer.removed.end(), ended.removed.begin(), ended.removed.end());
    } else {
        FlushPendingImports();
    }
}

void Drawing::Rollback(int level) noexcept {
    while (Depth() >= level && Depth() > 0) {
        const int top = Depth();
        if (top == 1) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            const std::string name = "level" + std::to_string(top);
            sqlite3_exec(m_db, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr,
                         nullptr, nullptr);
        }
        Level ended = std::move(m_levels.back());
        m_levels.pop_back();
        // What was written in the level is gone again: new objects are no
        // longer in the drawing, removed ones are back.
        for (auto& weak : ended.inserted) {
            if (auto object = weak.lock()) {
                ObjectAccess::StoredId(*object) = 0;
            }
        }
        for (auto& [weak, id] : ended.removed) {
            if (auto object = weak.lock()) {
                ObjectAccess::StoredId(*object) = id;
            }
        }
    }
    // Objects in memory may hold state that the drawing no longer has.
    m_objects.clear();
    if (m_levels.empty()) {
        FlushPendingImports();
    }
}

void Drawing::RunInLevel(const std::function<void()>& work) {
    const int level = Begin(0);
    try {
        work();
        Commit(level);
    } catch (...) {
        Rollback(level);
        throw;
    }
}

// --- connections, colours, imports -------------------------------------------

void Drawing::AddConnection(std::int64_t first, std::int64_t second) {
    RunInLevel([&] {
        for (std::int64_t existing : Connections(first)) {
            if (existing == second) {
                return;
            }
        }
        Prepare("INSERT INTO links(parent, role, position, child) SELECT ?1, ?2, "
                "COALESCE(MAX(position) + 1, 0), ?3 FROM links WHERE parent = ?1 AND role = ?2")
            .Bind(1, first)
            .Bind(2, static_cast<int>(LinkRole::Connection))
            .Bind(3, second)
            .Run();
    });
}

std::vector<std::int64_t> Drawing::Connections(std::int64_t first) {
    std::vector<std::int64_t> ids;
    Statement query =
        Prepare("SELECT child FROM links WHERE parent = ?1 AND role = ?2 ORDER BY position");
    query.Bind(1, first).Bind(2, static_cast<int>(LinkRole::Connection));
    while (query.Step()) {
        ids.push_back(query.Int(0));
    }
    return ids;
}

std::vector<CKTA_Color> Drawing::ColorEntries() {
    std::vector<CKTA_Color> entries;
    Statement query = Prepare("SELECT argb FROM colors ORDER BY entry");
    while (query.Step()) {
        entries.push_back(CKTA_Color::FromARGB(static_cast<std::uint32_t>(query.Int(0))));
    }
    return entries;
}

void Drawing::SetColorEntries(const std::vector<CKTA_Color>& entries) {
    RunInLevel([&] {
        Prepare("DELETE FROM colors").Run();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Prepare("INSERT INTO colors(entry, argb) VALUES (?1, ?2)")
                .Bind(1, static_cast<std::int64_t>(i))
                .Bind(2, static_cast<std::int64_t>(entries[i].ToARGB()))
                .Run();
        }
    });
}

void Drawing::ImportResults(PendingImport import) {
    if (Depth() > 0) {
        m_pendingImports.push_back(std::move(import));
        return;
    }
    WriteImport(import);
}

void Drawing::WriteImport(const PendingImport& import) {
    RunInLevel([&] {
        Statement insert =
            Prepare("INSERT INTO results_imports(slab, file_name, content) VALUES (?1, ?2, ?3)");
        if (import.slab.empty()) {
            insert.BindNull(1);
        } else {
            insert.BindText(1, import.slab);
        }
        insert.BindBlob(2, import.fileName.data(), import.fileName.size())
            .BindBlob(3, import.content)
            .Run();
    });
}

void Drawing::FlushPendingImports() noexcept {
    std::vector<PendingImport> pending = std::move(m_pendingImports);
    m_pendingImports.clear();
    for (auto& import : pending) {
        try {
            WriteImport(import);
        } catch (const CKTA_AppException&) {
            // Keep it for the next end of a transaction.
            m_pendingImports.push_back(std::move(import));
        }
    }
}

std::vector<PendingImport> Drawing::ImportedResults() {
    std::vector<PendingImport> imports;
    Statement query =
        Prepare("SELECT file_name, content, COALESCE(slab, '') FROM results_imports ORDER BY id");
    while (query.Step()) {
        imports.push_back({query.Text(0), query.Blob(1), query.Text(2)});
    }
    return imports;
}

} // namespace femplt::kta
