#pragma once

#include "kdplt/SolverInput.h"

#include <string>
#include <utility>
#include <vector>

namespace femplt::kdplt {

// One plane surface to mesh: its outer boundary (counter-clockwise) and holes (clockwise)
// as loops of vertex indices, and the edges and vertices that the mesh must contain inside it.
struct LayoutSurface {
    std::vector<std::vector<int>> loops; // loops[0] is the outer boundary
    std::vector<std::pair<int, int>> embeddedEdges;
    std::vector<int> embeddedVertices;
};

// The slab as the mesher sees it: the slab outline less the openings, split into pieces that
// meet only at shared vertices, with every line and outline clipped to it and cut at every
// crossing, so that no two edges cross.
struct SlabLayout {
    std::vector<PlanePoint> vertices;
    std::vector<LayoutSurface> surfaces;
    double area = 0.0;              // cm², of what is meshed
    std::vector<std::string> notes; // what was clipped or left out, for stderr
};

// Far beyond any slab; it keeps the layout's pairwise searches within seconds, so that a
// hostile file cannot keep the host waiting.
inline constexpr std::size_t kLargestLayout = 50'000;

// Throws SolverFailure for more than kLargestLayout edges and points, an outline that crosses
// itself (with the crossing points), a missing or empty slab outline, a degenerate opening or
// region, or openings that cover the slab.
SlabLayout BuildSlabLayout(const SolverInput& input);

} // namespace femplt::kdplt
