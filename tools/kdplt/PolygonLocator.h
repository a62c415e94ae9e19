#pragma once

#include "kdplt/BoxTree.h"
#include "kdplt/PlaneGeometry.h"

#include <vector>

namespace femplt::kdplt {

// Which of many polygons hold a point, by the same even-odd rule as IsInside, looking only
// at the edges a ray to the right of the point can cross: a query costs log n plus those
// edges, not the size of every polygon.
class PolygonLocator {
public:
    explicit PolygonLocator(const std::vector<PlanePolygon>& polygons);

    // The indices of the polygons that hold `point`, ascending.
    std::vector<int> Containing(PlanePoint point) const;

private:
    struct Edge {
        PlanePoint a; // the later corner, as IsInside takes them
        PlanePoint b;
        int polygon;
    };
    std::vector<Edge> m_edges;
    BoxTree m_tree;
};

} // namespace femplt::kdplt
