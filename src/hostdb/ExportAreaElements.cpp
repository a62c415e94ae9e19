// The slab and the region elements: the counter-clockwise outline at the mid
// level as body, the closed outline as plan symbol.
#include "hostdb/ExportSteps.h"
#include "hostdb/Polyhedra.h"

namespace {

// Builds the body from the outline after it is reordered counter-clockwise, at BodyLevel, closed
// by an edge from the last point back to the first. The plan outline keeps the stored point order.
template <class E> CKTA_SmartPtr<CKTA_GeoPolyhedron3D> CounterClockwiseBody(const E& element) {
    return femplt::OutlineBody(femplt::CounterClockwise(element.Polygon),
                               femplt::BodyLevel(element), femplt::ClosingEdge::LastToFirst);
}

} // namespace

// Gives each of the six area classes identical geometry members, so they differ only in their
// element data and kind row.
#define FEMPLT_DEFINE_AREA_GEOMETRY(Class)                                                         \
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> Class::CreatePolyhedron() const {                          \
        return CounterClockwiseBody(*this);                                                        \
    }                                                                                              \
    CKTA_GeoPoint2DList Class::CreateGeoPoint2DVector() const {                                    \
        return femplt::ClosedPlanOutline(Polygon);                                                 \
    }

FEMPLT_DEFINE_AREA_GEOMETRY(Tarsel_FemPlatte_KTA_Platte)
FEMPLT_DEFINE_AREA_GEOMETRY(Tarsel_FemPlatte_KTA_Aussparung)
FEMPLT_DEFINE_AREA_GEOMETRY(Tarsel_FemPlatte_KTA_Dickenb)
FEMPLT_DEFINE_AREA_GEOMETRY(Tarsel_FemPlatte_KTA_Bettungsb)
FEMPLT_DEFINE_AREA_GEOMETRY(Tarsel_FemPlatte_KTA_Bewehrung)
FEMPLT_DEFINE_AREA_GEOMETRY(Tarsel_FemPlatte_KTA_Tragrichtung)

int Tarsel_FemPlatte_KTA_Platte::ExportInKTA() {
    // The slab and the opening return 0 whatever ExportSingle yields, while the four region
    // classes return the new placement's identifier.
    femplt::ExportSingle(*this);
    return 0;
}

CKTA_UUID
Tarsel_FemPlatte_KTA_Platte::ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets) {
    // Exports the slab and also writes the shared FEM settings sets, then returns the new
    // placement's identifier.
    return femplt::ExportSingleWithSettings(*this, sets);
}

void Tarsel_FemPlatte_KTA_Platte::ExportCommonDataInKTA(
    const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_FreeAttributeSetList& sets) {
    // Writes only the settings sets into the given database; no element is placed.
    femplt::WriteFemSettings(database, sets);
}

int Tarsel_FemPlatte_KTA_Aussparung::ExportInKTA() {
    femplt::ExportSingle(*this);
    return 0;
}

CKTA_UUID Tarsel_FemPlatte_KTA_Dickenb::ExportInKTA() {
    // ExportSingle's result is dereferenced straight away to read its identifier.
    return femplt::ExportSingle(*this)->GetKTA_UUID();
}

CKTA_UUID Tarsel_FemPlatte_KTA_Bettungsb::ExportInKTA() {
    return femplt::ExportSingle(*this)->GetKTA_UUID();
}

CKTA_UUID Tarsel_FemPlatte_KTA_Bewehrung::ExportInKTA() {
    return femplt::ExportSingle(*this)->GetKTA_UUID();
}

CKTA_UUID Tarsel_FemPlatte_KTA_Tragrichtung::ExportInKTA() {
    return femplt::ExportSingle(*this)->GetKTA_UUID();
}
