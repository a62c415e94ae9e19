#include "kdplt/VertexPool.h"

#include <cmath>

namespace femplt::kdplt {

namespace {

// The reader keeps coordinates far inside the range where this cannot overflow.
std::int64_t Cell(double value) {
    return static_cast<std::int64_t>(std::floor(value / kCoincidence));
}

std::uint64_t Key(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xffffffffu);
}

} // namespace

int VertexPool::Insert(PlanePoint point) {
    const std::int64_t cx = Cell(point.x);
    const std::int64_t cy = Cell(point.y);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto found = m_cells.find(Key(cx + dx, cy + dy));
            if (found == m_cells.end())
                continue;
            for (const int index : found->second)
                if (Distance(m_points[static_cast<std::size_t>(index)], point) <= kCoincidence)
                    return index;
        }
    const int index = Size();
    m_points.push_back(point);
    m_cells[Key(cx, cy)].push_back(index);
    return index;
}

} // namespace femplt::kdplt
