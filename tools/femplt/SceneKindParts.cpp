/*
 * Finds the slab values under a set of points, either by querying the drawing or from the
 * CKTA_FemSlabs the scene read once. From those values it also derives the mid-plane level of a
 * slab.
 */
#include "femplt/SceneKindParts.h"

#include "elements/ElementDefaults.h"
#include "hostdb/PlateHeight.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

namespace femplt {

// The slab count and the slab placement the query returns are discarded; only the three values
// reach the caller.
void TakeSlabValuesFromDrawing(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CStdPoint3DArray& points, bool allPointsOnSlab,
                               double& thickness, double& topLevel, double& supportHeight) {
    int slabCount = 0;
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    Tarsel_FemPlatte_KTA_GetPlatteHoehe(database, points, thickness, topLevel, supportHeight,
                                        slabCount, slab, allPointsOnSlab);
}

void TakeSlabValues(CKTA_FemSlabs& slabs, const CStdPoint3DArray& points, bool allPointsOnSlab,
                    double& thickness, double& topLevel, double& supportHeight) {
    // GetFemPlateHeight takes plan points, so each point's z is dropped here.
    CKTA_GeoPoint2DList planPoints;
    planPoints.reserve(static_cast<std::size_t>(points.GetSize()));
    for (const CStdPoint3D& point : points) {
        planPoints.push_back(CKTA_GeoPoint2D::CreateObj(point.x, point.y));
    }
    int slabCount = 0;
    slabs.GetFemPlateHeight(planPoints, thickness, topLevel, supportHeight, slabCount,
                            allPointsOnSlab);
}

// Starts from the default slab values, so a point without a slab gets the default slab's
// mid-plane. For example, a top level of 3000 and a thickness of 200 give 3000 - 200 / 2 = 2900.
double SlabMidLevelAt(const CKTA_SmartPtr<CKTA_Database>& database, double x, double y) {
    double thickness = kDefaultSlabThickness;
    double topLevel = kDefaultSlabTopLevel;
    double supportHeight = kDefaultSupportHeight;
    CStdPoint3DArray point;
    point.Add(CStdPoint3D(x, y, 0.0));
    TakeSlabValuesFromDrawing(database, point, false, thickness, topLevel, supportHeight);
    return topLevel - thickness / 2.0;
}

} // namespace femplt
