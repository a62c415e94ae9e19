#pragma once

#include "platform/kta/CKTA_GeoPolyhedron3D.h"

#include <vector>

namespace femplt {

// The corners of each face as 0-based point indices, in the order the face
// runs its edges (an edge with a negative number from its end to its start).
// Throws std::invalid_argument when a face names an edge or an edge a point
// that the body does not have, or the edges of a face do not join up.
std::vector<std::vector<int>> FaceCornerLoops(const CKTA_GeoPolyhedron3D& body);

} // namespace femplt
