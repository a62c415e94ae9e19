#include "kdplt/PolygonLocator.h"

#include <algorithm>
#include <limits>

namespace femplt::kdplt {

namespace {

std::vector<Box> EdgeBoxes(const std::vector<PlanePolygon>& polygons) {
    std::vector<Box> boxes;
    for (const PlanePolygon& polygon : polygons)
        for (std::size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++)
            boxes.push_back(SegmentBox(polygon[i], polygon[j], 0.0));
    return boxes;
}

} // namespace

PolygonLocator::PolygonLocator(const std::vector<PlanePolygon>& polygons)
    : m_tree(EdgeBoxes(polygons)) {
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        const PlanePolygon& polygon = polygons[k];
        for (std::size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++)
            m_edges.push_back({polygon[i], polygon[j], static_cast<int>(k)});
    }
}

std::vector<int> PolygonLocator::Containing(PlanePoint point) const {
    std::vector<std::size_t> near;
    m_tree.Meeting({point.x, point.y, std::numeric_limits<double>::infinity(), point.y}, near);
    std::vector<int> crossed;
    for (const std::size_t k : near) {
        const Edge& edge = m_edges[k];
        const PlanePoint& a = edge.a;
        const PlanePoint& b = edge.b;
        if ((a.y > point.y) != (b.y > point.y)) {
            const double x = a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (point.x < x)
                crossed.push_back(edge.polygon);
        }
    }
    // A polygon holds the point when the ray crosses it an odd number of times.
    std::sort(crossed.begin(), crossed.end());
    std::vector<int> inside;
    for (std::size_t i = 0; i < crossed.size();) {
        std::size_t j = i;
        while (j < crossed.size() && crossed[j] == crossed[i])
            ++j;
        if ((j - i) % 2 == 1)
            inside.push_back(crossed[i]);
        i = j;
    }
    return inside;
}

} // namespace femplt::kdplt
