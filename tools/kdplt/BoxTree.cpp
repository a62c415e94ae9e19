#include "kdplt/BoxTree.h"

#include <algorithm>
#include <numeric>

namespace femplt::kdplt {

void Box::Add(const Box& other) {
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

Box SegmentBox(PlanePoint a, PlanePoint b, double margin) {
    return {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
            std::max(a.y, b.y) + margin};
}

BoxTree::BoxTree(std::vector<Box> boxes) : m_boxes(std::move(boxes)) {
    const std::size_t n = m_boxes.size();
    m_items.resize(n);
    std::iota(m_items.begin(), m_items.end(), 0);
    if (n == 0)
        return;
    m_nodes.reserve(2 * n / kLeafSize + 2);
    Build(0, n);
}

void BoxTree::Meeting(const Box& box, std::vector<std::size_t>& found) const {
    found.clear();
    if (m_nodes.empty())
        return;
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

std::size_t BoxTree::Build(std::size_t first, std::size_t count) {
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

} // namespace femplt::kdplt
