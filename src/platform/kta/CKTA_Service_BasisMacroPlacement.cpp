/*
 * Answers FEM queries on a drawing's macro placements: finding the slab under plan points, listing
 * FEM elements by sub-type, tying meshes to slabs, and importing and reading slab results.
 * GetFemPlateHeight and CKTA_FemSlabs share planArea, readSlab and SlabChooser. The first asks the
 * drawing's spatial index on each call; the second caches each readable slab's extent, outline and
 * record until the drawing's slab change counter moves. FemImportAsfFile reads and parses a file,
 * picks the slab (explicit or the process-wide current one) and matches the results against the
 * newest tied mesh with meshMismatch. It then hands the record to the drawing, and keeps any
 * refusal's reason in process-wide state for LastImportProblem.
 */
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/Drawing.h"
#include "platform/kta/PlanShape.h"
#include "platform/kta/ResultsFileReader.h"
#include "platform/kta/SlabRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

using femplt::kta::Drawing;
using femplt::kta::PlanPoint;

namespace {

// Style sub-types. Slabs and meshes are told apart by these, and the FEM range is inclusive at
// both ends.
constexpr int kSlabSubType = 56;
constexpr int kMeshSubType = 72;
constexpr int kFirstFemSubType = 56;
constexpr int kLastFemSubType = 74;
// Only slides of this view type are searched for the body polyhedron.
constexpr int kBodyViewType = 7;
// A point this close to a slab's outline lies on the slab.
constexpr double kOnOutlineTolerance = 0.1;
// Results files are in cm, the drawing in mm.
constexpr double kDrawingUnitsPerResultsUnit = 10.0;
// A results node lies on the mesh node when this close (cm), plus the relative part
// of the mesh's extent: both files write nine significant digits.
constexpr double kNodeTolerance = 1e-4;
constexpr double kRelativeNodeTolerance = 1e-6;

// Process-wide and shared by every database. Set by SetCurrentFemSlab and read by FemImportAsfFile
// when no slab is passed.
CKTA_UUID& currentFemSlab() {
    static CKTA_UUID slab;
    return slab;
}

// Overwritten by every FemImportAsfFile call: cleared at its start and set only on refusal.
std::string& lastImportProblem() {
    static std::string problem;
    return problem;
}

// The first polyhedron of the placement's body slides, as the element lookup reads
// it; false when there is none.
bool bodyPoints(const CKTA_BIE_MacroPlacement& placement, std::vector<PlanPoint>& points) {
    // Cleared first so that a reused vector never keeps points of an earlier placement.
    points.clear();
    auto macro = placement.GetMacro();
    if (macro.IsNull()) {
        return false;
    }
    for (const auto& slide : macro->GetMacroSlides()) {
        // Slides are searched in order, and the first polyhedron object found in a body slide ends
        // the search.
        if (slide->Style()->ViewType() != kBodyViewType) {
            continue;
        }
        for (const auto& object : slide->GetObjects()) {
            if (!object->IsKindOf(CKTA_BasisPolyhedron3D::ExtractRuntimeClass())) {
                continue;
            }
            if (auto body = object->GetGeometry<CKTA_GeoPolyhedron3D>()) {
                // Each point is moved by the placement's matrix, and only x and y are kept, so the
                // result is a plan outline.
                const CKTA_GeoMatrix_4x4& matrix = *placement.Style()->Matrix();
                const std::vector<double>& xyz = body->Points();
                points.reserve(xyz.size() / 3);
                // Points are flat x, y, z triples; the at + 2 bound drops a trailing incomplete
                // triple.
                for (std::size_t at = 0; at + 2 < xyz.size(); at += 3) {
                    double x = xyz[at], y = xyz[at + 1], z = xyz[at + 2];
                    matrix.TransformPoint(x, y, z);
                    points.push_back({x, y});
                }
            }
            return true;
        }
    }
    return false;
}

// The slab's outline: its body under the placement matrix.
std::vector<PlanPoint> slabOutline(const CKTA_BIE_MacroPlacement& placement) {
    // A placement without a body gives an empty outline, which readSlab then rejects.
    std::vector<PlanPoint> outline;
    bodyPoints(placement, outline);
    return outline;
}

std::string numberText(double value) {
    char text[32];
    // Nine significant digits, the precision the results and drawing are compared at.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string slabLabel(const CKTA_BIE_MacroPlacement& slab) {
    const std::string& name = slab.Style()->Name();
    const std::string id = slab.GetKTA_UUID().ObjectUUID().ToString();
    // An unnamed slab is shown by its object UUID alone, a named one as "name" (uuid).
    return name.empty() ? id : "\"" + name + "\" (" + id + ")";
}

// Why the results do not belong to the mesh (mm), or empty when they do.
std::string meshMismatch(const femplt::kta::SlabResults& results,
                         const std::vector<PlanPoint>& mesh, const std::string& slab) {
    // A node-count difference is reported before any coordinate is compared.
    if (mesh.size() != results.nodes.size()) {
        return "the results belong to a mesh of " + std::to_string(results.nodes.size()) +
               " nodes; the drawing's mesh of slab " + slab + " has " + std::to_string(mesh.size());
    }
    // Two empty node lists match.
    if (mesh.empty()) {
        return {};
    }
    // Bounding box of the mesh in mm. Its larger side, converted to cm, scales the tolerance.
    double minX = mesh[0].x, maxX = minX, minY = mesh[0].y, maxY = minY;
    for (const PlanPoint& point : mesh) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    const double extent = std::max(maxX - minX, maxY - minY) / kDrawingUnitsPerResultsUnit;
    // For example, a mesh 20000 mm wide gives an extent of 2000 cm and a tolerance of 1e-4 + 1e-6
    // x 2000 = 0.0021 cm.
    const double tolerance = kNodeTolerance + kRelativeNodeTolerance * extent;
    // Nodes are paired by position in the two lists, not searched for, so the results must list
    // them in the mesh's order.
    for (std::size_t n = 0; n < mesh.size(); ++n) {
        const double x = mesh[n].x / kDrawingUnitsPerResultsUnit;
        const double y = mesh[n].y / kDrawingUnitsPerResultsUnit;
        const femplt::kta::ResultNode& node = results.nodes[n];
        // Written as a negated <= so that a NaN coordinate counts as a mismatch. The first
        // mismatching node ends the check.
        if (!(std::abs(node.x - x) <= tolerance && std::abs(node.y - y) <= tolerance)) {
            return "node " + std::to_string(n + 1) + " of the results lies at (" +
                   numberText(node.x) + ", " + numberText(node.y) +
                   ") cm, that of the drawing's mesh of slab " + slab + " at (" + numberText(x) +
                   ", " + numberText(y) + ") cm";
        }
    }
    return {};
}

CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placementOf(const CKTA_SmartPtr<CKTA_DBObject>& object,
                                                   const char* role) {
    // Anything that is not a placement throws, and role names which argument failed.
    auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
    if (placement.IsNull()) {
        (void)*object;
        throw CKTA_AppException(std::string("The ") + role + " is not a macro placement");
    }
    return placement;
}

bool readFile(const std::string& path, std::string& content, std::string& problem) {
    std::error_code error;
    // The size is taken before opening, so an oversized file is refused without reading it.
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        problem = "the file cannot be read: " + error.message();
        return false;
    }
    // The limit is 2^30 bytes.
    if (size > CKTA_Service_BasisMacroPlacement::kMaxResultsFileBytes) {
        problem = "the file has " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(CKTA_Service_BasisMacroPlacement::kMaxResultsFileBytes) +
                  " an import takes";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "the file cannot be opened";
        return false;
    }
    // The buffer is sized up front and filled in one read. A file that shrank after the size check
    // fails the gcount comparison.
    content.resize(static_cast<std::size_t>(size));
    file.read(content.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(file.gcount()) != size) {
        problem = "the file could not be read to its end";
        return false;
    }
    return true;
}

} // namespace

