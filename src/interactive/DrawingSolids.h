#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_UUID.h"

#include <vector>

// The virtual 3D elements of the host's 3D views, fed from the drawing's own
// placements instead of the host's element array: each solid built from the
// element's outline (as GetElementPolygon reads it) and its element record.
namespace femplt {

struct ElementSolid {
    CKTA_UUID source; // the element's placement
    int subType = 0;
    CKTA_Color colour; // the placement's colour
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> body;
};

// Whether elements of that sub-type appear as solids: slab, wall, column,
// parapet, thickness region and downstand beam.
bool HasElementSolid(int subType);

// The solid of one placed element; an empty handle for the other kinds, for
// an outline with too few points for its kind, and where the element's
// geometry encloses no volume. A placement without an element record throws
// the host's error.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D>
ElementSolidOf(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);

// The solids of every FEM element of the drawing, in storage order. Errors pass.
std::vector<ElementSolid> CollectElementSolids(const CKTA_SmartPtr<CKTA_Database>& database);

} // namespace femplt
