#pragma once

#include "kdplt/PlaneGeometry.h"

#include <vector>

namespace femplt::kdplt {

// The places where a closed outline meets itself: two edges that cross or touch, or an
// outline that turns back along its own edge. Empty for a simple polygon.
std::vector<PlanePoint> SelfCrossings(const PlanePolygon& outline);

// Fewer than three points or (almost) no area.
bool IsDegenerate(const PlanePolygon& outline);

} // namespace femplt::kdplt
