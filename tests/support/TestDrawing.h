#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_FreeAttributes.h"
#include "platform/kta/CKTA_GeoMatrix_4x4.h"
#include "platform/stdgeo/CStdPoint3D.h"
#include "support/ScopedDrawing.h"

#include <string>

namespace femplt::test {

// The axis-parallel rectangle (x0, y0), (x1, y0), (x1, y1), (x0, y1) at z.
CStdPoint3DArray RectangleOutline(double x0, double y0, double x1, double y1, double z = 0.0);

// What an element placement looks like to the lookups, without the element
// export: a macro whose body slide (view type 7) holds one polyhedron through
// the outline points (edges i -> i+1, and back to the first when closed) and
// whose plan slide (view type 1) holds the same outline as a plan polyline.
struct OutlinePlacement {
    int subType = 0;
    int macroType = 2;
    CStdPoint3DArray outline;
    bool closed = true;
    CKTA_FreeAttributeSetList attributes;
    CKTA_GeoMatrix_4x4 matrix; // identity unless set
};

// Builds the placement, stores it in the drawing and returns it.
CKTA_SmartPtr<CKTA_BIE_MacroPlacement> PlaceOutline(const CKTA_SmartPtr<CKTA_Database>& database,
                                                    const OutlinePlacement& placement);

} // namespace femplt::test