namespace {

// The points in plan and the rectangle around them that a slab's extent must meet.
femplt::kta::Extent planArea(const CKTA_GeoPoint2DList& points, std::vector<PlanPoint>& plan) {
    // Seeded with the first point, so points must not be empty; both callers return early on an
    // empty list. plan is appended to, not cleared.
    femplt::kta::Extent area{points[0]->X(), points[0]->X(), points[0]->Y(), points[0]->Y()};
    for (const auto& point : points) {
        plan.push_back({point->X(), point->Y()});
        area.minX = std::min(area.minX, point->X());
        area.maxX = std::max(area.maxX, point->X());
        area.minY = std::min(area.minY, point->Y());
        area.maxY = std::max(area.maxY, point->Y());
    }
    // Widened by the outline tolerance, so a slab whose outline passes just beside a point is
    // still fetched by the extent test.
    area.minX -= kOnOutlineTolerance;
    area.maxX += kOnOutlineTolerance;
    area.minY -= kOnOutlineTolerance;
    area.maxY += kOnOutlineTolerance;
    return area;
}

// The slab's outline and record, or nothing when it cannot be read: such a slab does not
// qualify.
bool readSlab(const CKTA_BIE_MacroPlacement& placement, std::vector<PlanPoint>& outline,
              femplt::kta::SlabRecordPrefix& record) {
    outline = slabOutline(placement);
    const auto prefix = femplt::kta::ReadSlabRecordPrefix(placement);
    // Fewer than three outline points make no ring, so the slab is skipped.
    if (outline.size() < 3 || !prefix) {
        return false;
    }
    record = *prefix;
    return true;
}

// Of the slabs given in storage order, the one the most points touch (on a tie the one
// stored first), as the index into their order; counts the qualifying ones.
struct SlabChoice {
    // Marks that no slab qualified. chosen is an index into the caller's candidate order.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t chosen = kNone;
    int qualifying = 0;
};

class SlabChooser {
public:
    SlabChooser(const std::vector<PlanPoint>& plan, bool allPointsOnSlab)
        : m_plan(plan), m_allPointsOnSlab(allPointsOnSlab) {}
    // A point counts when it is inside the outline or within kOnOutlineTolerance of an edge.
    void Weigh(std::size_t index, const std::vector<PlanPoint>& outline) {
        std::size_t touching = 0;
        for (const auto& point : m_plan) {
            if (femplt::kta::IsInsideRing(outline, point.x, point.y) ||
                femplt::kta::IsOnRingEdge(outline, point.x, point.y, kOnOutlineTolerance)) {
                ++touching;
            }
        }
        // For example, with three points of which two touch, the slab qualifies when
        // allPointsOnSlab is false but not when it is true.
        const bool qualifies = m_allPointsOnSlab ? touching == m_plan.size() : touching > 0;
        if (!qualifies) {
            return;
        }
        ++m_choice.qualifying;
        // Strictly greater, so on equal counts the earlier index stays chosen. touching is at
        // least 1 here, which beats the initial 0.
        if (touching > m_chosenTouching) {
            m_choice.chosen = index;
            m_chosenTouching = touching;
        }
    }
    const SlabChoice& Choice() const { return m_choice; }

private:
    const std::vector<PlanPoint>& m_plan;
    bool m_allPointsOnSlab;
    SlabChoice m_choice;
    std::size_t m_chosenTouching = 0;
};

// Inclusive on all four sides, so extents that only share an edge meet.
bool meets(const femplt::kta::Extent& extent, const femplt::kta::Extent& area) {
    // The comparisons of Drawing::PlacementsMeeting.
    return extent.minX <= area.maxX && extent.maxX >= area.minX && extent.minY <= area.maxY &&
           extent.maxY >= area.minY;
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
    const femplt::kta::Extent area = planArea(points, plan);

    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> chosen;
    femplt::kta::SlabRecordPrefix chosenRecord;
    SlabChooser chooser(plan, allPointsOnSlab);
    // Advanced only for readable slabs, so it matches the indices SlabChooser has seen.
    std::size_t index = 0;
    // The spatial index returns slab placements whose extent meets the widened area; each is
    // loaded and weighed in the order returned.
    for (std::int64_t id : drawing.PlacementsMeeting(area, kSlabSubType)) {
        auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(
            CKTA_SmartPtr<CKTA_DBObject>(drawing.Load(id)));
        std::vector<PlanPoint> outline;
        femplt::kta::SlabRecordPrefix record;
        if (placement.IsNull() || !readSlab(*placement, outline, record)) {
            continue;
        }
        chooser.Weigh(index, outline);
        // The pick changes only when this candidate has just won, so the placement and record are
        // captured now rather than looked up later by index.
        if (chooser.Choice().chosen == index) {
            chosen = placement;
            chosenRecord = record;
        }
        ++index;
    }
    // On failure every output stays as the caller left it.
    if (chosen.IsNull()) {
        return false;
    }
    thickness = chosenRecord.thickness;
    topLevel = chosenRecord.topLevel;
    supportHeight = chosenRecord.secondLevel;
    // Counts every qualifying slab, not only the chosen one.
    slabCount = chooser.Choice().qualifying;
    slab = chosen;
    return true;
}

CKTA_FemSlabs::CKTA_FemSlabs(CKTA_SmartPtr<CKTA_Database> database)
    : m_database(std::move(database)) {}

void CKTA_FemSlabs::ReadIfChanged() {
    Drawing& drawing = m_database->GetDrawing();
    // PlacementChanges works as a version counter for slabs. m_readAt starts empty, so the first
    // call always reads.
    const std::uint64_t changes = drawing.PlacementChanges(kSlabSubType);
    if (m_readAt == changes) {
        return;
    }
    // Only what the lookup needs is kept: the placements themselves go back to the drawing.
    m_slabs.clear();
    // Every slab is read, not just those near some points, so later lookups need no further loads.
    for (const auto& [id, extent] : drawing.PlacementExtents(kSlabSubType)) {
        auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(
            CKTA_SmartPtr<CKTA_DBObject>(drawing.Load(id)));
        // The extent comes from the drawing's index, so meets() filters the way PlacementsMeeting
        // does.
        Slab slab{extent, {}, {}};
        if (placement.IsValid() && readSlab(*placement, slab.outline, slab.record)) {
            m_slabs.push_back(std::move(slab));
        }
    }
    // Stored only after a full read, so if a load above throws, the next call reads again.
    m_readAt = changes;
}

bool CKTA_FemSlabs::GetFemPlateHeight(const CKTA_GeoPoint2DList& points, double& thickness,
                                      double& topLevel, double& supportHeight, int& slabCount,
                                      bool allPointsOnSlab) {
    if (points.empty()) {
        return false;
    }
    // May reread every slab when the counter has moved since the last call.
    ReadIfChanged();
    std::vector<PlanPoint> plan;
    const femplt::kta::Extent area = planArea(points, plan);
    SlabChooser chooser(plan, allPointsOnSlab);
    // Candidates are weighed in m_slabs order, so ties go to the slab read first.
    for (std::size_t i = 0; i < m_slabs.size(); ++i) {
        if (meets(m_slabs[i].extent, area)) {
            chooser.Weigh(i, m_slabs[i].outline);
        }
    }
    const SlabChoice& choice = chooser.Choice();
    if (choice.chosen == SlabChoice::kNone) {
        return false;
    }
    // Only the record is cached, so unlike the service method no placement is returned.
    const femplt::kta::SlabRecordPrefix& chosen = m_slabs[choice.chosen].record;
    thickness = chosen.thickness;
    topLevel = chosen.topLevel;
    supportHeight = chosen.secondLevel;
    slabCount = choice.qualifying;
    return true;
}

bool CKTA_Service_BasisMacroPlacement::GetAllFemElements(
    const CKTA_SmartPtr<CKTA_Database>& database, CKTA_DBObjectList& elements) {
    // Position 0 lists every FEM placement.
    return GetFemElementsFrom(database, 0, elements);
}

std::size_t
CKTA_Service_BasisMacroPlacement::CountFemElements(const CKTA_SmartPtr<CKTA_Database>& database) {
    if (database.IsNull() || !database->IsOpen()) {
        return 0;
    }
    // Counts ids only; no placement is loaded.
    return database->GetDrawing().PlacementsWithSubTypes(kFirstFemSubType, kLastFemSubType).size();
}

bool CKTA_Service_BasisMacroPlacement::GetFemElementsFrom(
    const CKTA_SmartPtr<CKTA_Database>& database, std::size_t first, CKTA_DBObjectList& elements) {
    // Emptied first, so a false return leaves an empty list.
    elements.clear();
    if (database.IsNull() || !database->IsOpen()) {
        return false;
    }
    Drawing& drawing = database->GetDrawing();
    const std::vector<std::int64_t> ids =
        drawing.PlacementsWithSubTypes(kFirstFemSubType, kLastFemSubType);
    // A first at or past the end lists nothing but still returns true.
    for (std::size_t at = first; at < ids.size(); ++at) {
        // Ids whose object does not load are skipped, so the list can be shorter than
        // CountFemElements.
        if (auto object = drawing.Load(ids[at])) {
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
    // Nested transaction. The level returned by Begin is either committed or rolled back, so a
    // failure writes neither the ownership nor the link.
    const int level = drawing.Begin(0);
    try {
        bool owned = false;
        // Ownership is checked by comparing handles, so a second that is already owned is not
        // added again.
        for (const auto& object : owner->GetOwnedObjects()) {
            owned = owned || object == tied;
        }
        if (!owned) {
            owner->AddOwnedObject(tied);
        }
        // Storing owner before the link gives it the stored id that AddConnection needs.
        database->StoreObject(owner);
        drawing.AddConnection(drawing.StoredId(*owner), drawing.StoredId(*tied));
        drawing.Commit(level);
    } catch (...) {
        // Undoes this level, then rethrows the original exception.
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
    // An object not stored in this drawing has id 0 and so no connections.
    if (id == 0) {
        return tied;
    }
    // Children come in the order Connections returns them; any that do not load are skipped.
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
    // Sets the macro, then the variant, then stores the placement once.
    target->SetMacro(macro);
    target->SetIVK3Variant(variant);
    database->StoreObject(target);
}

bool CKTA_Service_BasisMacroPlacement::FemImportAsfFile(
    const CKTA_SmartPtr<CKTA_Database>& database, const std::string& path) {
    // An empty slab handle makes the import use the current FEM slab.
    return FemImportAsfFile(database, path, {});
}

bool CKTA_Service_BasisMacroPlacement::FemImportAsfFile(
    const CKTA_SmartPtr<CKTA_Database>& database, const std::string& path,
    const CKTA_SmartPtr<CKTA_DBObject>& slab) {
    // Cleared at the start, so an accepted import leaves it empty.
    std::string& problem = lastImportProblem();
    problem.clear();
    // Every refusal goes through here and is prefixed with the path.
    const auto refuse = [&](const std::string& why) {
        problem = path + ": " + why;
        return false;
    };
    Drawing& drawing = database->GetDrawing();

    // The text buffer lives only in this block, so a large file's raw content is freed before mesh
    // matching.
    femplt::kta::SlabResultsRecord record;
    {
        std::string text, why;
        if (!readFile(path, text, why)) {
            return refuse(why);
        }
        try {
            // Parse errors arrive as CKTA_AppException and become refusals; nothing has been
            // written yet.
            record.results = femplt::kta::ReadResultsFile(text);
        } catch (const CKTA_AppException& e) {
            return refuse(e.GetMessage());
        }
    }

    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slabPlacement;
    // An explicit slab wins. One that is not a placement casts to null and is refused below.
    if (slab.IsValid()) {
        slabPlacement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(slab);
    } else if (!currentFemSlab().IsNull()) {
        slabPlacement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(
            CKTA_SmartPtr<CKTA_DBObject>(drawing.FindByUuid(currentFemSlab().ObjectUUID())));
    }
    // A slab that is not stored in this drawing is refused like a missing one.
    if (slabPlacement.IsNull() || drawing.StoredId(*slabPlacement) == 0) {
        return refuse("no slab of the drawing is named for the results");
    }
    const std::string label = slabLabel(*slabPlacement);

    // The newest mesh first: it is the one an earlier run left when there are several.
    const CKTA_DBObjectList tied = GetConnections(database, slabPlacement);
    std::string mismatch;
    std::vector<PlanPoint> nodes;
    // Walks from the last tied object to the first and stops at the first mesh that matches.
    for (auto object = tied.rbegin(); object != tied.rend() && record.mesh.empty(); ++object) {
        const auto mesh = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(*object);
        // Tied objects that are not meshes or have no body are skipped; bodyPoints clears nodes on
        // every call.
        if (mesh.IsNull() || mesh->Style()->SubType() != kMeshSubType ||
            !bodyPoints(*mesh, nodes)) {
            continue;
        }
        std::string why = meshMismatch(record.results, nodes, label);
        if (why.empty()) {
            record.mesh = mesh->GetKTA_UUID().ObjectUUID().ToString();
        } else if (mismatch.empty()) {
            mismatch = std::move(why);
        }
    }
    if (record.mesh.empty()) {
        // A reported mismatch is given in preference to the plain no-mesh reason.
        return refuse(mismatch.empty() ? "slab " + label + " has no mesh" : mismatch);
    }
    record.slab = slabPlacement->GetKTA_UUID().ObjectUUID().ToString();
    record.fileName = path;
    try {
        // An error from the drawing's own write is a refusal too.
        drawing.ImportResults(std::move(record));
    } catch (const CKTA_AppException& e) {
        return refuse(e.GetMessage());
    }
    return true;
}

const std::string& CKTA_Service_BasisMacroPlacement::LastImportProblem() {
    return lastImportProblem();
}

std::optional<CKTA_StoredSlabResults>
CKTA_Service_BasisMacroPlacement::GetSlabResults(const CKTA_SmartPtr<CKTA_Database>& database,
                                                 const CKTA_UUID& slab) {
    Drawing& drawing = database->GetDrawing();
    // Results are keyed by the slab's object UUID as text, the same key the import writes.
    auto record = drawing.ReadResults(slab.ObjectUUID().ToString());
    if (!record) {
        return std::nullopt;
    }
    CKTA_StoredSlabResults stored;
    // Moves the parsed results into the base part of the returned struct.
    static_cast<femplt::kta::SlabResults&>(stored) = std::move(record->results);
    // Both UUIDs are rebuilt with this drawing's UUID; the mesh's comes from its stored text form.
    stored.slab = CKTA_UUID(slab.ObjectUUID(), drawing.Uuid());
    stored.mesh = CKTA_UUID(CKTA_GUID::FromString(record->mesh), drawing.Uuid());
    stored.fileName = std::move(record->fileName);
    return stored;
}

bool CKTA_Service_BasisMacroPlacement::HasSlabResults(const CKTA_SmartPtr<CKTA_Database>& database,
                                                      const CKTA_UUID& slab) {
    // Uses the same key as GetSlabResults.
    return database->GetDrawing().HasResults(slab.ObjectUUID().ToString());
}

void CKTA_Service_BasisMacroPlacement::RemoveSlabResults(
    const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_UUID& slab) {
    database->GetDrawing().RemoveResults(slab.ObjectUUID().ToString());
}

void CKTA_Service_BasisMacroPlacement::SetCurrentFemSlab(const CKTA_UUID& slab) {
    // Process-wide, not per database; a null UUID means no current slab.
    currentFemSlab() = slab;
}

const CKTA_UUID& CKTA_Service_BasisMacroPlacement::GetCurrentFemSlab() {
    return currentFemSlab();
}
