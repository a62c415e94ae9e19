#pragma once

#include "kdplt/VertexPool.h"

#include <utility>
#include <vector>

namespace femplt::kdplt {

// Chains directed boundary edges (from, to), each with the slab on its left, into closed
// loops of vertices. Where loops touch at a vertex, the sharpest right turn keeps each loop
// around its own piece of slab. Throws SolverFailure when an edge leads nowhere.
std::vector<std::vector<int>> TraceBoundaryLoops(const VertexPool& pool,
                                                 const std::vector<std::pair<int, int>>& edges);

} // namespace femplt::kdplt
