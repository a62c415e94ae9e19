/*
 * Finds placed FEM elements in a drawing and reads their geometry back. FindElement queries the
 * macro placements at a plan point and keeps those whose style sub-type the requested kind
 * accepts. A single kind is checked against the kSingleClassKinds table, and NA_FP_AllElements
 * against the 56–71 range. GetElementPolygon walks a placement's macro slides to the first
 * polyhedron in a body slide and maps its points through the placement matrix.
 * GetKTAObjectVectorFromUUID picks the drawing that an identifier names, or else the active one,
 * and fetches the placement while a DatabaseCloser holds the database.
 */
#include "hostdb/ElementLookup.h"

#include "hostdb/DatabaseWrappers.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_RuntimeSystem.h"

namespace femplt {
namespace {

// One accepted pairing of a kind and a sub-type. A sub-type may appear under several kinds; for
// example, NA_FP_Wand and NA_FP_WandAlias both map to kWall.
struct KindAndSubType {
    NA_FP_ElementType kind;
    int subType;
};

// The kinds that ask for one element class.
constexpr KindAndSubType kSingleClassKinds[] = {
    {NA_FP_Platte, subtype::kSlab},
    {NA_FP_Wand, subtype::kWall},
    {NA_FP_WandAlias, subtype::kWall},
    {NA_FP_Stuetze, subtype::kColumn},
    {NA_FP_StuetzeAlias, subtype::kColumn},
    {NA_FP_Unterzug, subtype::kDownstandBeam},
    {NA_FP_Bruestung, subtype::kParapet},
    {NA_FP_Aussparung, subtype::kOpening},
    {NA_FP_Dickenb, subtype::kThicknessRegion},
    {NA_FP_Bettungsb, subtype::kBeddingRegion},
    {NA_FP_Tragrichtung, subtype::kSpanDirectionRegion},
    {NA_FP_Bewehrung, subtype::kReinforcementRegion},
    {NA_FP_PunktLast, subtype::kPointLoad},
    {NA_FP_LinienLast, subtype::kLineLoad},
    {NA_FP_FlachenLast, subtype::kAreaLoad},
    {NA_FP_TempLast, subtype::kTemperatureLoad},
};

// Every input element: slab up to temperature load, without the unused 66 and 67.
bool IsInputElementSubType(int subType) {
    // For example, 64 (reinforcement) passes, 66 fails the explicit exclusion, and 72 (mesh) fails
    // the upper bound.
    return subType >= subtype::kSlab && subType <= subtype::kTemperatureLoad && subType != 66 &&
           subType != 67;
}

} // namespace

// Does a linear scan over the 16 table rows. A kind that is neither NA_FP_AllElements nor in the
// table, such as 15 or 16, accepts nothing.
bool ElementTypeAcceptsSubType(NA_FP_ElementType kind, int subType) {
    if (kind == NA_FP_AllElements) {
        return IsInputElementSubType(subType);
    }
    for (const KindAndSubType& entry : kSingleClassKinds) {
        if (entry.kind == kind && entry.subType == subType) {
            return true;
        }
    }
    return false;
}

} // namespace femplt

void Tarsel_FemPlatte_KTA_FindElement(const CKTA_SmartPtr<CKTA_Database>& database,
                                      const CStdPoint3D& point, NA_FP_ElementType kind,
                                      CKTA_DBObjectList& found) {
    const CKTA_DatabaseQuery query(database);
    // Asks only for macro placements at the point's x and y, with z passed as 0.0.
    const CKTA_DBObjectList atPoint =
        query.GetObjectsAtPoint(CKTA_BIE_MacroPlacement::ExtractRuntimeClass(), point.x, point.y,
                                0.0, CKTA_SmartPtr<CKTA_DBObject>(), false, false, false);
    for (const auto& object : atPoint) {
        // DynamicCast gives an empty handle for an object that is not a placement, and such
        // objects are skipped.
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (placement && femplt::ElementTypeAcceptsSubType(kind, placement->Style()->SubType())) {
            found.push_back(object);
        }
    }
}

void Tarsel_FemPlatte_KTA_GetElementPolygon(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement,
                                            CStdPoint3DArray& outline, int& edgeCount) {
    // The placement matrix is read once and applied to every point, which turns macro coordinates
    // into drawing coordinates.
    const CKTA_GeoMatrix_4x4& matrix = *placement->Style()->Matrix();
    for (const auto& slide : placement->GetMacro()->GetMacroSlides()) {
        if (slide->Style()->ViewType() != femplt::kBodySlideViewType) {
            continue;
        }
        for (const auto& object : slide->GetObjects()) {
            if (!object->IsKindOf(CKTA_BasisPolyhedron3D::ExtractRuntimeClass())) {
                continue;
            }
            const auto body = object->GetGeometry<CKTA_GeoPolyhedron3D>();
            // Both outputs are written only once a polyhedron has been found. Before that point,
            // the caller's values stay untouched.
            edgeCount = body->GetCountOfEdges();
            outline.RemoveAll();
            const std::vector<double>& xyz = body->Points();
            // The test i + 2 < size reads only complete triples. For example, 7 values give two
            // points and the seventh value is ignored.
            for (std::size_t i = 0; i + 2 < xyz.size(); i += 3) {
                double x = xyz[i];
                double y = xyz[i + 1];
                double z = xyz[i + 2];
                matrix.TransformPoint(x, y, z);
                outline.Add(CStdPoint3D(x, y, z));
            }
            // Stops at the first polyhedron; any later polyhedra or body slides are never read.
            return;
        }
    }
}

void GetKTAObjectVectorFromUUID(CKTA_UUID identifier, CKTA_SmartPtr<CKTA_DBObject>& object) {
    // A document number taken from the drawing part of the identifier. When IsDocument accepts it,
    // that document's file is opened; otherwise the active database is used.
    const int document = CKTA_RuntimeSystem::GetDocumentNumber(identifier.DrawingUUID());
    CKTA_SmartPtr<CKTA_Database> database =
        CKTA_RuntimeSystem::IsDocument(document)
            ? CKTA_RuntimeSystem::openDatabase(CKTA_RuntimeSystem::GetDocumentFileName(document))
            : KTA_RuntimeSystem_openActiveDatabase();
    femplt::DatabaseCloser closer(database);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
    // Looks up the identifier in the chosen database; when nothing matches, the placement handle
    // stays empty.
    CKTA_DatabaseQuery(database).GetObjectByUUID(identifier, placement);
    // The handle is converted from placement to general object, so an empty result reaches the
    // caller as an empty handle.
    object = placement;
}
