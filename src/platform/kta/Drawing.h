#pragma once

#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_UUID.h"
#include "platform/kta/ContentDigest.h"
#include "platform/kta/SlabResults.h"
#include "platform/kta/Statement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace femplt::kta {

// Plan rectangle.
struct Extent {
    double minX, maxX, minY, maxY;
};

// The results of one slab as the drawing keeps them: waiting for the end of the
// running transaction, or read back.
struct SlabResultsRecord {
    std::string slab;     // object GUID text
    std::string mesh;     // object GUID text
    std::string fileName; // as the import was given it
    SlabResults results;
};

// Roles of the links table: how one stored object refers to another.
enum class LinkRole : int {
    MacroSlide = 1,
    SlideObject = 2,
    Owned = 3,
    PlacementMacro = 4,
    Connection = 5
};

// One drawing file and what this process holds of it: the SQLite connection,
// the running transaction levels and the objects in memory (one object per
// stored object while any handle holds it).
class Drawing {
public:
    // existing: a drawing file that is there already, opened read-only to check it.
    enum class OpenMode { createOrOpen, existing };
    // Opens or creates the drawing; throws CKTA_AppException. A file that holds anything but
    // a drawing is refused and left as it is.
    explicit Drawing(const std::string& fileName, OpenMode mode = OpenMode::createOrOpen);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    const std::string& FileName() const { return m_fileName; }
    const CKTA_GUID& Uuid() const { return m_uuid; }

    // Transactions. Begin returns the new level (1 = outermost).
    int Begin(int mode);
    void Commit(int level);
    void Rollback(int level) noexcept;
    int Depth() const { return static_cast<int>(m_levels.size()); }

    // Objects (ObjectStore.cpp).
    void Store(const std::shared_ptr<CKTA_DBObject>& object);
    void Remove(CKTA_DBObject& object);
    std::shared_ptr<CKTA_DBObject> Load(std::int64_t id);
    std::shared_ptr<CKTA_DBObject> FindByUuid(const CKTA_GUID& object);
    std::vector<std::int64_t> IdsOfClasses(const std::vector<std::string>& classNames);
    // Placements whose indexed extent meets the rectangle, in storage order;
    // subType filters when given.
    std::vector<std::int64_t> PlacementsMeeting(const Extent& area, std::optional<int> subType);
    std::vector<std::int64_t> PlacementsWithSubTypes(int first, int last);
    // The placements of the sub-type with their indexed extents, in storage order.
    std::vector<std::pair<std::int64_t, Extent>> PlacementExtents(int subType);
    // Grows whenever what was read of the placements of the sub-type may have changed: a
    // store that wrote such a placement or anything it holds, a rewrite of a stored object
    // that is no placement, a removal, a rollback. Equal counts: a reading is still good.
    std::uint64_t PlacementChanges(int subType) const;
    std::int64_t StoredId(const CKTA_DBObject& object) const;

    // Links between placements (the mesh to its slab).
    void AddConnection(std::int64_t first, std::int64_t second);
    std::vector<std::int64_t> Connections(std::int64_t first);

    // Colour table.
    std::vector<CKTA_Color> ColorEntries();
    void SetColorEntries(const std::vector<CKTA_Color>& entries);

    // Results (one set per slab). Inside a transaction the import waits for its
    // end, commit or abort, and is then written in a transaction of its own; it
    // replaces the slab's earlier set.
    void ImportResults(SlabResultsRecord record);
    std::optional<SlabResultsRecord> ReadResults(const std::string& slab);
    bool HasResults(const std::string& slab);
    // Part of the running transaction, if any.
    void RemoveResults(const std::string& slab);

    // Stored objects that own the object, in storage order.
    std::vector<std::int64_t> Owners(std::int64_t id);

    // A statement of this drawing, prepared on first use.
    Statement Prepare(const char* sql);
    void Execute(const char* sql);

private:
    struct Level {
        std::vector<std::weak_ptr<CKTA_DBObject>> inserted;
        std::vector<std::pair<std::weak_ptr<CKTA_DBObject>, std::int64_t>> removed;
    };

    // Looked up by the text of the statement without copying it.
    struct SqlHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view sql) const {
            return std::hash<std::string_view>{}(sql);
        }
    };

    void CreateOrCheckSchema();
    // SAVEPOINT or RELEASE of a nested level, prepared once per level: a big add opens
    // thousands.
    void RunLevelStatement(const char* verb, int level);
    void RunInLevel(const std::function<void()>& work);
    void WriteResults(const SlabResultsRecord& record);
    void FlushPendingImports() noexcept;
    // A drawing made before the results tables gets them with its next write.
    void EnsureResultsTables();
    std::optional<std::int64_t> ResultsSet(const std::string& slab);
    void RemoveResultsSet(std::int64_t set);
    // visited: objects this store has seen; path: the chain of references that led to the
    // object, where a repeat is a cycle; written: the objects whose rows it wrote, or whose
    // descendants' rows. Returns whether the object is among the written.
    struct StoreWalk {
        std::vector<const CKTA_DBObject*> visited, path, written;
    };
    bool StoreOne(const std::shared_ptr<CKTA_DBObject>& object, StoreWalk& walk);
    void WriteObjectRow(const std::shared_ptr<CKTA_DBObject>& object, const std::string& uuidText,
                        const char* className, std::optional<int> subType, std::int64_t colour,
                        int layer, const std::vector<std::uint8_t>& style,
                        const CKTA_SmartPtr<CKTA_GeoObject>& geometryObject);
    void PruneObjectCache();
    void IndexPlacement(std::int64_t id, const CKTA_DBObject& object);
    std::shared_ptr<CKTA_DBObject> Cached(std::int64_t id);
    CKTA_SmartPtr<CKTA_GeoObject> ReadGeometry(std::int64_t id);

    std::string m_fileName;
    sqlite3* m_db = nullptr;
    CKTA_GUID m_uuid;
    std::unordered_map<std::string, sqlite3_stmt*, SqlHash, std::equal_to<>> m_statements;
    std::vector<Level> m_levels;
    std::unordered_map<std::int64_t, std::weak_ptr<CKTA_DBObject>> m_objects;
    std::vector<SlabResultsRecord> m_pendingImports;
    bool m_hasResultsTables = false;
    // The transaction level that created them (0: committed or there before).
    int m_resultsTablesLevel = 0;
    std::size_t m_pruneAt = 4096;
    std::unordered_map<int, std::uint64_t> m_placementWrites; // by sub-type
    std::uint64_t m_otherChanges = 0;
    // The colour table as read in the running transaction, which no other process can change
    // meanwhile; forgotten when the transaction ends and whenever it is written.
    std::optional<std::vector<CKTA_Color>> m_colorEntries;
    // What this session last wrote of each object's own rows and of its links; forgotten on
    // any rollback, so that a store after one writes everything again.
    std::unordered_map<std::int64_t, ContentDigest> m_rowDigests;
    std::unordered_map<std::int64_t, ContentDigest> m_linkDigests;
    // Held by the readers of deferred geometry, which find the drawing closed once it expires.
    std::shared_ptr<Drawing*> m_alive = std::make_shared<Drawing*>(this);
};

} // namespace femplt::kta
