#include "femplt/SceneKindParts.h"

#include "elements/ElementDefaults.h"
#include "hostdb/PlateHeight.h"

namespace femplt {

void TakeSlabValuesFromDrawing(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CStdPoint3DArray& points, bool allPointsOnSlab,
                               double& thickness, double& topLevel, double& supportHeight) {
    int slabCount = 0;
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    Tarsel_FemPlatte_KTA_GetPlatteHoehe(database, points, thickness, topLevel, supportHeight,
                                        slabCount, slab, allPointsOnSlab);
}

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
