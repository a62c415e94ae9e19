#include "kdplt/OutlineCheck.h"

#include "kdplt/BoxTree.h"
#include "kdplt/VertexPool.h"

#include <cmath>
#include <optional>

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
    std::vector<Box> boxes;
    boxes.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        boxes.push_back(SegmentBox(start(i), end(i), kCoincidence));
    const BoxTree tree(std::move(boxes));
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < n && crossings.Size() < static_cast<int>(kLargestCrossingCount);
         ++i) {
        tree.Meeting(tree[i], near);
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
