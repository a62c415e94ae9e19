/*
 * Owns one SQLite connection to a drawing file. On it sit a stack of nested transaction levels, a
 * cache of prepared statements, the drawing's colour table, links between objects and stored slab
 * results. The constructor checks the file and its meta table before it creates or checks the
 * schema. Begin, Commit and Rollback keep m_levels in step with SQLite's transaction and
 * savepoints, and on rollback they reset the stored ids of objects written in the ended levels and
 * drop cached state. Results imported during a transaction wait in m_pendingImports until the
 * outermost level ends.
 */
#include "platform/kta/Drawing.h"

#include "platform/kta/CKTA_ColorResources.h"
#include "platform/kta/DrawingSchema.h"
#include "platform/kta/ObjectCodec.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <limits>

namespace femplt::kta {

Drawing::Drawing(const std::string& fileName, OpenMode mode) : m_fileName(fileName) {
    // SQLite would make a new database of an empty file, and its journal setting rewrites
    // the header of any database: both must be refused before SQLite touches the file.
    const bool existing = mode == OpenMode::existing;
    // An absent or unreadable file reads zero bytes and counts as empty.
    bool filled = false;
    {
        std::ifstream file(fileName, std::ios::binary);
        char header[16] = {};
        file.read(header, sizeof header);
        const std::streamsize got = file.gcount();
        filled = got > 0;
        // A SQLite file starts with these 16 bytes, the terminating zero included, so a shorter or
        // different start is refused.
        const bool sqlite = got == static_cast<std::streamsize>(sizeof header) &&
                            std::memcmp(header, "SQLite format 3", sizeof header) == 0;
        // Opening a new drawing accepts an absent or empty file, or a SQLite file. Opening an
        // existing one needs a non-empty SQLite file.
        if ((filled && !sqlite) || (existing && !filled))
            throw CKTA_AppException("\"" + fileName + "\" is not a drawing");
    }
    // An existing drawing is opened read-only. NOMUTEX leaves it to the caller not to use this
    // connection from two threads at once.
    const int flags = existing ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(fileName.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // m_db stays null only when SQLite could not allocate it. Otherwise the handle carries the
        // error text and must still be closed.
        std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw CKTA_AppException("Cannot open drawing \"" + fileName + "\": " + reason);
    }
    try {
        // Another process may hold the drawing for a moment (a commit).
        sqlite3_busy_timeout(m_db, 2000);
        if (filled) {
            bool hasMeta = false;
            Statement list = Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
            while (list.Step())
                hasMeta = hasMeta || list.Text(0) == "meta";
            if (!hasMeta)
                throw CKTA_AppException("\"" + m_fileName + "\" is not a drawing");
        }
        if (!existing) {
            // WAL lets readers in other connections go on while a transaction writes, and
            // synchronous=FULL syncs at each commit.
            Execute("PRAGMA journal_mode=WAL");
            Execute("PRAGMA synchronous=FULL");
        }
        // A big add must not spill the pages of its open transaction into the log one by
        // one before it commits (SQLite's default cache is 2 MB), nor write the page images
        // that each nested level keeps for its rollback to a temporary file.
        Execute("PRAGMA cache_size=-16384");
        Execute("PRAGMA temp_store=MEMORY");
        CreateOrCheckSchema();
    } catch (...) {
        // A throwing constructor gets no destructor call, so the statements cached by Prepare and
        // the connection are released here before rethrowing.
        for (auto& [sql, statement] : m_statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(m_db);
        throw;
    }
}

Drawing::~Drawing() {
    m_alive.reset();
    if (!m_levels.empty()) {
        // Rollback(1) ends every open level and puts the stored ids of objects written in them
        // back.
        Rollback(1);
    }
    // sqlite3_close fails while prepared statements remain, so every cached one is finalised
    // first.
    for (auto& [sql, statement] : m_statements) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(m_db);
}

Statement Drawing::Prepare(const char* sql) {
    // Statements are cached by SQL text, so each distinct text is compiled once per connection and
    // later calls get the same handle. The lookup by string_view builds no string on a hit.
    auto found = m_statements.find(std::string_view(sql));
    if (found == m_statements.end()) {
        sqlite3_stmt* statement = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused many times.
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
    // sqlite3_exec runs every statement in the text, which lets a whole schema go through here.
    // Its own message is preferred and freed; otherwise the connection's error is used.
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
            const std::string name = list.Text(0);
            hasMeta = hasMeta || name == "meta";
            // The results tables may be missing from an older drawing; this flag says whether
            // results_sets exists.
            m_hasResultsTables = m_hasResultsTables || name == "results_sets";
        }
    }
    if (!hasMeta) {
        // A SQLite file with tables but no meta table is refused rather than given a drawing
        // schema.
        if (tables != 0) {
            throw CKTA_AppException("\"" + m_fileName + "\" is not a drawing");
        }
        m_uuid = CKTA_GUID::Generate();
        m_hasResultsTables = true; // made below, not by Begin
        // The schema, the meta rows and the default colours go in as one level, so a failure rolls
        // all of them back together.
        const int level = Begin(0);
        try {
            Execute(kDrawingSchema);
            Execute(kResultsSchema);
            Prepare("INSERT INTO meta(key, value) VALUES ('format', ?1), ('version', ?2), "
                    "('drawing_uuid', ?3)")
                .BindText(1, kDrawingFormat)
                .BindText(2, std::to_string(kDrawingVersion))
                .BindText(3, m_uuid.ToString())
                .Run();
            // SetColorEntries opens its own level nested inside this one.
            SetColorEntries(CKTA_ColorTable::DefaultEntries().All());
            Commit(level);
        } catch (...) {
            Rollback(level);
            throw;
        }
        return;
    }
    std::string format, version, uuid;
    // Unknown keys are ignored, and when a key appears twice the last row read wins.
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
    // The version is compared as text for an exact match, so files of both older and newer
    // versions are refused.
    if (version != std::to_string(kDrawingVersion)) {
        throw CKTA_AppException("Drawing \"" + m_fileName + "\" has format version " + version +
                                ", this program reads version " + std::to_string(kDrawingVersion));
    }
    // A malformed stored uuid throws CKTA_AppException here, so opening fails.
    m_uuid = CKTA_GUID::FromString(uuid);
}

// --- transactions -----------------------------------------------------------

int Drawing::Begin(int mode) {
    // Levels are numbered from 1. Level 1 is SQLite's real transaction, and each deeper level is a
    // savepoint named "level<N>".
    const int level = Depth() + 1;
    if (level == 1) {
        // IMMEDIATE takes the write lock at once and DEFERRED at the first write. mode matters
        // only at level 1; deeper levels ignore it.
        Execute(mode == 0 ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
    } else {
        RunLevelStatement("SAVEPOINT", level);
    }
    // The level is pushed only after the SQL succeeded, so a failed BEGIN leaves m_levels
    // unchanged.
    m_levels.emplace_back();
    if (level == 1 && mode == 0) {
        try {
            // Missing results tables are made only when an outermost mode-0 transaction starts. If
            // that fails, the level just begun is ended before rethrowing.
            EnsureResultsTables();
        } catch (...) {
            Rollback(level);
            throw;
        }
    }
    return level;
}

void Drawing::Commit(int level) {
    // Only the innermost level may commit: with levels 1..3 open, Commit(2) throws and nothing
    // changes.
    if (level != Depth()) {
        throw CKTA_AppException("Drawing \"" + m_fileName +
                                "\": a transaction started inside this one is still running");
    }
    try {
        if (level == 1) {
            Execute("COMMIT");
        } else {
            RunLevelStatement("RELEASE", level);
        }
    } catch (...) {
        // SQLite may have rolled the whole transaction back already.
        if (sqlite3_get_autocommit(m_db)) {
            Rollback(1);
        }
        throw;
    }
    Level ended = std::move(m_levels.back());
    m_levels.pop_back();
    // Results tables made in this level now belong to the outer one. Tables made at level 3 are
    // forgotten by a later Rollback of level 2; once level 1 commits, m_resultsTablesLevel is 0
    // and no rollback clears the flag.
    if (m_resultsTablesLevel == level) {
        m_resultsTablesLevel = level - 1;
    }
    if (m_levels.empty()) {
        // Outside any transaction nothing is cached, so each ColorEntries call reads the table
        // again.
        m_colorEntries.reset();
    }
    if (!m_levels.empty()) {
        Level& outer = m_levels.back();
        // The ended level's inserted and removed objects pass to the outer level, so rolling that
        // level back still undoes them.
        outer.inserted.insert(outer.inserted.end(), ended.inserted.begin(), ended.inserted.end());
        outer.removed.insert(outer.removed.end(), ended.removed.begin(), ended.removed.end());
    } else {
        // After the outermost commit, results queued during the transaction are written, each in a
        // transaction of its own.
        FlushPendingImports();
    }
}

void Drawing::Rollback(int level) noexcept {
    // Ends levels from the top down to level. Rollback(1) ends them all, and a level above Depth()
    // ends none, though the caches below are still dropped.
    while (Depth() >= level && Depth() > 0) {
        const int top = Depth();
        if (top == 1) {
            // Errors are ignored, because this function must not throw.
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            const std::string name = "level" + std::to_string(top);
            // ROLLBACK TO undoes the savepoint's work but leaves it open, so RELEASE then removes
            // it.
            sqlite3_exec(m_db, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr,
                         nullptr, nullptr);
        }
        // Results tables made in this level were undone with it, so they count as missing again.
        if (m_resultsTablesLevel == top) {
            m_hasResultsTables = false;
            m_resultsTablesLevel = 0;
        }
        Level ended = std::move(m_levels.back());
        m_levels.pop_back();
        // What was written in the level is gone again: new objects are no
        // longer in the drawing, removed ones are back.
        for (auto& weak : ended.inserted) {
            if (auto object = weak.lock()) {
                // A stored id of 0 marks an object as not in the drawing. Removed objects get back
                // the row id they had.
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
    ++m_otherChanges;
    m_colorEntries.reset();
    m_rowDigests.clear();
    m_linkDigests.clear();
    // As in Commit, queued imports are written once the outermost level has ended, here by
    // rollback.
    if (m_levels.empty()) {
        FlushPendingImports();
    }
}

void Drawing::RunLevelStatement(const char* verb, int level) {
    // For example, verb "SAVEPOINT" and level 3 give "SAVEPOINT level3". Going through Prepare
    // keeps one compiled statement per verb and level.
    const std::string sql = std::string(verb) + " level" + std::to_string(level);
    Prepare(sql.c_str()).Run();
}

void Drawing::RunInLevel(const std::function<void()>& work) {
    // At depth 0 this starts a transaction that takes the write lock at once. Inside a transaction
    // it is a savepoint, so a failing work is undone alone and the outer levels go on.
    const int level = Begin(0);
    try {
        work();
        Commit(level);
    } catch (...) {
        Rollback(level);
        throw;
    }
}

// --- connections, colours -------------------------------------------

void Drawing::AddConnection(std::int64_t first, std::int64_t second) {
    RunInLevel([&] {
        // A link that is already there is not added again; the level, now empty, still commits.
        for (std::int64_t existing : Connections(first)) {
            if (existing == second) {
                return;
            }
        }
        // The new link goes after the first object's last connection: positions 0 and 1 give 2,
        // and with none COALESCE gives 0.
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
    if (m_colorEntries) {
        return *m_colorEntries;
    }
    std::vector<CKTA_Color> entries;
    Statement query = Prepare("SELECT argb FROM colors ORDER BY entry");
    while (query.Step()) {
        entries.push_back(CKTA_Color::FromARGB(static_cast<std::uint32_t>(query.Int(0))));
    }
    // The table is cached only while a transaction is open, and every Rollback and the outermost
    // Commit drop it.
    if (Depth() > 0) {
        m_colorEntries = entries;
    }
    return entries;
}

void Drawing::SetColorEntries(const std::vector<CKTA_Color>& entries) {
    // The cache is dropped before writing, so no later read can see the old entries.
    m_colorEntries.reset();
    RunInLevel([&] {
        // All rows are replaced. Row i holds entries[i], so entries are numbered 0..size-1 with no
        // gaps.
        Prepare("DELETE FROM colors").Run();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Prepare("INSERT INTO colors(entry, argb) VALUES (?1, ?2)")
                .Bind(1, static_cast<std::int64_t>(i))
                .Bind(2, static_cast<std::int64_t>(entries[i].ToARGB()))
                .Run();
        }
    });
}

void Drawing::ImportResults(SlabResultsRecord record) {
    // Inside a transaction the record waits until the outermost level ends, so a rollback of that
    // transaction does not discard it.
    if (Depth() > 0) {
        m_pendingImports.push_back(std::move(record));
        return;
    }
    WriteResults(record);
}

void Drawing::FlushPendingImports() noexcept {
    // The moved-from vector is cleared so that it is surely empty before failed records are put
    // back.
    std::vector<SlabResultsRecord> pending = std::move(m_pendingImports);
    m_pendingImports.clear();
    for (auto& record : pending) {
        try {
            // Each record is written in its own transaction. A record that fails stays queued for
            // the next end of a transaction, and the rest are still tried.
            WriteResults(record);
        } catch (const CKTA_AppException&) {
            // Keep it for the next end of a transaction.
            m_pendingImports.push_back(std::move(record));
        }
    }
}

void Drawing::EnsureResultsTables() {
    if (m_hasResultsTables) {
        return;
    }
    // The schema runs inside the current level. Recording that level lets Rollback mark the tables
    // missing again if the level is undone.
    Execute(kResultsSchema);
    m_hasResultsTables = true;
    m_resultsTablesLevel = Depth();
}

std::optional<std::int64_t> Drawing::ResultsSet(const std::string& slab) {
    // Without results tables no query is prepared, and the slab reads as having no results.
    if (!m_hasResultsTables) {
        return std::nullopt;
    }
    Statement query = Prepare("SELECT id FROM results_sets WHERE slab = ?1");
    query.BindText(1, slab);
    if (!query.Step()) {
        return std::nullopt;
    }
    return query.Int(0);
}

void Drawing::RemoveResultsSet(std::int64_t set) {
    static const char* const kRemove[] = {"DELETE FROM results_reaction_nodes WHERE set_id = ?1",
                                          "DELETE FROM results_reactions WHERE set_id = ?1",
                                          "DELETE FROM results_corner_forces WHERE set_id = ?1",
                                          "DELETE FROM results_centre_forces WHERE set_id = ?1",
                                          "DELETE FROM results_displacements WHERE set_id = ?1",
                                          "DELETE FROM results_cases WHERE set_id = ?1",
                                          "DELETE FROM results_elements WHERE set_id = ?1",
                                          "DELETE FROM results_nodes WHERE set_id = ?1",
                                          "DELETE FROM results_sets WHERE id = ?1"};
    // Rows that name the set are deleted first, and the set's own row last.
    for (const char* sql : kRemove) {
        Prepare(sql).Bind(1, set).Run();
    }
}

void Drawing::RemoveResults(const std::string& slab) {
    if (!m_hasResultsTables) {
        return;
    }
    RunInLevel([&] {
        // For a slab without results, the level stays empty and still commits.
        if (const auto set = ResultsSet(slab)) {
            RemoveResultsSet(*set);
        }
    });
}

bool Drawing::HasResults(const std::string& slab) {
    return ResultsSet(slab).has_value();
}

void Drawing::WriteResults(const SlabResultsRecord& record) {
    const SlabResults& results = record.results;
    RunInLevel([&] {
        // The tables are created inside this level, so they roll back with a failed write.
        EnsureResultsTables();
        // A slab keeps one results set, so an earlier set is removed before the new one goes in.
        if (const auto earlier = ResultsSet(record.slab)) {
            RemoveResultsSet(*earlier);
        }
        // The file name is stored as a blob, byte for byte. The three counts stored here let
        // ReadResults check that no rows are missing.
        Prepare("INSERT INTO results_sets(slab, mesh, file_name, theory, node_count, "
                "element_count, case_count) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
            .BindText(1, record.slab)
            .BindText(2, record.mesh)
            .BindBlob(3, record.fileName.data(), record.fileName.size())
            .BindText(4, results.theory)
            .Bind(5, static_cast<std::int64_t>(results.nodes.size()))
            .Bind(6, static_cast<std::int64_t>(results.elements.size()))
            .Bind(7, static_cast<std::int64_t>(results.cases.size()))
            .Run();
        // The new set's rowid becomes the set_id column of every row inserted below.
        const std::int64_t set = sqlite3_last_insert_rowid(m_db);

        Statement node = Prepare("INSERT INTO results_nodes VALUES (?1, ?2, ?3, ?4)");
        // The set id is bound once before the loop. Each row rebinds only its other columns, and
        // Reset after Run readies the statement for the next row.
        node.Bind(1, set);
        for (std::size_t n = 0; n < results.nodes.size(); ++n) {
            node.Bind(2, static_cast<std::int64_t>(n))
                .Bind(3, results.nodes[n].x)
                .Bind(4, results.nodes[n].y)
                .Run();
            node.Reset();
        }
        Statement element =
            Prepare("INSERT INTO results_elements VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        element.Bind(1, set);
        for (std::size_t e = 0; e < results.elements.size(); ++e) {
            const ResultElement& source = results.elements[e];
            element.Bind(2, static_cast<std::int64_t>(e)).Bind(3, source.count);
            // Corners beyond the element's count are null: count 3 binds node1..node3 and leaves
            // node4 null.
            for (int c = 0; c < kResultCorners; ++c) {
                if (c < source.count) {
                    element.Bind(4 + c, source.nodes[static_cast<std::size_t>(c)]);
                } else {
                    element.BindNull(4 + c);
                }
            }
            element.Run();
            element.Reset();
        }

        Statement loadCase = Prepare("INSERT INTO results_cases VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                     "?7, ?8, ?9, ?10, ?11, ?12)");
        Statement displacement =
            Prepare("INSERT INTO results_displacements VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        Statement centre =
            Prepare("INSERT INTO results_centre_forces VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        Statement corner = Prepare(
            "INSERT INTO results_corner_forces VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
            "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23)");
        Statement reaction =
            Prepare("INSERT INTO results_reactions VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        Statement reactionNode = Prepare("INSERT INTO results_reaction_nodes VALUES (?1, ?2, ?3, "
                                         "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        // All six statements carry the set id in column 1 for every row they insert.
        for (Statement* statement :
             {&loadCase, &displacement, &centre, &corner, &reaction, &reactionNode}) {
            statement->Bind(1, set);
        }
        for (std::size_t lc = 0; lc < results.cases.size(); ++lc) {
            const ResultLoadCase& source = results.cases[lc];
            const auto position = static_cast<std::int64_t>(lc);
            loadCase.Bind(2, position)
                .Bind(3, source.number)
                .Bind(4, source.selfWeight ? 1 : 0)
                .Bind(5, source.category)
                .Bind(6, source.factor)
                .BindBlob(7, source.name.data(), source.name.size())
                .Bind(8, source.applied)
                .Bind(9, source.selfWeightLoad)
                .Bind(10, source.supports)
                .Bind(11, source.bedding)
                .Bind(12, source.reacted)
                .Run();
            loadCase.Reset();

            displacement.Bind(2, position);
            for (std::size_t n = 0; n < source.displacements.size(); ++n) {
                const ResultDisplacement& d = source.displacements[n];
                displacement.Bind(3, static_cast<std::int64_t>(n))
                    .Bind(4, d.w)
                    .Bind(5, d.rx)
                    .Bind(6, d.ry)
                    .Run();
                displacement.Reset();
            }
            centre.Bind(2, position);
            for (std::size_t e = 0; e < source.centres.size(); ++e) {
                const ResultForces& f = source.centres[e];
                centre.Bind(3, static_cast<std::int64_t>(e))
                    .Bind(4, f.mx)
                    .Bind(5, f.my)
                    .Bind(6, f.mxy)
                    .Bind(7, f.vx)
                    .Bind(8, f.vy)
                    .Run();
                centre.Reset();
            }
            corner.Bind(2, position);
            for (std::size_t e = 0; e < source.corners.size(); ++e) {
                // An element's own count decides which corners are written. Corner rows with no
                // matching element write every corner.
                const int count =
                    e < results.elements.size() ? results.elements[e].count : kResultCorners;
                corner.Bind(3, static_cast<std::int64_t>(e));
                for (int c = 0; c < kResultCorners; ++c) {
                    const ResultForces& f = source.corners[e][static_cast<std::size_t>(c)];
                    // Each corner takes five columns after set, case and element: corner 0 uses
                    // columns 4..8 and corner 3 uses 19..23, 23 parameters in all.
                    const int at = 4 + 5 * c;
                    if (c < count) {
                        corner.Bind(at, f.mx)
                            .Bind(at + 1, f.my)
                            .Bind(at + 2, f.mxy)
                            .Bind(at + 3, f.vx)
                            .Bind(at + 4, f.vy);
                    } else {
                        for (int k = 0; k < 5; ++k) {
                            corner.BindNull(at + k);
                        }
                    }
                }
                // With count 3, corner 3's five columns are bound null.
                corner.Run();
                corner.Reset();
            }
            reaction.Bind(2, position);
            // Reaction node rows carry the load case, then the reaction index r, then their own
            // position k.
            reactionNode.Bind(2, position);
            for (std::size_t r = 0; r < source.reactions.size(); ++r) {
                const ResultReaction& support = source.reactions[r];
                reaction.Bind(3, static_cast<std::int64_t>(r))
                    .BindText(4, support.kind)
                    .Bind(5, support.number)
                    .Bind(6, support.fz)
                    .Bind(7, support.mx)
                    .Bind(8, support.my)
                    .Run();
                reaction.Reset();
                reactionNode.Bind(3, static_cast<std::int64_t>(r));
                for (std::size_t k = 0; k < support.nodes.size(); ++k) {
                    const ResultReactionNode& n = support.nodes[k];
                    reactionNode.Bind(4, static_cast<std::int64_t>(k))
                        .Bind(5, n.node)
                        .Bind(6, n.x)
                        .Bind(7, n.y)
                        .Bind(8, n.fz)
                        .Bind(9, n.mx)
                        .Bind(10, n.my)
                        .Bind(11, n.length)
                        .Bind(12, n.lineForce)
                        .Run();
                    reactionNode.Reset();
                }
            }
        }
    });
}

namespace {

// Every message about damaged data starts with this prefix, and the call never returns.
[[noreturn]] void Damaged(const std::string& what) {
    throw CKTA_AppException("The drawing is damaged: " + what);
}

// Row index read back, within 0 .. size - 1.
std::size_t RowIndex(const Statement& row, int column, std::size_t size, const char* table) {
    const std::int64_t index = row.Int(column);
    // With size 5, both 5 and -1 throw, while 0..4 are returned.
    if (index < 0 || static_cast<std::uint64_t>(index) >= size) {
        Damaged(std::string(table) + " holds row " + std::to_string(index) + " of " +
                std::to_string(size));
    }
    return static_cast<std::size_t>(index);
}

ResultForces ForcesAt(const Statement& row, int first) {
    // Five consecutive columns are read in the order mx, my, mxy, vx, vy, the same order
    // WriteResults binds them.
    return {row.Double(first), row.Double(first + 1), row.Double(first + 2), row.Double(first + 3),
            row.Double(first + 4)};
}

} // namespace

std::optional<SlabResultsRecord> Drawing::ReadResults(const std::string& slab) {
    if (!m_hasResultsTables) {
        return std::nullopt;
    }
    SlabResultsRecord record;
    SlabResults& results = record.results;
    std::int64_t set = 0;
    std::size_t nodeCount = 0, elementCount = 0, caseCount = 0;
    {
        Statement query = Prepare("SELECT id, mesh, file_name, theory, node_count, element_count, "
                                  "case_count FROM results_sets WHERE slab = ?1");
        query.BindText(1, slab);
        if (!query.Step()) {
            return std::nullopt;
        }
        set = query.Int(0);
        record.slab = slab;
        record.mesh = query.Text(1);
        record.fileName = query.Text(2);
        results.theory = query.Text(3);
        // Counts cannot exceed the rows; a damaged count fails below, not in an allocation.
        const std::int64_t limit = std::numeric_limits<int>::max();
        for (int column = 4; column <= 6; ++column) {
            if (query.Int(column) < 0 || query.Int(column) > limit) {
                Damaged("results set " + std::to_string(set) + " has a count out of range");
            }
        }
        nodeCount = static_cast<std::size_t>(query.Int(4));
        elementCount = static_cast<std::size_t>(query.Int(5));
        caseCount = static_cast<std::size_t>(query.Int(6));
    }
    // Rows of each table come in key order: each one is appended at its index.
    const auto expectNext = [&](std::size_t index, std::size_t next, const char* table) {
        // Rows must number 0, 1, 2 ... with no gaps: node rows 0, 1, 3 fail at the third row with
        // "lacks row 2".
        if (index != next) {
            Damaged(std::string(table) + " of results set " + std::to_string(set) + " lacks row " +
                    std::to_string(next));
        }
    };
    {
        Statement rows =
            Prepare("SELECT node, x, y FROM results_nodes WHERE set_id = ?1 ORDER BY node");
        rows.Bind(1, set);
        while (rows.Step()) {
            // RowIndex bounds the index by the stored count, and expectNext requires it to come
            // next. Together they refuse gaps, duplicates and extra rows.
            expectNext(RowIndex(rows, 0, nodeCount, "results_nodes"), results.nodes.size(),
                       "results_nodes");
            results.nodes.push_back({rows.Double(1), rows.Double(2)});
        }
    }
    {
        Statement rows = Prepare("SELECT element, node_count, node1, node2, node3, node4 FROM "
                                 "results_elements WHERE set_id = ?1 ORDER BY element");
        rows.Bind(1, set);
        while (rows.Step()) {
            expectNext(RowIndex(rows, 0, elementCount, "results_elements"), results.elements.size(),
                       "results_elements");
            ResultElement element;
            element.count = static_cast<int>(rows.Int(1));
            // Element node counts run from 3 to kResultCorners, and each of the element's nodes
            // must be below nodeCount.
            if (element.count < 3 || element.count > kResultCorners) {
                Damaged("an element of results set " + std::to_string(set) + " has " +
                        std::to_string(element.count) + " nodes");
            }
            for (int c = 0; c < element.count; ++c) {
                element.nodes[static_cast<std::size_t>(c)] =
                    static_cast<int>(RowIndex(rows, 2 + c, nodeCount, "results_elements"));
            }
            results.elements.push_back(element);
        }
    }
    {
        Statement rows =
            Prepare("SELECT load_case, number, self_weight, category, factor, name, applied, "
                    "self_weight_load, supports, bedding, reacted FROM results_cases "
                    "WHERE set_id = ?1 ORDER BY load_case");
        rows.Bind(1, set);
        while (rows.Step()) {
            expectNext(RowIndex(rows, 0, caseCount, "results_cases"), results.cases.size(),
                       "results_cases");
            ResultLoadCase& loadCase = results.cases.emplace_back();
            loadCase.number = static_cast<int>(rows.Int(1));
            loadCase.selfWeight = rows.Int(2) != 0;
            loadCase.category = static_cast<int>(rows.Int(3));
            loadCase.factor = rows.Double(4);
            loadCase.name = rows.Text(5);
            loadCase.applied = rows.Double(6);
            loadCase.selfWeightLoad = rows.Double(7);
            loadCase.supports = rows.Double(8);
            loadCase.bedding = rows.Double(9);
            loadCase.reacted = rows.Double(10);
        }
    }
    // The loops above cannot catch a missing tail: node rows 0..7 of a stored 10 pass them and
    // fail here.
    if (results.nodes.size() != nodeCount || results.elements.size() != elementCount ||
        results.cases.size() != caseCount) {
        Damaged("results set " + std::to_string(set) + " lacks nodes, elements or load cases");
    }
    {
        Statement rows = Prepare("SELECT load_case, node, w, rx, ry FROM results_displacements "
                                 "WHERE set_id = ?1 ORDER BY load_case, node");
        rows.Bind(1, set);
        while (rows.Step()) {
            // The load case index is bounded first. Then, within that case, the node must come
            // next; ORDER BY load_case, node keeps each case's rows together.
            auto& values =
                results.cases[RowIndex(rows, 0, caseCount, "results_displacements")].displacements;
            expectNext(RowIndex(rows, 1, nodeCount, "results_displacements"), values.size(),
                       "results_displacements");
            values.push_back({rows.Double(2), rows.Double(3), rows.Double(4)});
        }
    }
    {
        Statement rows =
            Prepare("SELECT load_case, element, mx, my, mxy, vx, vy FROM results_centre_forces "
                    "WHERE set_id = ?1 ORDER BY load_case, element");
        rows.Bind(1, set);
        while (rows.Step()) {
            auto& values =
                results.cases[RowIndex(rows, 0, caseCount, "results_centre_forces")].centres;
            expectNext(RowIndex(rows, 1, elementCount, "results_centre_forces"), values.size(),
                       "results_centre_forces");
            values.push_back(ForcesAt(rows, 2));
        }
    }
    {
        // SELECT * includes set_id as column 0, so the load case is column 1, the element column
        // 2, and the forces start at column 3.
        Statement rows = Prepare("SELECT * FROM results_corner_forces WHERE set_id = ?1 "
                                 "ORDER BY load_case, element");
        rows.Bind(1, set);
        while (rows.Step()) {
            auto& values =
                results.cases[RowIndex(rows, 1, caseCount, "results_corner_forces")].corners;
            const std::size_t e = RowIndex(rows, 2, elementCount, "results_corner_forces");
            expectNext(e, values.size(), "results_corner_forces");
            auto& corners = values.emplace_back();
            // e is below elementCount, and the check above makes results.elements hold exactly
            // that many entries. Only the element's own corners are read; the others keep their
            // default values.
            for (int c = 0; c < results.elements[e].count; ++c) {
                corners[static_cast<std::size_t>(c)] = ForcesAt(rows, 3 + 5 * c);
            }
        }
    }
    // Every load case needs a displacement for each node and centre and corner forces for each
    // element.
    for (const ResultLoadCase& loadCase : results.cases) {
        if (loadCase.displacements.size() != nodeCount || loadCase.centres.size() != elementCount ||
            loadCase.corners.size() != elementCount) {
            Damaged("results set " + std::to_string(set) + " lacks values of load case " +
                    std::to_string(loadCase.number));
        }
    }
    {
        Statement rows =
            Prepare("SELECT load_case, reaction, kind, number, fz, mx, my FROM "
                    "results_reactions WHERE set_id = ?1 ORDER BY load_case, reaction");
        rows.Bind(1, set);
        while (rows.Step()) {
            auto& values =
                results.cases[RowIndex(rows, 0, caseCount, "results_reactions")].reactions;
            // Reactions have no stored count, so their index only has to continue 0, 1, 2 ...
            // within each load case.
            if (rows.Int(1) != static_cast<std::int64_t>(values.size())) {
                Damaged("results_reactions of results set " + std::to_string(set) +
                        " are not numbered in order");
            }
            ResultReaction& reaction = values.emplace_back();
            reaction.kind = rows.Text(2);
            reaction.number = static_cast<int>(rows.Int(3));
            reaction.fz = rows.Double(4);
            reaction.mx = rows.Double(5);
            reaction.my = rows.Double(6);
        }
    }
    {
        Statement rows = Prepare(
            "SELECT load_case, reaction, position, node, x, y, fz, mx, my, length, line_force "
            "FROM results_reaction_nodes WHERE set_id = ?1 ORDER BY load_case, reaction, position");
        rows.Bind(1, set);
        while (rows.Step()) {
            auto& reactions =
                results.cases[RowIndex(rows, 0, caseCount, "results_reaction_nodes")].reactions;
            auto& nodes =
                reactions[RowIndex(rows, 1, reactions.size(), "results_reaction_nodes")].nodes;
            // The position is not range-checked, but it must equal the number of nodes read so
            // far, so a negative value, which casts to a huge size, also fails.
            expectNext(static_cast<std::size_t>(rows.Int(2)), nodes.size(),
                       "results_reaction_nodes");
            ResultReactionNode& node = nodes.emplace_back();
            node.node = static_cast<int>(RowIndex(rows, 3, nodeCount, "results_reaction_nodes"));
            node.x = rows.Double(4);
            node.y = rows.Double(5);
            node.fz = rows.Double(6);
            node.mx = rows.Double(7);
            node.my = rows.Double(8);
            node.length = rows.Double(9);
            node.lineForce = rows.Double(10);
        }
    }
    return record;
}

} // namespace femplt::kta
