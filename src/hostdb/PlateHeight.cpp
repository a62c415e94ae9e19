/*
 * Finds the slab under a point or a plan outline through the host's GetFemPlateHeight and lets
 * each area element fill its slab thickness, top level and support height from it. The
 * single-point overload wraps its point in a one-entry array and hands it to the array overload.
 * The array overload turns the points into 2D geo points, so every z is dropped. The area
 * elements' GetPlatteHoehe members all go through one helper, which opens the active database and
 * passes the element's Polygon with allPointsOnSlab false.
 */
#include "hostdb/PlateHeight.h"

#include "elements/Aussparung.h"
#include "elements/Bettungsb.h"
#include "elements/Bewehrung.h"
#include "elements/Dickenb.h"
#include "elements/FlachenLast.h"
#include "elements/TempLast.h"
#include "elements/Tragrichtung.h"
#include "elements/ZwangsPolygon.h"
#include "hostdb/DatabaseWrappers.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

// Only x and y survive: for example, (3, 4, 7.5) is looked up as (3, 4), the same as the array
// overload would see it.
bool Tarsel_FemPlatte_KTA_GetPlatteHoehe(const CKTA_SmartPtr<CKTA_Database>& database,
                                         const CStdPoint3D& point, double& thickness,
                                         double& topLevel, double& supportHeight, int& slabCount,
                                         CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab,
                                         const bool& allPointsOnSlab) {
    CStdPoint3DArray points;
    points.Add(CStdPoint3D(point.x, point.y, 0.0));
    return Tarsel_FemPlatte_KTA_GetPlatteHoehe(database, points, thickness, topLevel, supportHeight,
                                               slabCount, slab, allPointsOnSlab);
}

bool Tarsel_FemPlatte_KTA_GetPlatteHoehe(const CKTA_SmartPtr<CKTA_Database>& database,
                                         const CStdPoint3DArray& points, double& thickness,
                                         double& topLevel, double& supportHeight, int& slabCount,
                                         CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab,
                                         const bool& allPointsOnSlab) {
    CKTA_GeoPoint2DList planPoints;
    // GetSize is an int, cast for reserve; an empty array gives an empty plan list and the host
    // decides the outcome.
    planPoints.reserve(static_cast<std::size_t>(points.GetSize()));
    for (const CStdPoint3D& point : points) {
        // The z of each point is not carried over; the host sees the outline in plan only.
        planPoints.push_back(CKTA_GeoPoint2D::CreateObj(point.x, point.y));
    }
    // The host's result flag and output values are returned unchanged; no defaults are written
    // here.
    return CKTA_Service_BasisMacroPlacement::GetFemPlateHeight(
        database, planPoints, thickness, topLevel, supportHeight, slabCount, slab, allPointsOnSlab);
}

namespace {

// The members' lookup: the element's outline against the active drawing, any
// outline point sufficing. A missing slab leaves the element's values as they
// were; the mid level is the caller's to derive.
template <class AreaElement> void LookUpSlabUnderOutline(AreaElement& element) {
    // The database is held by a femplt::DatabaseCloser for the rest of the call.
    CKTA_SmartPtr<CKTA_Database> database = KTA_RuntimeSystem_openActiveDatabase();
    femplt::DatabaseCloser closer(database);
    // The count and the slab placement are kept only locally; only the three values written into
    // the element outlast the call.
    int slabCount = 0;
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    // The result flag is not read, so on false the element simply keeps its earlier thickness, top
    // level and support height.
    Tarsel_FemPlatte_KTA_GetPlatteHoehe(database, element.Polygon, element.SlabThickness,
                                        element.SlabTopLevel, element.SupportHeight, slabCount,
                                        slab, false);
}

} // namespace

// The point argument is the host's calling convention; the outline decides.
void Tarsel_FemPlatte_KTA_Aussparung::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
void Tarsel_FemPlatte_KTA_Dickenb::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
void Tarsel_FemPlatte_KTA_Bettungsb::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
void Tarsel_FemPlatte_KTA_Bewehrung::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
void Tarsel_FemPlatte_KTA_Tragrichtung::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
void Tarsel_FemPlatte_KTA_FlachenLast::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
void Tarsel_FemPlatte_KTA_TempLast::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
void Tarsel_FemPlatte_KTA_ZwangsPolygon::GetPlatteHoehe(CStdPoint3D&) {
    LookUpSlabUnderOutline(*this);
}
