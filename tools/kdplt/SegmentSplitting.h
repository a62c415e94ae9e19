#pragma once

#include "kdplt/VertexPool.h"

#include <vector>

namespace femplt::kdplt {

// A straight piece between two pool vertices; `source` names the input segment it lies on.
struct Piece {
    int from;
    int to;
    int source;
};

// Cuts the segments wherever they cross, and wherever a vertex lies on one, until no two
// pieces cross. The pieces of each segment come out in its order and direction; pieces of
// no length are dropped. Throws SolverFailure when the segments cross more often than
// `largestVertexCount`, before the crossings use up the memory.
std::vector<Piece> SplitAtCrossings(VertexPool& pool, std::vector<Piece> segments,
                                    std::size_t largestVertexCount);

} // namespace femplt::kdplt
