#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/Drawing.h"
#include "platform/kta/PlanShape.h"
#include "platform/kta/SlabRecord.h"

#include <filesystem>
#include <fstream>

using femplt::kta::Drawing;
using femplt::kta::PlanPoint;

namespace {

constexpr int kSlabSubType = 56;
constexpr int kFirstFemSubType = 56;
constexpr int kLastFemSubType = 74;
constexpr int kBodyViewType = 7;
// A point this close to a slab's outline lies on the slab.
constexpr double kOnOutlineTolerance = 0.1;

CKTA_UUID& currentFemSlab() {
    static CKTA_UUID slab;
    return slab;
}

// The slab's outline as the element lookup reads it: the first polyhedron of
// the body slides, under the placement matrix.
std::vector<PlanPoint> slabOutline(const CKTA_BIE_MacroPlacement& placement) {
    auto macro = placement.GetMacro();
    if (macro.IsNull()) {
        return {};
    }
    for (const auto& slide : macro->GetMacroSlides()) {
        if (slide->Style()->ViewType() != kBodyViewType) {
            continue;
        }
        for (const auto& object : slide->GetObjects()) {
            if (!object->IsKindOf(CKTA_BasisPolyhedron3D::ExtractRuntimeClass())) {
                continue;
            }
            std::vector<PlanPoint> outline;
            if (auto body = object->GetGeometry<CKTA_GeoPolyhedron3D>()) {
                const CKTA_GeoMatrix_4x4& matrix = *placement.Style()->Matrix();
                const std::vector<double>& xyz = body->Points();
                for (std::size_t at = 0; at + 2 < xyz.size(); at += 3) {
                    double x = xyz[at], y = xyz[at + 1], z = xyz[at + 2];
                    matrix.TransformPoint(x, y, z);
                    outline.push_back({x, y});
                }
            }
            return outline;
        }
    }
    return {};
}

CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placementOf(const CKTA_SmartPtr<CKTA_DBObject>& object,
                                                   const char* role) {
    auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
    if (placement.IsNull()) {
        (void)*object;
        throw CKTA_AppException(std::string("The ") + role + " is not a macro placement");
    }
    return placement;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& content) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > CKTA_Service_BasisMacroPlacement::kMaxResultsFileBytes) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    content.assign(static_cast<std::size_t>(size), 0);
    file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(size));
    return static_cast<std::uintmax_t>(file.gcount()) == size;
}

} // namespace

bool CKTA_Service_BasisMacroPlacement::GetFemPlateHeight(
    const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_GeoPoint2DList& points,
    double& thickness, double& topLevel, double& supportHeight, int& slabCount,
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab, bool allPointsOnSlab) {
    Drawing& drawing = database->GetDrawing();
    if (points.empty()) {
        return false;
    }
    std::vector<PlanPoint> plan;
    femplt::kta::Extent area{points[0]->X(), points[0]->X(), points[0]->Y(), points[0]->Y()};
    for (const auto& point : points) {
        plan.push_back({point->X(), point->Y()});
        area.minX = std::min(area.minX, point->X());
        area.maxX = std::max(area.maxX, point->X());
        area.minY = std::min(area.minY, point->Y());
        area.maxY = std::max(area.maxY, point->Y());
    }
    area.minX -= kOnOutlineTolerance;
    area.maxX += kOnOutlineTolerance;
    area.minY -= kOnOutlineTolerance;
    area.maxY += kOnOutlineTolerance;

    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> chosen;
    femplt::kta::SlabRecordPrefix chosenRecord;
    std::size_t chosenTouching = 0;
    int qualifying = 0;
    for (std::int64_t id : drawing.PlacementsMeeting(area, kSlabSubType)) {
        auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(
            CKTA_SmartPtr<CKTA_DBObject>(drawing.Load(id)));
        if (placement.IsNull()) {
            continue;
        }
        const std::vector<PlanPoint> outline = slabOutline(*placement);
        const auto record = femplt::kta::ReadSlabRecordPrefix(*placement);
        if (outline.size() < 3 || !record) {
            continue;
        }
        std::size_t touching = 0;
        for (const auto& point : plan) {
            if (femplt::kta::IsInsideRing(outline, point.x, point.y) ||
                femplt::kta::IsOnRingEdge(outline, point.x, point.y, kOnOutlineTolerance)) {
                ++touching;
            }
        }
        const bool qualifies = allPointsOnSlab ? touching == plan.size() : touching > 0;
        if (!qualifies) {
            continue;
        }
        ++qualifying;
        // Storage order: on a tie the slab stored first stays chosen.
        if (touching > chosenTouching) {
            chosen = placement;
            chosenRecord = *record;
            chosenTouching = touching;
        }
    }
    if (chosen.IsNull()) {
        return false;
    }
    thickness = chosenRecord.thickness;
    topLevel = chosenRecord.topLevel;
    supportHeight = chosenRecord.secondLevel;
    slabCount = qualifying;
    slab = chosen;
    return true;
}

