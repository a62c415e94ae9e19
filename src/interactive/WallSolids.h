#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"

// Gives every FEM wall of the document's drawing its solid for the 3D views:
// a box of the wall's thickness from its start to its end and from the slab's
// mid plane down to its foot, owned by the wall's placement in the wall's
// colour. A wall's earlier solid is replaced. Walls without length or height
// get none. All in one transaction; a failure is shown in a message box and
// leaves the drawing as it was. Returns 0.
extern "C" int Tarsel_FemPlatte_Animate_Element(int document);

namespace femplt {

// The solid of one wall placement in drawing coordinates, from the first
// object of its macro's first slide: its first point P0 (start, mid plane)
// and third point P2 (end, foot). Empty when the body has fewer than three
// points or the wall encloses no volume.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> WallSolidOf(const CKTA_BIE_MacroPlacement& placement,
                                                double wallThickness);

// Replaces the wall's solid by a new one (none when it has no volume), inside
// the caller's transaction. Returns whether the wall has a solid now.
bool RenewWallSolid(const CKTA_SmartPtr<CKTA_Database>& database,
                    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& wall);

} // namespace femplt
