#include "kdplt/SegmentSplitting.h"

#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"
#include <string>

#include <algorithm>
#include <numeric>

namespace femplt::kdplt {

namespace {

struct Span {
    double minX, maxX, minY, maxY;
};

Span SpanOf(const VertexPool& pool, const Piece& piece) {
    const PlanePoint a = pool[piece.from];
    const PlanePoint b = pool[piece.to];
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// Adds a vertex where two pieces cross; swept along x so that distant pieces are never
// compared. Pieces that share a vertex meet there and nowhere else.
void AddCrossingVertices(VertexPool& pool, const std::vector<Piece>& pieces,
                         std::size_t largestVertexCount) {
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<Span> spans;
    spans.reserve(pieces.size());
    for (const Piece& piece : pieces)
        spans.push_back(SpanOf(pool, piece));
    std::sort(order.begin(), order.end(),
              [&](std::size_t l, std::size_t r) { return spans[l].minX < spans[r].minX; });
    std::vector<PlanePoint> crossings;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Piece& first = pieces[order[k]];
        const Span& span = spans[order[k]];
        for (std::size_t m = k + 1;
             m < order.size() && spans[order[m]].minX <= span.maxX + kCoincidence; ++m) {
            const Piece& second = pieces[order[m]];
            const Span& other = spans[order[m]];
            if (other.minY > span.maxY + kCoincidence || span.minY > other.maxY + kCoincidence)
                continue;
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

// Cuts every piece at each vertex that lies on it.
std::vector<Piece> SplitAtVertices(const VertexPool& pool, const std::vector<Piece>& pieces) {
    const std::vector<PlanePoint>& points = pool.Points();
    std::vector<int> byX(points.size());
    std::iota(byX.begin(), byX.end(), 0);
    std::sort(byX.begin(), byX.end(), [&](int l, int r) { return pool[l].x < pool[r].x; });

    std::vector<Piece> split;
    split.reserve(pieces.size());
    std::vector<std::pair<double, int>> cuts;
    for (const Piece& piece : pieces) {
        const PlanePoint a = pool[piece.from];
        const PlanePoint b = pool[piece.to];
        const Span span = SpanOf(pool, piece);
        cuts.assign({{0.0, piece.from}, {1.0, piece.to}});
        auto it = std::lower_bound(byX.begin(), byX.end(), span.minX - kCoincidence,
                                   [&](int index, double x) { return pool[index].x < x; });
        for (; it != byX.end() && pool[*it].x <= span.maxX + kCoincidence; ++it) {
            const int vertex = *it;
            const PlanePoint p = pool[vertex];
            if (vertex == piece.from || vertex == piece.to || p.y < span.minY - kCoincidence ||
                p.y > span.maxY + kCoincidence)
                continue;
            double t = 0.0;
            if (DistanceToSegment(a, b, p, &t) <= kCoincidence && t > 0.0 && t < 1.0)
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
