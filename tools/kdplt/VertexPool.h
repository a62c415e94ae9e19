#pragma once

#include "kdplt/PlaneGeometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace femplt::kdplt {

// The vertices of a plane layout: a point within the coincidence distance of a known vertex
// is that vertex, so that nearly equal input points meet exactly.
class VertexPool {
public:
    // The index of the vertex at `point`, added when there is none near it.
    int Insert(PlanePoint point);
    const std::vector<PlanePoint>& Points() const { return m_points; }
    PlanePoint operator[](int index) const { return m_points[static_cast<std::size_t>(index)]; }
    int Size() const { return static_cast<int>(m_points.size()); }

private:
    std::vector<PlanePoint> m_points;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells; // grid of coincidence size
};

} // namespace femplt::kdplt