bool CKTA_Service_BasisMacroPlacement::GetAllFemElements(
    const CKTA_SmartPtr<CKTA_Database>& database, CKTA_DBObjectList& elements) {
    elements.clear();
    if (database.IsNull() || !database->IsOpen()) {
        return false;
    }
    Drawing& drawing = database->GetDrawing();
    for (std::int64_t id : drawing.PlacementsWithSubTypes(kFirstFemSubType, kLastFemSubType)) {
        if (auto object = drawing.Load(id)) {
            elements.emplace_back(object);
        }
    }
    return true;
}

bool CKTA_Service_BasisMacroPlacement::GetAllActiveNotDeletedFemElements(
    const CKTA_SmartPtr<CKTA_Database>& database, CKTA_DBObjectList& elements) {
    return GetAllFemElements(database, elements);
}

void CKTA_Service_BasisMacroPlacement::SetConnection(const CKTA_SmartPtr<CKTA_Database>& database,
                                                     const CKTA_SmartPtr<CKTA_DBObject>& first,
                                                     const CKTA_SmartPtr<CKTA_DBObject>& second) {
    auto owner = placementOf(first, "first placement of a connection");
    auto tied = placementOf(second, "second placement of a connection");
    Drawing& drawing = database->GetDrawing();
    const int level = drawing.Begin(0);
    try {
        bool owned = false;
        for (const auto& object : owner->GetOwnedObjects()) {
            owned = owned || object == tied;
        }
        if (!owned) {
            owner->AddOwnedObject(tied);
        }
        database->StoreObject(owner);
        drawing.AddConnection(drawing.StoredId(*owner), drawing.StoredId(*tied));
        drawing.Commit(level);
    } catch (...) {
        drawing.Rollback(level);
        throw;
    }
}

CKTA_DBObjectList
CKTA_Service_BasisMacroPlacement::GetConnections(const CKTA_SmartPtr<CKTA_Database>& database,
                                                 const CKTA_SmartPtr<CKTA_DBObject>& first) {
    Drawing& drawing = database->GetDrawing();
    CKTA_DBObjectList tied;
    const std::int64_t id = drawing.StoredId(*first);
    if (id == 0) {
        return tied;
    }
    for (std::int64_t child : drawing.Connections(id)) {
        if (auto object = drawing.Load(child)) {
            tied.emplace_back(object);
        }
    }
    return tied;
}

void CKTA_Service_BasisMacroPlacement::Set_IVK3_ToElement(
    const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_SmartPtr<CKTA_DBObject>& placement,
    int variant, const CKTA_SmartPtr<CKTA_BIE_Macro>& macro) {
    auto target = placementOf(placement, "element");
    (void)*macro;
    target->SetMacro(macro);
    target->SetIVK3Variant(variant);
    database->StoreObject(target);
}

bool CKTA_Service_BasisMacroPlacement::FemImportAsfFile(
    const CKTA_SmartPtr<CKTA_Database>& database, const std::string& path) {
    return FemImportAsfFile(database, path, {});
}

bool CKTA_Service_BasisMacroPlacement::FemImportAsfFile(
    const CKTA_SmartPtr<CKTA_Database>& database, const std::string& path,
    const CKTA_SmartPtr<CKTA_DBObject>& slab) {
    Drawing& drawing = database->GetDrawing();
    femplt::kta::PendingImport import;
    import.fileName = path;
    if (!readFile(path, import.content)) {
        return false;
    }
    const CKTA_UUID slabId = slab.IsValid() ? slab->GetKTA_UUID() : currentFemSlab();
    if (!slabId.IsNull()) {
        import.slab = slabId.ObjectUUID().ToString();
    }
    drawing.ImportResults(std::move(import));
    return true;
}

std::vector<CKTA_ImportedResults>
CKTA_Service_BasisMacroPlacement::GetImportedResults(const CKTA_SmartPtr<CKTA_Database>& database,
                                                     const CKTA_UUID& slab) {
    Drawing& drawing = database->GetDrawing();
    std::vector<CKTA_ImportedResults> results;
    for (auto& import : drawing.ImportedResults()) {
        CKTA_UUID linked;
        if (!import.slab.empty()) {
            linked = CKTA_UUID(CKTA_GUID::FromString(import.slab), drawing.Uuid());
        }
        if (!slab.IsNull() && linked.ObjectUUID() != slab.ObjectUUID()) {
            continue;
        }
        results.push_back({std::move(import.fileName), std::move(import.content), linked});
    }
    return results;
}

void CKTA_Service_BasisMacroPlacement::SetCurrentFemSlab(const CKTA_UUID& slab) {
    currentFemSlab() = slab;
}

const CKTA_UUID& CKTA_Service_BasisMacroPlacement::GetCurrentFemSlab() {
    return currentFemSlab();
}
