#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

// Outline checks in plan (x and y only). An outline is an open point list whose
// last point connects back to the first.
//
// Edges count as crossing when they come within femplt::kSegmentIntersectionTolerance
// of each other (CStdGeoIntersection::Line2DLine2D): a proper crossing, a corner on
// another edge, two edges overlapping, or a repeated point all make an outline
// incorrect. Edges that share a corner are never tested against each other.

// True when no two non-adjacent edges of the outline cross. Fewer than four
// points are always correct.
bool CorrectPolygon(const CStdPoint3DArray& outline);

// While the points are still being entered: true when the new edge from the last
// point to `next` crosses none of the earlier edges; with fewer than three points
// there is nothing to cross. The last edge, which ends where the new one starts,
// and the future closing edge are not tested. `next` on the first point touches
// the first edge and so counts as a crossing: the outline closes by itself.
bool CorrectPolygonWhileInput(const CStdPoint3DArray& points, const CStdPoint3D& next);
