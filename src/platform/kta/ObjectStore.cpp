// How objects become rows of a drawing and rows become objects again.
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/ContentDigest.h"
#include "platform/kta/Drawing.h"
#include "platform/kta/DrawingSchema.h"
#include "platform/kta/ObjectCodec.h"
#include "platform/kta/PlanShape.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <tuple>

namespace femplt::kta {
namespace {

[[noreturn]] void damaged(const std::string& what) {
    throw CKTA_AppException("The drawing is damaged: " + what);
}

// Geometry bigger than this (a placed mesh's body) is read when it is first asked for, so that
// commands that never look at it do not pay for it.
constexpr std::int64_t kDeferredGeometryBytes = 256 * 1024;

// The objects an object refers to, by role, in their order.
std::vector<std::pair<LinkRole, CKTA_DBObjectList>> linksOf(const CKTA_DBObject& object) {
    // Roles are added in a fixed order: macro slides, slide objects, placement macro, then owned
    // objects; the order fixes the link rows and thus the link digest.
    std::vector<std::pair<LinkRole, CKTA_DBObjectList>> links;
    if (auto* macro = dynamic_cast<const CKTA_BIE_Macro*>(&object)) {
        CKTA_DBObjectList slides(macro->GetMacroSlides().begin(), macro->GetMacroSlides().end());
        links.emplace_back(LinkRole::MacroSlide, std::move(slides));
    }
    // The checks are independent ifs, so an object matching several classes gets each of their
    // roles.
    if (auto* slide = dynamic_cast<const CKTA_BIE_MacroSlide*>(&object)) {
        links.emplace_back(LinkRole::SlideObject, slide->GetObjects());
    }
    if (auto* placement = dynamic_cast<const CKTA_BIE_MacroPlacement*>(&object)) {
        CKTA_DBObjectList macro;
        // A placement without a macro still gets an empty entry, which yields no link rows.
        if (placement->GetMacro()) {
            macro.push_back(placement->GetMacro());
        }
        links.emplace_back(LinkRole::PlacementMacro, std::move(macro));
    }
    // Every object gets an owned list, even an empty one.
    links.emplace_back(LinkRole::Owned, object.GetOwnedObjects());
    return links;
}

void applyLinks(CKTA_DBObject& object, LinkRole role, const CKTA_DBObjectList& children) {
    switch (role) {
    case LinkRole::MacroSlide: {
        auto* macro = dynamic_cast<CKTA_BIE_Macro*>(&object);
        CKTA_MacroSlideList slides;
        for (const auto& child : children) {
            slides.push_back(CKTA_SmartPtr<CKTA_BIE_MacroSlide>::DynamicCast(child));
            // The class check runs per child, so with no children a wrong parent class is not
            // detected here.
            if (!macro || slides.back().IsNull()) {
                damaged("a slide link joins the wrong classes");
            }
        }
        macro->SetMacroSlides(slides);
        break;
    }
    case LinkRole::SlideObject: {
        auto* slide = dynamic_cast<CKTA_BIE_MacroSlide*>(&object);
        if (!slide) {
            damaged("an object link leaves from a non-slide");
        }
        slide->SetObjects(children);
        break;
    }
    case LinkRole::PlacementMacro: {
        auto* placement = dynamic_cast<CKTA_BIE_MacroPlacement*>(&object);
        // Exactly one child that is a macro is required; no child, two children or a non-macro
        // child all count as damage.
        auto macro = children.empty() ? CKTA_SmartPtr<CKTA_BIE_Macro>()
                                      : CKTA_SmartPtr<CKTA_BIE_Macro>::DynamicCast(children[0]);
        if (!placement || children.size() != 1 || macro.IsNull()) {
            damaged("a macro link joins the wrong classes");
        }
        placement->SetMacro(macro);
        break;
    }
    case LinkRole::Owned:
        object.SetOwnedObjects(children);
        break;
    // Connection links are never loaded here; the loader and the store both exclude that role from
    // their queries.
    case LinkRole::Connection:
        break;
    }
}

void checkGeometry(const CKTA_DBObject& object) {
    // Only polyhedra are checked; CheckNumbering returns an empty string when the numbering is
    // consistent, and any other text becomes the error.
    if (auto polyhedron = object.GetGeometry<CKTA_GeoPolyhedron3D>()) {
        const std::string fault = polyhedron->CheckNumbering();
        if (!fault.empty()) {
            throw CKTA_AppException("Cannot store the polyhedron: " + fault);
        }
    }
}

} // namespace

std::int64_t Drawing::StoredId(const CKTA_DBObject& object) const {
    return ObjectAccess::StoredId(object);
}

std::shared_ptr<CKTA_DBObject> Drawing::Cached(std::int64_t id) {
    // The cache holds weak pointers, so an entry outlives its object only until the next lookup or
    // prune.
    auto found = m_objects.find(id);
    if (found == m_objects.end()) {
        return nullptr;
    }
    // An entry whose object has been destroyed is dropped, and the caller sees a miss.
    if (auto object = found->second.lock()) {
        return object;
    }
    m_objects.erase(found);
    return nullptr;
}

void Drawing::Store(const std::shared_ptr<CKTA_DBObject>& object) {
    // A fresh walk per call, so visited and written sets never carry over from one Store to the
    // next.
    StoreWalk walk;
    RunInLevel([&] { StoreOne(object, walk); });
}

namespace {

// One row of the attributes table, as an object's attribute sets give it.
struct AttributeRow {
    // Index of the attribute set within the object, counted from zero.
    std::int64_t set;
    std::int64_t position;
    int number;
    AttributeKind kind;
    double value = 0.0;
    // Points into the attribute's own string or byte storage, so a row is valid only while the
    // object's attributes are unchanged.
    const void* data = nullptr;
    std::size_t size = 0;
};

std::vector<AttributeRow> attributeRowsOf(const CKTA_DBObject& object) {
    std::vector<AttributeRow> rows;
    std::int64_t setIndex = 0;
    for (const auto& set : object.GetFreeAttributesStyle()->GetAttributeSets()) {
        std::int64_t position = 0;
        for (const auto& attribute : set->GetAttributes()) {
            // Kind starts as Double and is changed below for text and bytes; positions restart at
            // zero in each set.
            AttributeRow row{setIndex, position++, attribute->Number(), AttributeKind::Double};
            if (auto* number = dynamic_cast<const CKTA_FreeDoubleAttribute*>(attribute.Get())) {
                row.value = number->Value();
            } else if (auto* text =
                           dynamic_cast<const CKTA_FreeStringAttribute*>(attribute.Get())) {
                row.kind = AttributeKind::Text;
                row.data = text->Value().data();
                row.size = text->Value().size();
            } else if (auto* bytes =
                           dynamic_cast<const CKTA_FreeByteVecAttribute*>(attribute.Get())) {
                row.kind = AttributeKind::Bytes;
                row.data = bytes->Bytes().data();
                row.size = bytes->Bytes().size();
            } else {
                throw CKTA_AppException("An attribute of class " +
                                        std::string(attribute->GetRuntimeClass()->m_lpszClassName) +
                                        " cannot be stored");
            }
            rows.push_back(row);
        }
        ++setIndex;
    }
    return rows;
}

// What an object's own rows hold. `unreadBody`: the stored id of an object whose deferred
// geometry has not been read, which then stands for it.
ContentDigest RowDigest(const std::string& uuidText, const char* className,
                        std::optional<int> subType, std::int64_t colour, int layer,
                        const std::vector<std::uint8_t>& style, const CKTA_GeoObject* geometry,
                        std::int64_t unreadBody, std::size_t setCount,
                        const std::vector<AttributeRow>& attributes) {
    ContentDigest digest;
    digest.AddText(uuidText);
    digest.AddText(className);
    // INT_MIN stands in for no sub-type so that a missing value and any real one give different
    // digests.
    digest.AddValue(subType.value_or(std::numeric_limits<int>::min()));
    digest.AddValue(colour);
    digest.AddValue(layer);
    digest.AddBytes(style);
    // A tag of 2, 1 or 0 separates an unread body, a present geometry and no geometry, so the
    // three cases cannot produce the same digest.
    digest.AddValue(unreadBody != 0 ? 2 : geometry != nullptr ? 1 : 0);
    if (unreadBody != 0) {
        digest.AddValue(unreadBody);
    } else if (geometry) {
        AddGeometry(digest, *geometry);
    }
    // The set count is hashed on its own so that empty sets, which give no attribute rows, still
    // change the digest.
    digest.AddValue(setCount);
    for (const AttributeRow& row : attributes) {
        digest.AddValue(row.set);
        digest.AddValue(row.number);
        digest.AddValue(row.kind);
        digest.AddValue(row.value);
        digest.AddValue(row.size);
        // Each variable-length value is preceded by its size, so adjacent fields cannot run into
        // one another.
        digest.Add(row.data, row.size);
    }
    return digest;
}

// One row of the links table: role, position, child.
using LinkRow = std::tuple<int, std::int64_t, std::int64_t>;

ContentDigest LinkDigest(const std::vector<LinkRow>& links) {
    ContentDigest digest;
    // Role, position and child id for every link, in linksOf order.
    for (const auto& [role, position, child] : links) {
        digest.AddValue(std::int64_t{role});
        digest.AddValue(position);
        digest.AddValue(child);
    }
    return digest;
}

} // namespace

bool Drawing::StoreOne(const std::shared_ptr<CKTA_DBObject>& object, StoreWalk& walk) {
    // Handles that refer back along their own chain would keep each other alive
    // for ever, in memory and whenever the drawing is read.
    if (std::find(walk.path.begin(), walk.path.end(), object.get()) != walk.path.end()) {
        // The path holds only the objects on the current chain from the root, so reaching one of
        // them again means a cycle.
        throw CKTA_AppException(std::string("Cannot store: the ") +
                                object->GetRuntimeClass()->m_lpszClassName +
                                " refers to itself through the objects it holds");
    }
    // An object already handled in this walk but not on the path is a shared child; it reports
    // whether it was written the first time, without storing it again.
    if (std::find(walk.visited.begin(), walk.visited.end(), object.get()) != walk.visited.end()) {
        return std::find(walk.written.begin(), walk.written.end(), object.get()) !=
               walk.written.end();
    }
    // Marked before its children are visited, so both the cycle check and the shared-child check
    // see it.
    walk.visited.push_back(object.get());
    walk.path.push_back(object.get());

    CKTA_UUID& uuid = ObjectAccess::Uuid(*object);
    // An object without a drawing part is claimed by this drawing; one claimed by another drawing
    // is refused.
    if (uuid.DrawingUUID().IsNull()) {
        uuid = CKTA_UUID(uuid.ObjectUUID(), m_uuid);
    } else if (uuid.DrawingUUID() != m_uuid) {
        throw CKTA_AppException("Object " + uuid.ObjectUUID().ToString() +
                                " belongs to another drawing than \"" + m_fileName + "\"");
    }
    // An object stored before in this session is rewritten only when its rows would change:
    // storing a parent again must not rewrite the big body of a mesh it holds.
    const std::string uuidText = uuid.ObjectUUID().ToString();
    const char* const className = object->GetRuntimeClass()->m_lpszClassName;
    const std::optional<int> subType = IndexedSubType(*object);
    const auto colour = static_cast<std::int64_t>(object->GetCommonStyle()->Color().ToARGB());
    const int layer = object->GetCommonStyle()->Layer();
    const std::vector<std::uint8_t> style = EncodeStyle(*object);
    // A body left unread since it was loaded is what the file holds: neither read nor
    // compared, unless the rest of the row changed.
    std::int64_t& id = ObjectAccess::StoredId(*object);
    // Only an object that has a stored id and has not had its deferred geometry asked for counts
    // as unread, and then its id stands for its body in the digest.
    const bool geometryUnread = id != 0 && ObjectAccess::GeometryUnread(*object);
    CKTA_SmartPtr<CKTA_GeoObject> geometryObject =
        geometryUnread ? CKTA_SmartPtr<CKTA_GeoObject>() : object->GetGeometry();
    const std::vector<AttributeRow> attributes = attributeRowsOf(*object);
    const ContentDigest rowDigest =
        RowDigest(uuidText, className, subType, colour, layer, style,
                  geometryUnread ? nullptr : geometryObject.Get(), geometryUnread ? id : 0,
                  object->GetFreeAttributesStyle()->GetAttributeSets().size(), attributes);

    const bool stored = id != 0;
    const auto known = m_rowDigests.find(id);
    bool written = false;
    // Rows are rewritten for a new object, for one whose digest is not known, or when the digest
    // differs; for example, after changing only the colour, the digest differs and the row plus
    // all attribute rows are written again.
    if (id == 0 || known == m_rowDigests.end() || !(known->second == rowDigest)) {
        // Only now is the deferred body read, because the row is about to be rewritten with its
        // geometry.
        if (geometryUnread) {
            geometryObject = object->GetGeometry();
        }
        checkGeometry(*object);
        // For a new object this sets id, so the attribute deletes and inserts below bind the new
        // row id.
        WriteObjectRow(object, uuidText, className, subType, colour, layer, style, geometryObject);
        // Attributes are replaced wholesale: old sets and values are deleted and the current ones
        // inserted.
        Prepare("DELETE FROM attributes WHERE object = ?1").Bind(1, id).Run();
        Prepare("DELETE FROM attribute_sets WHERE object = ?1").Bind(1, id).Run();
        const std::int64_t setCount =
            static_cast<std::int64_t>(object->GetFreeAttributesStyle()->GetAttributeSets().size());
        for (std::int64_t set = 0; set < setCount; ++set) {
            Prepare("INSERT INTO attribute_sets(object, set_index) VALUES (?1, ?2)")
                .Bind(1, id)
                .Bind(2, set)
                .Run();
        }
        for (const AttributeRow& row : attributes) {
            Statement insert = Prepare("INSERT INTO attributes(object, set_index, position, "
                                       "number, kind, value) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            insert.Bind(1, id)
                .Bind(2, row.set)
                .Bind(3, row.position)
                .Bind(4, row.number)
                .Bind(5, static_cast<int>(row.kind));
            if (row.kind == AttributeKind::Double) {
                insert.Bind(6, row.value);
            } else {
                insert.BindBlob(6, row.data, row.size);
            }
            insert.Run();
        }
        // Recorded only after the write, so a failure above leaves the previous digest in place.
        m_rowDigests[id] = rowDigest;
        written = true;
    }
    // Cached under the id, which is now non-zero even for a new object.
    m_objects[id] = object;

    std::vector<LinkRow> links;
    for (const auto& [role, children] : linksOf(*object)) {
        std::int64_t position = 0;
        for (const auto& child : children) {
            // The child is stored first, so its id is set before the link row reads it; the
            // recursive call comes before the || so it always runs.
            written = StoreOne(child.Shared(), walk) || written;
            links.emplace_back(static_cast<int>(role), position++, ObjectAccess::StoredId(*child));
        }
    }
    const ContentDigest linkDigest = LinkDigest(links);
    const auto knownLinks = m_linkDigests.find(id);
    if (knownLinks == m_linkDigests.end() || !(knownLinks->second == linkDigest)) {
        // Only links of roles other than Connection are replaced; connection rows stay as they
        // are.
        Prepare("DELETE FROM links WHERE parent = ?1 AND role <> ?2")
            .Bind(1, id)
            .Bind(2, static_cast<int>(LinkRole::Connection))
            .Run();
        for (const auto& [role, position, child] : links) {
            Prepare("INSERT INTO links(parent, role, position, child) VALUES (?1, ?2, ?3, ?4)")
                .Bind(1, id)
                .Bind(2, role)
                .Bind(3, position)
                .Bind(4, child)
                .Run();
        }
        m_linkDigests[id] = linkDigest;
        written = true;
    }

    const bool placement = dynamic_cast<const CKTA_BIE_MacroPlacement*>(object.get()) != nullptr;
    // The extent index is refreshed whenever anything about a placement, its rows or its links,
    // was written.
    if (written && placement) {
        IndexPlacement(id, *object);
    }
    // A new placement is news only to readers of its sub-type; a rewrite of anything stored
    // may have changed any placement, or its sub-type.
    if (written && placement && !stored && subType) {
        // A new placement with a sub-type counts only for that sub-type, while any rewrite of an
        // object stored before counts for every sub-type through m_otherChanges.
        ++m_placementWrites[*subType];
    } else if (written && stored) {
        ++m_otherChanges;
    }
    // Recorded so a later visit of the same object in this walk reports it as written.
    if (written) {
        walk.written.push_back(object.get());
    }
    // Leaving the object's chain, so a sibling branch may reach it again as a shared child without
    // tripping the cycle check.
    walk.path.pop_back();
    return written;
}

void Drawing::WriteObjectRow(const std::shared_ptr<CKTA_DBObject>& object,
                             const std::string& uuidText, const char* className,
                             std::optional<int> subType, std::int64_t colour, int layer,
                             const std::vector<std::uint8_t>& style,
                             const CKTA_SmartPtr<CKTA_GeoObject>& geometryObject) {
    std::vector<std::uint8_t> geometry;
    if (geometryObject) {
        geometry = EncodeGeometry(*geometryObject);
    }
    // Parameters 1 to 7 have the same meaning in both the UPDATE and the INSERT below.
    auto bindRow = [&](Statement& statement) {
        statement.BindText(1, uuidText).BindText(2, className);
        if (subType) {
            statement.Bind(3, *subType);
        } else {
            statement.BindNull(3);
        }
        statement.Bind(4, colour).Bind(5, layer).BindBlob(6, style);
        if (geometryObject) {
            statement.BindBlob(7, geometry);
        } else {
            statement.BindNull(7);
        }
    };
    std::int64_t& id = ObjectAccess::StoredId(*object);
    bool updated = false;
    // An object with an id is updated in place first.
    if (id != 0) {
        Statement update =
            Prepare("UPDATE objects SET uuid = ?1, class = ?2, sub_type = ?3, "
                    "color = ?4, layer = ?5, style = ?6, geometry = ?7 WHERE id = ?8");
        bindRow(update);
        update.Bind(8, id).Run();
        // One changed row means the id still existed in the table.
        updated = sqlite3_changes(m_db) == 1;
    }
    // If no row has that id, or the object has none, a new row is inserted and the object takes
    // the new row id.
    if (!updated) {
        Statement insert =
            Prepare("INSERT INTO objects(uuid, class, sub_type, color, layer, style, "
                    "geometry) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        bindRow(insert);
        insert.Run();
        id = sqlite3_last_insert_rowid(m_db);
        // Newly inserted objects are recorded in the current level.
        m_levels.back().inserted.push_back(object);
    }
}

void Drawing::IndexPlacement(std::int64_t id, const CKTA_DBObject& object) {
    // Any earlier extent is dropped first, so the index holds at most one row per placement.
    Prepare("DELETE FROM placement_extent WHERE id = ?1").Bind(1, id).Run();
    const auto& placement = static_cast<const CKTA_BIE_MacroPlacement&>(object);
    // A placement without an extent gets no index row, so PlacementsMeeting and PlacementExtents
    // never return it.
    if (auto extent = PlanShape::ExtentOf(placement)) {
        Prepare("INSERT INTO placement_extent(id, min_x, max_x, min_y, max_y) VALUES (?1, ?2, ?3, "
                "?4, ?5)")
            .Bind(1, id)
            .Bind(2, extent->minX)
            .Bind(3, extent->maxX)
            .Bind(4, extent->minY)
            .Bind(5, extent->maxY)
            .Run();
    }
}

void Drawing::Remove(CKTA_DBObject& object) {
    const std::int64_t id = ObjectAccess::StoredId(object);
    // An object never stored, or already removed, changes nothing.
    if (id == 0) {
        return;
    }
    RunInLevel([&] {
        Prepare("DELETE FROM objects WHERE id = ?1").Bind(1, id).Run();
        // Links are removed in both directions, so no parent keeps a row pointing at the removed
        // id.
        Prepare("DELETE FROM links WHERE parent = ?1 OR child = ?1").Bind(1, id).Run();
        Prepare("DELETE FROM attributes WHERE object = ?1").Bind(1, id).Run();
        Prepare("DELETE FROM attribute_sets WHERE object = ?1").Bind(1, id).Run();
        Prepare("DELETE FROM placement_extent WHERE id = ?1").Bind(1, id).Run();
        // The cached object, or null if it is not in memory, is kept with its id in the current
        // level.
        std::shared_ptr<CKTA_DBObject> held = Cached(id);
        m_levels.back().removed.emplace_back(held, id);
    });
    // A zero id makes a later Store insert the object as a new row.
    ObjectAccess::StoredId(object) = 0;
    ++m_otherChanges;
    m_objects.erase(id);
    m_rowDigests.erase(id);
    m_linkDigests.erase(id);
}

std::shared_ptr<CKTA_DBObject> Drawing::Load(std::int64_t id) {
    // An object already in memory is returned as is, so each id maps to one live object.
    if (auto object = Cached(id)) {
        return object;
    }
    std::string uuidText, className;
    std::int64_t color = 0, layer = 0;
    std::vector<std::uint8_t> style, geometry;
    bool hasGeometry = false;
    bool deferGeometry = false;
    {
        // length() of a blob comes from the record header: a deferred geometry is not read.
        Statement row = Prepare("SELECT uuid, class, color, layer, style, length(geometry), "
                                "CASE WHEN length(geometry) <= ?2 THEN geometry END "
                                "FROM objects WHERE id = ?1");
        // Blobs up to 262144 bytes come back in column 6; for a 300000-byte geometry, column 6 is
        // NULL and only its length in column 5 is read.
        row.Bind(1, id).Bind(2, kDeferredGeometryBytes);
        if (!row.Step()) {
            return nullptr;
        }
        uuidText = row.Text(0);
        className = row.Text(1);
        color = row.Int(2);
        layer = row.Int(3);
        style = row.Blob(4);
        hasGeometry = !row.IsNull(5);
        // A NULL length means no geometry at all; a length above the limit means the body is read
        // later.
        deferGeometry = hasGeometry && row.Int(5) > kDeferredGeometryBytes;
        geometry = row.Blob(6);
    }
    const CKTA_RuntimeClass* runtimeClass = CKTA_RuntimeClass::FromName(className);
    // The class name from the row is resolved through the runtime class registry; an unknown name
    // gives null.
    CKTA_Object* created = runtimeClass ? runtimeClass->CreateObject() : nullptr;
    auto* dbObject = dynamic_cast<CKTA_DBObject*>(created);
    if (!dbObject) {
        // Something created that is not a database object is deleted before the error, since
        // nothing else owns it.
        delete created;
        damaged("object " + std::to_string(id) + " has the unknown class \"" + className + "\"");
    }
    std::shared_ptr<CKTA_DBObject> object(dbObject);
    // The object part comes from the row, and the drawing part is always this drawing.
    ObjectAccess::Uuid(*object) = CKTA_UUID(CKTA_GUID::FromString(uuidText), m_uuid);
    ObjectAccess::StoredId(*object) = id;
    object->GetCommonStyle()->SetColor(CKTA_Color::FromARGB(static_cast<std::uint32_t>(color)));
    object->GetCommonStyle()->SetLayer(static_cast<int>(layer));
    DecodeStyle(*object, style);
    if (deferGeometry) {
        // The reader holds only a weak reference to the drawing's liveness token, so it does not
        // keep the drawing alive and fails cleanly once the drawing is closed.
        ObjectAccess::DeferGeometry(*object, [alive = std::weak_ptr<Drawing*>(m_alive), id] {
            const std::shared_ptr<Drawing*> drawing = alive.lock();
            if (!drawing) {
                throw CKTA_AppException("The drawing is closed: the geometry of object " +
                                        std::to_string(id) + " can no longer be read");
            }
            return (*drawing)->ReadGeometry(id);
        });
    } else if (hasGeometry) {
        object->SetGeometry(DecodeGeometry(geometry));
    }
    // Registered before its links are followed, so that a cycle ends here.
    m_objects[id] = object;
    // The object is registered in the cache before this call, and before its links are followed,
    // so a child that refers back finds it in the cache.
    PruneObjectCache();

    CKTA_FreeAttributeSetList sets;
    {
        Statement setRows =
            Prepare("SELECT set_index FROM attribute_sets WHERE object = ?1 ORDER BY set_index");
        setRows.Bind(1, id);
        // Set indices are gathered and that statement finished before the attribute queries run,
        // so only one statement steps at a time.
        std::vector<std::int64_t> indices;
        while (setRows.Step()) {
            indices.push_back(setRows.Int(0));
        }
        for (std::int64_t index : indices) {
            auto set = CKTA_FreeAttributeSet::CreateObj();
            Statement attributes = Prepare("SELECT number, kind, value FROM attributes WHERE "
                                           "object = ?1 AND set_index = ?2 ORDER BY position");
            attributes.Bind(1, id).Bind(2, index);
            while (attributes.Step()) {
                const int number = static_cast<int>(attributes.Int(0));
                // The stored kind number decides which attribute class is built; an unknown number
                // is damage.
                switch (static_cast<AttributeKind>(attributes.Int(1))) {
                case AttributeKind::Double:
                    set->AddAttribute(
                        CKTA_FreeDoubleAttribute::CreateObj(number, attributes.Double(2)));
                    break;
                case AttributeKind::Text:
                    set->AddAttribute(
                        CKTA_FreeStringAttribute::CreateObj(number, attributes.Text(2)));
                    break;
                case AttributeKind::Bytes: {
                    auto attribute = CKTA_FreeByteVecAttribute::CreateObj(number);
                    attribute->SetBlob(attributes.Blob(2));
                    set->AddAttribute(attribute);
                    break;
                }
                default:
                    damaged("attribute " + std::to_string(number) + " of object " +
                            std::to_string(id) + " has an unknown kind");
                }
            }
            sets.push_back(set);
        }
    }
    object->GetFreeAttributesStyle()->SetAttributeSets(sets);

    // Groups of child ids per role, in the order the query returns them.
    std::vector<std::pair<LinkRole, std::vector<std::int64_t>>> links;
    {
        // Ordered by role and then position, so rows of one role are consecutive and can be
        // grouped by comparing with the last group.
        Statement linkRows = Prepare("SELECT role, child FROM links WHERE parent = ?1 AND role <> "
                                     "?2 ORDER BY role, position");
        linkRows.Bind(1, id).Bind(2, static_cast<int>(LinkRole::Connection));
        while (linkRows.Step()) {
            const auto role = static_cast<LinkRole>(linkRows.Int(0));
            if (links.empty() || links.back().first != role) {
                links.emplace_back(role, std::vector<std::int64_t>{});
            }
            links.back().second.push_back(linkRows.Int(1));
        }
    }
    for (const auto& [role, ids] : links) {
        CKTA_DBObjectList children;
        for (std::int64_t child : ids) {
            // Recursive load; an id already in the cache, including an ancestor in a cycle,
            // returns at once.
            auto loaded = Load(child);
            if (!loaded) {
                damaged("object " + std::to_string(id) + " refers to the missing object " +
                        std::to_string(child));
            }
            children.push_back(CKTA_SmartPtr<CKTA_DBObject>(loaded));
        }
        // Applied only for roles that have at least one row; a role without rows leaves the
        // object's default.
        applyLinks(*object, role, children);
    }
    // As the file holds it, so that storing it again unchanged writes nothing (nor reads a
    // deferred body).
    m_rowDigests[id] =
        RowDigest(ObjectAccess::Uuid(*object).ObjectUUID().ToString(),
                  object->GetRuntimeClass()->m_lpszClassName, IndexedSubType(*object),
                  static_cast<std::int64_t>(object->GetCommonStyle()->Color().ToARGB()),
                  object->GetCommonStyle()->Layer(), EncodeStyle(*object),
                  deferGeometry ? nullptr : object->GetGeometry().Get(), deferGeometry ? id : 0,
                  sets.size(), attributeRowsOf(*object));
    // Rebuilt from the object just loaded, with the ids of the loaded children, so an unchanged
    // re-store matches and writes no links.
    std::vector<LinkRow> linkRows;
    for (const auto& [role, children] : linksOf(*object)) {
        std::int64_t position = 0;
        for (const auto& child : children) {
            linkRows.emplace_back(static_cast<int>(role), position++,
                                  ObjectAccess::StoredId(*child));
        }
    }
    m_linkDigests[id] = LinkDigest(linkRows);
    return object;
}

CKTA_SmartPtr<CKTA_GeoObject> Drawing::ReadGeometry(std::int64_t id) {
    std::vector<std::uint8_t> bytes;
    {
        Statement row = Prepare("SELECT geometry FROM objects WHERE id = ?1");
        row.Bind(1, id);
        // Reached only from the deferred reader; a row removed or its geometry cleared since
        // loading is an error.
        if (!row.Step() || row.IsNull(0)) {
            throw CKTA_AppException("The geometry of object " + std::to_string(id) +
                                    " is no longer in the drawing");
        }
        bytes = row.Blob(0);
    }
    return DecodeGeometry(bytes);
}

void Drawing::PruneObjectCache() {
    // Expired entries are swept only once the map reaches the threshold, which keeps lookups from
    // paying for a scan.
    if (m_objects.size() < m_pruneAt) {
        return;
    }
    std::erase_if(m_objects, [](const auto& entry) { return entry.second.expired(); });
    // The next sweep waits until the map doubles plus 4096; for example, 10000 live entries set
    // the threshold to 24096.
    m_pruneAt = 2 * m_objects.size() + 4096;
}

std::vector<std::int64_t> Drawing::Owners(std::int64_t id) {
    std::vector<std::int64_t> owners;
    // Only owned-role links count, with parents listed in ascending id order.
    Statement query =
        Prepare("SELECT parent FROM links WHERE child = ?1 AND role = ?2 ORDER BY parent");
    query.Bind(1, id).Bind(2, static_cast<int>(LinkRole::Owned));
    while (query.Step()) {
        owners.push_back(query.Int(0));
    }
    return owners;
}

std::shared_ptr<CKTA_DBObject> Drawing::FindByUuid(const CKTA_GUID& uuid) {
    std::int64_t id = 0;
    {
        Statement query = Prepare("SELECT id FROM objects WHERE uuid = ?1");
        // Matched on the object part of the UUID as text, the same form StoreOne writes.
        query.BindText(1, uuid.ToString());
        if (!query.Step()) {
            return nullptr;
        }
        id = query.Int(0);
    }
    return Load(id);
}

std::vector<std::int64_t> Drawing::IdsOfClasses(const std::vector<std::string>& classNames) {
    // One query per class name; the results are merged and sorted by id at the end.
    std::vector<std::int64_t> ids;
    for (const auto& name : classNames) {
        Statement query = Prepare("SELECT id FROM objects WHERE class = ?1");
        query.BindText(1, name);
        while (query.Step()) {
            ids.push_back(query.Int(0));
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::int64_t> Drawing::PlacementsMeeting(const Extent& area,
                                                     std::optional<int> subType) {
    std::vector<std::int64_t> ids;
    // Inclusive overlap test on both axes: a placement spanning x 0 to 10 meets an area from 10 to
    // 20. A NULL fifth parameter accepts any sub-type.
    Statement query =
        Prepare("SELECT e.id FROM placement_extent AS e JOIN objects AS o ON o.id = e.id "
                "WHERE e.min_x <= ?2 AND e.max_x >= ?1 AND e.min_y <= ?4 AND e.max_y >= ?3 "
                "AND (?5 IS NULL OR o.sub_type = ?5) ORDER BY e.id");
    query.Bind(1, area.minX).Bind(2, area.maxX).Bind(3, area.minY).Bind(4, area.maxY);
    if (subType) {
        query.Bind(5, *subType);
    } else {
        query.BindNull(5);
    }
    while (query.Step()) {
        ids.push_back(query.Int(0));
    }
    return ids;
}

std::vector<std::pair<std::int64_t, Extent>> Drawing::PlacementExtents(int subType) {
    std::vector<std::pair<std::int64_t, Extent>> placements;
    // Only placements with an extent row and the given sub-type appear, in id order.
    Statement query =
        Prepare("SELECT e.id, e.min_x, e.max_x, e.min_y, e.max_y FROM placement_extent AS e JOIN "
                "objects AS o ON o.id = e.id WHERE o.sub_type = ?1 ORDER BY e.id");
    query.Bind(1, subType);
    while (query.Step()) {
        placements.emplace_back(query.Int(0), Extent{query.Double(1), query.Double(2),
                                                     query.Double(3), query.Double(4)});
    }
    return placements;
}

std::uint64_t Drawing::PlacementChanges(int subType) const {
    const auto writes = m_placementWrites.find(subType);
    // A reader compares this sum with an earlier value: any new placement of this sub-type, or any
    // rewrite or removal anywhere, raises it.
    return m_otherChanges + (writes == m_placementWrites.end() ? 0 : writes->second);
}

std::vector<std::int64_t> Drawing::PlacementsWithSubTypes(int first, int last) {
    std::vector<std::int64_t> ids;
    // BETWEEN is inclusive at both ends, and rows with a NULL sub-type never match.
    Statement query = Prepare("SELECT id FROM objects WHERE class = ?1 AND sub_type BETWEEN ?2 "
                              "AND ?3 ORDER BY id");
    query.BindText(1, CKTA_BIE_MacroPlacement::ExtractRuntimeClass()->m_lpszClassName)
        .Bind(2, first)
        .Bind(3, last);
    while (query.Step()) {
        ids.push_back(query.Int(0));
    }
    return ids;
}

} // namespace femplt::kta
