#pragma once

#include "kdplt/PlaneGeometry.h"

#include <array>
#include <vector>

namespace femplt::kdplt {

// A plane mesh as the mesh file holds it: nodes numbered from 1 in order, elements of three
// or four nodes counter-clockwise.
struct MeshElement {
    int count = 0;                 // 3 or 4
    std::array<int, 4> nodes = {}; // node numbers from 1; the first `count` are used
};

struct PlaneMesh {
    std::vector<PlanePoint> nodes; // node n at nodes[n - 1]
    std::vector<MeshElement> elements;

    PlanePoint Node(int number) const { return nodes[static_cast<std::size_t>(number) - 1]; }
    std::vector<PlanePoint> Corners(const MeshElement& element) const;
    double DoubleArea(const MeshElement& element) const; // positive when counter-clockwise
};

// Element angles that the solver accepts in a quadrilateral; a worse quadrilateral is
// better off as two triangles.
inline constexpr double kSmallestQuadAngle = 10.0;
inline constexpr double kLargestQuadAngle = 170.0;

// Splits each quadrilateral with an angle outside the accepted range into the two triangles
// of its better diagonal. The elements must be counter-clockwise already.
void TidyElements(PlaneMesh& mesh);

} // namespace femplt::kdplt
