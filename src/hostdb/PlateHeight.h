#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/stdgeo/CStdPoint3D.h"

// The slab under an element, by the host's slab search (GetFemPlateHeight).
// On true the host has filled the slab's thickness, top level and support
// height (mm), its count and the slab placement; on false every output is as
// it was. Only x and y of the points count. `allPointsOnSlab` is passed to the
// host as its flag: with true every point must lie on the slab.
bool Tarsel_FemPlatte_KTA_GetPlatteHoehe(const CKTA_SmartPtr<CKTA_Database>& database,
                                         const CStdPoint3D& point, double& thickness,
                                         double& topLevel, double& supportHeight, int& slabCount,
                                         CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab,
                                         const bool& allPointsOnSlab);

bool Tarsel_FemPlatte_KTA_GetPlatteHoehe(const CKTA_SmartPtr<CKTA_Database>& database,
                                         const CStdPoint3DArray& points, double& thickness,
                                         double& topLevel, double& supportHeight, int& slabCount,
                                         CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab,
                                         const bool& allPointsOnSlab);
