#pragma once

#include "kdplt/PlaneGeometry.h"

#include <cstddef>
#include <vector>

namespace femplt::kdplt {

// More crossing points than anyone can look at; the search stops there.
inline constexpr std::size_t kLargestCrossingCount = 10'000;

// The places where a closed outline meets itself: two edges that cross or touch, or an
// outline that turns back along its own edge, at most about kLargestCrossingCount of them.
// Empty for a simple polygon.
std::vector<PlanePoint> SelfCrossings(const PlanePolygon& outline);

// Fewer than three points or (almost) no area.
bool IsDegenerate(const PlanePolygon& outline);

} // namespace femplt::kdplt
