#pragma once

#include "elements/Platte.h"
#include "hostdb/ElementKinds.h"
#include "support/TestDrawing.h"

namespace femplt::test {

// A slab placement with the given outline whose record carries the three
// values the slab-height lookup reports.
inline CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
PlaceSlab(const CKTA_SmartPtr<CKTA_Database>& database, const CStdPoint3DArray& outline,
          double thickness, double topLevel, double secondLevel) {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Thickness = thickness;
    slab.TopLevel = topLevel;
    slab.SecondLevel = secondLevel;
    OutlinePlacement request;
    request.subType = subtype::kSlab;
    request.outline = outline;
    request.attributes = slab.WriteAttributes();
    return PlaceOutline(database, request);
}

} // namespace femplt::test
