#include "kdplt/SegmentSplitting.h"

#include "kdplt/BoxTree.h"
#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"
#include <string>

#include <algorithm>
#include <numeric>

namespace femplt::kdplt {

namespace {

// Adds a vertex where two pieces cross. Only pieces whose boxes come within the coincidence
// distance are compared, found in a tree of boxes, so that a comb whose teeth all span the
// same x range stays n log n. The pairs are taken in the order of their leftmost x, which
// fixes the order in which the vertices are made. Pieces that share a vertex meet there and
// nowhere else.
void AddCrossingVertices(VertexPool& pool, const std::vector<Piece>& pieces,
                         std::size_t largestVertexCount) {
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<Box> boxes;
    boxes.reserve(pieces.size());
    for (const Piece& piece : pieces)
        boxes.push_back(SegmentBox(pool[piece.from], pool[piece.to], kCoincidence / 2));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t l, std::size_t r) { return boxes[l].x0 < boxes[r].x0; });
    std::vector<std::size_t> rank(pieces.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        rank[order[k]] = k;
    const BoxTree tree(std::move(boxes));

    std::vector<PlanePoint> crossings;
    std::vector<std::size_t> near;
    std::vector<std::size_t> later;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Piece& first = pieces[order[k]];
        tree.Meeting(tree[order[k]], near);
        later.clear();
        for (const std::size_t other : near)
            if (rank[other] > k)
                later.push_back(rank[other]);
        std::sort(later.begin(), later.end());
        for (const std::size_t m : later) {
            const Piece& second = pieces[order[m]];
            if (first.from == second.from || first.from == second.to || first.to == second.from ||
                first.to == second.to)
                continue;
            if (const auto point = SegmentCrossing(pool[first.from], pool[first.to],
                                                   pool[second.from], pool[second.to]))
                crossings.push_back(*point);
            if (crossings.size() > largestVertexCount)
                throw SolverFailure(kSolverErrorInputInvalid,
                                    "the lines of the slab cross each other more than " +
                                        std::to_string(largestVertexCount) + " times");
        }
    }
    for (const PlanePoint& point : crossings)
        pool.Insert(point);
}

// Cuts every piece at each vertex that lies on it; the vertices near a piece come from a
// tree of their points.
std::vector<Piece> SplitAtVertices(const VertexPool& pool, const std::vector<Piece>& pieces) {
    std::vector<Box> points;
    points.reserve(static_cast<std::size_t>(pool.Size()));
    for (const PlanePoint& p : pool.Points())
        points.push_back({p.x, p.y, p.x, p.y});
    const BoxTree tree(std::move(points));

    std::vector<Piece> split;
    split.reserve(pieces.size());
    std::vector<std::pair<double, int>> cuts;
    std::vector<std::size_t> near;
    for (const Piece& piece : pieces) {
        const PlanePoint a = pool[piece.from];
        const PlanePoint b = pool[piece.to];
        cuts.assign({{0.0, piece.from}, {1.0, piece.to}});
        tree.Meeting(SegmentBox(a, b, kCoincidence), near);
        for (const std::size_t found : near) {
            const int vertex = static_cast<int>(found);
            if (vertex == piece.from || vertex == piece.to)
                continue;
            double t = 0.0;
            if (DistanceToSegment(a, b, pool[vertex], &t) <= kCoincidence && t > 0.0 && t < 1.0)
                cuts.push_back({t, vertex});
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
            if (cuts[i].second != cuts[i + 1].second)
                split.push_back({cuts[i].second, cuts[i + 1].second, piece.source});
    }
    return split;
}

} // namespace

std::vector<Piece> SplitAtCrossings(VertexPool& pool, std::vector<Piece> segments,
                                    std::size_t largestVertexCount) {
    std::vector<Piece> pieces = SplitAtVertices(pool, segments);
    // Snapping a crossing to a nearby vertex moves pieces a little, which can make new
    // crossings; a few rounds settle them.
    for (int round = 0; round < 8; ++round) {
        const int known = pool.Size();
        AddCrossingVertices(pool, pieces, largestVertexCount);
        std::vector<Piece> split = SplitAtVertices(pool, pieces);
        const bool settled = pool.Size() == known && split.size() == pieces.size();
        pieces = std::move(split);
        if (settled)
            break;
    }
    return pieces;
}

} // namespace femplt::kdplt
