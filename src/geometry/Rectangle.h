#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

// Builds the rectangle with the opposite corners `corner1` (P) and `corner2` (Q)
// whose sides run at `angle` and angle + 90 degrees (radians). The result is P,
// the corner along the first side from P, Q, the corner along the second side
// from P, all with z of P. False, with an empty result, only when construction
// lines are found parallel.
bool CreateRectangle(CStdPoint3D corner1, CStdPoint3D corner2, double angle,
                     CStdPoint3DArray& result);

// Turns the points of an input command into an outline. Three or more points
// are the outline (z := 0). Two points are opposite corners of a rectangle laid
// out at the host's input angle: at angle 0 the corners are (xmin, ymax), (xmax,
// ymax), (xmax, ymin), (xmin, ymin) with z 0; at any other angle as by
// CreateRectangle, with z of the first point. A rectangle whose sides are not
// both longer than femplt::kMinimumRectangleExtent, and fewer than two points,
// give an empty result. `input` and `result` may be the same array.
void GetPolygonFromInputPoints(const CStdPoint3DArray& input, CStdPoint3DArray& result);
