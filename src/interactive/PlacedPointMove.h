#pragma once

#include "interactive/PolygonCheckAfterMove.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Database.h"

// What the host's point-modification tool does to the drawing before it calls
// FemUdate_PointModif: the points of placed FEM element macros that lie
// strictly inside a selection box (in drawing coordinates) move by (dx, dy).
// The tools and tests of this system play the host with it.
namespace femplt {

// The FEM element placements (the mesh aside) that show a point of their
// macro strictly inside one of the boxes, in storage order.
CKTA_DBObjectList PlacementsWithPointsInBoxes(const CKTA_SmartPtr<CKTA_Database>& database,
                                              const CKTA_GeoPoint3DList& boxCorners);

// Moves those points of every slide object (body polyhedra and plan
// polylines) of the placements' macros by (dx, dy) in drawing coordinates;
// the placements keep their matrices. Each changed placement is stored (in
// the caller's transaction, if one runs) and returned. Throws
// std::invalid_argument, before anything changes, when a touched placement's
// matrix cannot be inverted in plan.
CKTA_DBObjectList MovePlacedPointsInBoxes(const CKTA_SmartPtr<CKTA_Database>& database,
                                          const CKTA_GeoPoint3DList& boxCorners, double dx,
                                          double dy);

} // namespace femplt
