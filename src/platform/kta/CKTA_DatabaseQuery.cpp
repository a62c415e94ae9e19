/*
 * Answers queries about the objects of one drawing, loading each result from storage.
 * GetAllObjects turns a class into the names of every creatable class derived from it and loads
 * their stored ids. GetObjectsAtPoint searches the drawing's plan index of macro placements and
 * then tests each candidate's plan shape. FindObject and GetOwners look up by GUID and by
 * ownership links. Ids whose load yields nothing are skipped.
 */
#include "platform/kta/CKTA_DatabaseQuery.h"

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/Drawing.h"
#include "platform/kta/PlanShape.h"

#include <algorithm>

using femplt::kta::Drawing;

CKTA_DatabaseQuery::CKTA_DatabaseQuery(const CKTA_SmartPtr<CKTA_Database>& database)
    : m_database(database) {}

CKTA_DBObjectList CKTA_DatabaseQuery::GetAllObjects(const CKTA_RuntimeClass* runtimeClass) const {
    Drawing& drawing = m_database->GetDrawing();
    std::vector<std::string> names;
    for (const CKTA_RuntimeClass* c : CKTA_RuntimeClass::AllClasses()) {
        // Only classes with a creation function are named; those registered without one, such as
        // CKTA_DBObject, add no name, but their creatable subclasses do.
        if (c->m_pfnCreateObject && c->IsDerivedFrom(runtimeClass)) {
            names.emplace_back(c->m_lpszClassName);
        }
    }
    CKTA_DBObjectList objects;
    for (std::int64_t id : drawing.IdsOfClasses(names)) {
        if (auto object = drawing.Load(id)) {
            objects.emplace_back(object);
        }
    }
    return objects;
}

CKTA_DBObjectList
CKTA_DatabaseQuery::GetObjectsAtPoint(const CKTA_RuntimeClass* runtimeClass, double x, double y,
                                      double searchDistance,
                                      const CKTA_SmartPtr<CKTA_DBObject>& excluded,
                                      bool firstHitOnly, bool extentOnly, bool nearestFirst) const {
    Drawing& drawing = m_database->GetDrawing();
    CKTA_DBObjectList hits;
    // Only placements are indexed by plan extent, so any class that is neither
    // CKTA_BIE_MacroPlacement nor one of its bases gives an empty result.
    if (!CKTA_BIE_MacroPlacement::ExtractRuntimeClass()->IsDerivedFrom(runtimeClass)) {
        return hits;
    }
    // A negative search distance counts as 0, so only the point itself is searched.
    const double reach = std::max(searchDistance, 0.0);
    // A tiny slack keeps points exactly on an edge from falling through rounding.
    const double slack = 1e-9 * (1.0 + std::abs(x) + std::abs(y));
    // A square window around the point: x=10, y=5 and distance 2 give x from 8 to 12 and y from 3
    // to 7. The index returns candidates meeting it, which are tested exactly below.
    const femplt::kta::Extent area{x - reach, x + reach, y - reach, y + reach};
    std::vector<std::pair<double, CKTA_SmartPtr<CKTA_DBObject>>> found;
    for (std::int64_t id : drawing.PlacementsMeeting(area, std::nullopt)) {
        auto object = drawing.Load(id);
        auto* placement = dynamic_cast<CKTA_BIE_MacroPlacement*>(object.get());
        // Ids that load as another class, and the excluded object, are passed over.
        if (!placement || object.get() == excluded.Get()) {
            continue;
        }
        const auto shape = femplt::kta::PlanShape::Of(*placement);
        double distance = 0.0;
        // With extentOnly, a hit is any point within reach of the shape's bounding box and its
        // distance stays 0; a shape without an extent never hits. Otherwise the true plan distance
        // must be within reach.
        if (extentOnly) {
            auto extent = shape.GetExtent();
            if (!extent || x < extent->minX - reach - slack || x > extent->maxX + reach + slack ||
                y < extent->minY - reach - slack || y > extent->maxY + reach + slack) {
                continue;
            }
        } else {
            distance = shape.DistanceTo(x, y);
            // The negated comparison also rejects a NaN distance.
            if (!(distance <= reach + slack)) {
                continue;
            }
        }
        found.emplace_back(distance, CKTA_SmartPtr<CKTA_DBObject>(object));
        // Stops at the first accepted candidate in index order, which need not be the nearest.
        if (firstHitOnly) {
            break;
        }
    }
    if (nearestFirst) {
        // stable_sort keeps index order among equal distances; in extentOnly mode all distances
        // are 0, so the order stays as found.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (auto& [distance, object] : found) {
        hits.push_back(object);
    }
    return hits;
}

CKTA_SmartPtr<CKTA_DBObject> CKTA_DatabaseQuery::FindObject(const CKTA_UUID& uuid) const {
    Drawing& drawing = m_database->GetDrawing();
    // A null GUID, or one bound to another drawing, finds nothing; an empty drawing part is taken
    // as this drawing.
    if (uuid.IsNull() || (!uuid.DrawingUUID().IsNull() && uuid.DrawingUUID() != drawing.Uuid())) {
        return {};
    }
    return CKTA_SmartPtr<CKTA_DBObject>(drawing.FindByUuid(uuid.ObjectUUID()));
}

CKTA_DBObjectList CKTA_DatabaseQuery::GetOwners(const CKTA_SmartPtr<CKTA_DBObject>& object) const {
    Drawing& drawing = m_database->GetDrawing();
    CKTA_DBObjectList owners;
    const std::int64_t id = drawing.StoredId(*object);
    // Id 0 means the object is not stored in this drawing, so it has no owners here.
    if (id == 0) {
        return owners;
    }
    for (std::int64_t owner : drawing.Owners(id)) {
        if (auto loaded = drawing.Load(owner)) {
            owners.emplace_back(loaded);
        }
    }
    return owners;
}
