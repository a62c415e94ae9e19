#pragma once

#include "kdplt/PlaneGeometry.h"

#include <cstddef>
#include <vector>

namespace femplt::kdplt {

struct Box {
    double x0, y0, x1, y1;
    bool Meets(const Box& other) const {
        return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
    }
    void Add(const Box& other);
};

// The box around a segment, grown on every side by `margin`.
Box SegmentBox(PlanePoint a, PlanePoint b, double margin);

// A bounding-volume tree over boxes, split at the median of the box centres along the
// longer side: finding the boxes that meet one costs log n plus what is found.
class BoxTree {
public:
    explicit BoxTree(std::vector<Box> boxes);

    const Box& operator[](std::size_t item) const { return m_boxes[item]; }
    // The items whose boxes meet `box`.
    void Meeting(const Box& box, std::vector<std::size_t>& found) const;

private:
    static constexpr std::size_t kLeafSize = 8;
    struct Node {
        Box box;
        std::size_t first = 0;
        std::size_t count = 0;
        std::size_t left = 0; // 0: a leaf (the root is never a child)
        std::size_t right = 0;
    };

    std::size_t Build(std::size_t first, std::size_t count);

    std::vector<Box> m_boxes;
    std::vector<std::size_t> m_items;
    std::vector<Node> m_nodes;
};

} // namespace femplt::kdplt
