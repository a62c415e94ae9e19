#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/stdgeo/CStdPoint3D.h"

// Gives the elements that lie on a slab the slab's new thickness, support
// height and top level and rebuilds their placements and attributes, inside
// the caller's transaction; the caller redraws. An element lies on the slab
// when one of its outline points (a wall, beam or line load: its start or
// end; a column or point load: its position; a constraint point: its centre)
// is inside the slab outline or within 0.1 of its edge; a parapet by its axis
// like a wall. Springs of code "computed" are recomputed for the new support
// height; colours, pens and given springs stay. The mesh is left alone. A
// placement without an element record ends the loop with the host's error.
void UpdateElementsWhenPlateHeightMoved(const CKTA_SmartPtr<CKTA_Database>& database,
                                        const CStdPoint3DArray& slabOutline,
                                        const CKTA_DBObjectList& placements,
                                        const double& thickness, const double& supportHeight,
                                        const double& topLevel);

// Crossing test along x; the last point closes to the first. Points on an
// edge may fall either way: ask IsPointOnPolygonEdge for those.
bool IsPointInPolygon(const CStdPoint3DArray& outline, const CStdPoint3D& point);

// True when the point lies closer than tolerance to an edge of the closed
// outline (perpendicular distance, and along the edge's dominant axis within
// its extent widened by tolerance). Edges of no length are passed over.
bool IsPointOnPolygonEdge(const CStdPoint3DArray& outline, const CStdPoint3D& point,
                          double tolerance);

namespace femplt {
// How close to a slab's edge an element point still lies on the slab.
inline constexpr double kSlabEdgeTolerance = 0.1;
} // namespace femplt
