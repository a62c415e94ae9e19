#pragma once

#include "kdplt/SegmentSplitting.h"
#include "kdplt/VertexPool.h"

#include <cstddef>
#include <vector>

namespace femplt::kdplt {

// Geometry closer than this without meeting is a drawing fault, not a feature: the mesh
// would need elements that small there, and Gmsh gives up or runs for ever on it (cm).
inline constexpr double kNearMiss = 0.1;

// The vertices that lie closer than kNearMiss to a piece they are no end of, yet beyond the
// coincidence distance (where they would be on it), at most `most` of them. Finding the
// pieces near a vertex costs log n, so the whole check is n log n.
std::vector<PlanePoint> NearMisses(const VertexPool& pool, const std::vector<Piece>& pieces,
                                   std::size_t most);

} // namespace femplt::kdplt
