#include "kdplt/OutlineCheck.h"

#include "kdplt/VertexPool.h"

#include <algorithm>
#include <numeric>

namespace femplt::kdplt {

namespace {

// The nearest points of two segments that are closer than the coincidence distance: the
// crossing point, or for touching and overlapping segments the end that touches.
std::optional<PlanePoint> Meeting(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
    if (const auto crossing = SegmentCrossing(a, b, c, d))
        return crossing;
    if (DistanceToSegment(c, d, a) <= kCoincidence)
        return a;
    if (DistanceToSegment(c, d, b) <= kCoincidence)
        return b;
    if (DistanceToSegment(a, b, c) <= kCoincidence)
        return c;
    if (DistanceToSegment(a, b, d) <= kCoincidence)
        return d;
    return std::nullopt;
}

struct Box {
    double x0, y0, x1, y1;
    bool Meets(const Box& other) const {
        return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
    }
    void Add(const Box& other) {
        x0 = std::min(x0, other.x0);
        y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1);
        y1 = std::max(y1, other.y1);
    }
};

// A bounding-volume tree over the outline's edges, each box grown by the coincidence
// distance: split at the median of the box centres along the longer side.
class BoxTree {
public:
    explicit BoxTree(const PlanePolygon& outline) {
        const std::size_t n = outline.size();
        m_boxes.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const PlanePoint a = outline[i];
            const PlanePoint b = outline[(i + 1) % n];
            m_boxes.push_back({std::min(a.x, b.x) - kCoincidence, std::min(a.y, b.y) - kCoincidence,
                               std::max(a.x, b.x) + kCoincidence,
                               std::max(a.y, b.y) + kCoincidence});
        }
        m_items.resize(n);
        std::iota(m_items.begin(), m_items.end(), 0);
        m_nodes.reserve(2 * n / kLeafSize + 2);
        Build(0, n);
    }

    // The edges whose boxes overlap that of `edge`, itself included.
    void Overlapping(std::size_t edge, std::vector<std::size_t>& found) const {
        found.clear();
        const Box& box = m_boxes[edge];
        std::vector<std::size_t> stack{0};
        while (!stack.empty()) {
            const Node& node = m_nodes[stack.back()];
            stack.pop_back();
            if (!node.box.Meets(box))
                continue;
            if (node.left == 0) {
                for (std::size_t k = node.first; k < node.first + node.count; ++k)
                    if (m_boxes[m_items[k]].Meets(box))
                        found.push_back(m_items[k]);
                continue;
            }
            stack.push_back(node.left);
            stack.push_back(node.right);
        }
    }

private:
    static constexpr std::size_t kLeafSize = 8;
    struct Node {
        Box box;
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t left = 0; // 0: a leaf (the root is never a child)
        std::size_t right = 0;
    };

    std::size_t Build(std::size_t first, std::size_t count) {
        const std::size_t index = m_nodes.size();
        m_nodes.push_back({});
        Box box = m_boxes[m_items[first]];
        for (std::size_t k = first + 1; k < first + count; ++k)
            box.Add(m_boxes[m_items[k]]);
        m_nodes[index].box = box;
        m_nodes[index].first = first;
        m_nodes[index].count = count;
        if (count <= kLeafSize)
            return index;
        const bool alongX = box.x1 - box.x0 >= box.y1 - box.y0;
        auto centre = [&](std::size_t item) {
            const Box& b = m_boxes[item];
            return alongX ? b.x0 + b.x1 : b.y0 + b.y1;
        };
        const auto begin = m_items.begin() + static_cast<std::ptrdiff_t>(first);
        const std::size_t half = count / 2;
        std::nth_element(begin, begin + static_cast<std::ptrdiff_t>(half),
                         begin + static_cast<std::ptrdiff_t>(count),
                         [&](std::size_t a, std::size_t b) { return centre(a) < centre(b); });
        const std::size_t left = Build(first, half);
        const std::size_t right = Build(first + half, count - half);
        m_nodes[index].left = left;
        m_nodes[index].right = right;
        return index;
    }

    std::vector<Box> m_boxes;
    std::vector<std::size_t> m_items;
    std::vector<Node> m_nodes;
};

} // namespace

std::vector<PlanePoint> SelfCrossings(const PlanePolygon& outline) {
    const std::size_t n = outline.size();
    if (n < 3)
        return {};
    VertexPool crossings; // one point for each place, however many edge pairs meet there
    auto start = [&](std::size_t edge) { return outline[edge]; };
    auto end = [&](std::size_t edge) { return outline[(edge + 1) % n]; };

    // Neighbouring edges share a corner; they only meet elsewhere when the outline turns back.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const PlanePoint corner = end(i);
        const bool backAlongNext =
            DistanceToSegment(start(next), end(next), start(i)) <= kCoincidence;
        const bool backAlongThis = DistanceToSegment(start(i), end(i), end(next)) <= kCoincidence;
        if (backAlongNext || backAlongThis)
            crossings.Insert(corner);
    }

    // Other pairs: only edges whose boxes overlap are compared, found in a tree of boxes, so
    // that a comb whose teeth all span the same x range stays n log n.
    const BoxTree tree(outline);
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < n && crossings.Size() < static_cast<int>(kLargestCrossingCount);
         ++i) {
        tree.Overlapping(i, near);
        for (const std::size_t j : near) {
            if (j <= i || (i + 1) % n == j || (j + 1) % n == i)
                continue;
            if (const auto point = Meeting(start(i), end(i), start(j), end(j)))
                crossings.Insert(*point);
        }
    }
    return crossings.Points();
}

bool IsDegenerate(const PlanePolygon& outline) {
    if (outline.size() < 3)
        return true;
    double perimeter = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        perimeter += Distance(outline[i], outline[(i + 1) % outline.size()]);
    // An outline narrower than the coincidence distance everywhere encloses nothing to mesh.
    return std::fabs(DoubleSignedArea(outline)) / 2.0 <= perimeter * kCoincidence / 2.0;
}

} // namespace femplt::kdplt
