#include "kdplt/SlabLayout.h"

#include "kdplt/OutlineCheck.h"
#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <numeric>
#include <span>
#include <unordered_map>

namespace femplt::kdplt {

namespace {

// Points within the coincidence distance become one vertex (the first one inserted).
class VertexPool {
public:
    int Insert(PlanePoint point) {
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
        const int index = static_cast<int>(m_points.size());
        m_points.push_back(point);
        m_cells[Key(cx, cy)].push_back(index);
        return index;
    }
    const std::vector<PlanePoint>& Points() const { return m_points; }
    const PlanePoint& operator[](int index) const {
        return m_points[static_cast<std::size_t>(index)];
    }

private:
    // The reader keeps coordinates far inside the range where this cannot overflow.
    static std::int64_t Cell(double value) {
        return static_cast<std::int64_t>(std::floor(value / kCoincidence));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^
               (static_cast<std::uint64_t>(y) & 0xffffffffu);
    }

    std::vector<PlanePoint> m_points;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

struct Segment {
    int from;
    int to;
    int item;
    bool boundary; // of the slab or an opening
};

struct Item {
    std::string what;
    int kept = 0;
    int dropped = 0;
};

using EdgeKey = std::pair<int, int>; // smaller vertex first

enum class EdgeRole { dropped, boundary, embedded };

struct EdgeClass {
    EdgeRole role = EdgeRole::dropped;
    bool boundaryOrigin = false;
    bool reversed = false; // a boundary edge runs from second to first with the slab on its left
};

class LayoutBuilder {
public:
    explicit LayoutBuilder(const SolverInput& input) : m_input(input) {}
    SlabLayout Build();

private:
    void CheckOutlines() const;
    int AddItem(const std::string& what);
    void AddPolygonSegments(const PlanePolygon& polygon, int item, bool boundary);
    void AddLineSegments(const std::vector<PlanePoint>& points, int item);
    void AddCrossingVertices();
    std::vector<std::pair<EdgeKey, int>> SplitSegments() const; // piece and its item
    bool InSlab(PlanePoint point) const;
    void Classify(const std::vector<std::pair<EdgeKey, int>>& pieces);
    std::vector<std::vector<int>> TraceLoops() const;
    void AssembleSurfaces(SlabLayout& layout, const std::vector<std::vector<int>>& loops);
    int SurfaceAt(PlanePoint point) const;
    void WriteNotes(SlabLayout& layout) const;

    const SolverInput& m_input;
    VertexPool m_pool;
    std::vector<Segment> m_segments;
    std::vector<Item> m_items;
    std::vector<std::pair<int, int>> m_pointVertices; // vertex, item
    std::map<EdgeKey, EdgeClass> m_edges;
    std::vector<PlanePolygon> m_outerPolygons; // of the surfaces, for assigning inner content
    std::vector<double> m_outerAreas;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Crossings first: a crossing outline may well enclose no area, and the points tell more.
void LayoutBuilder::CheckOutlines() const {
    std::vector<PlanePoint> crossings;
    std::vector<std::string> crossingOutlines;
    auto check = [&](const InputOutline& outline) {
        const std::vector<PlanePoint> found = SelfCrossings(outline.points);
        if (found.empty())
            return;
        crossings.insert(crossings.end(), found.begin(), found.end());
        crossingOutlines.push_back(outline.what);
    };
    check(m_input.slab);
    for (const InputOutline& outline : m_input.openings)
        check(outline);
    for (const InputOutline& outline : m_input.regions)
        check(outline);
    if (!crossings.empty())
        throw SolverFailure(kSolverErrorAtPoints,
                            "outline crosses itself: " + Joined(crossingOutlines), crossings);
    if (IsDegenerate(m_input.slab.points))
        throw SolverFailure(kSolverErrorOutlineInvalid,
                            "the slab outline has fewer than three points or encloses no area");
    for (const auto* outlines : {&m_input.openings, &m_input.regions})
        for (const InputOutline& outline : *outlines)
            if (IsDegenerate(outline.points))
                throw SolverFailure(kSolverErrorRegionInvalid,
                                    outline.what +
                                        " has fewer than three points or encloses no area");
}

int LayoutBuilder::AddItem(const std::string& what) {
    m_items.push_back({what});
    return static_cast<int>(m_items.size()) - 1;
}

void LayoutBuilder::AddPolygonSegments(const PlanePolygon& polygon, int item, bool boundary) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const int from = m_pool.Insert(polygon[i]);
        const int to = m_pool.Insert(polygon[(i + 1) % polygon.size()]);
        if (from != to)
            m_segments.push_back({from, to, item, boundary});
    }
}

void LayoutBuilder::AddLineSegments(const std::vector<PlanePoint>& points, int item) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const int from = m_pool.Insert(points[i]);
        const int to = m_pool.Insert(points[i + 1]);
        if (from != to)
            m_segments.push_back({from, to, item, false});
    }
}

// Where two segments cross, both get a vertex; swept along x so that distant segments are
// never compared.
void LayoutBuilder::AddCrossingVertices() {
    struct Span {
        double minX, maxX, minY, maxY;
        PlanePoint a, b;
    };
    std::vector<Span> spans;
    spans.reserve(m_segments.size());
    for (const Segment& segment : m_segments) {
        const PlanePoint a = m_pool[segment.from];
        const PlanePoint b = m_pool[segment.to];
        spans.push_back(
            {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), a, b});
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& l, const Span& r) { return l.minX < r.minX; });
    std::vector<PlanePoint> crossings;
    for (std::size_t i = 0; i < spans.size(); ++i)
        for (std::size_t j = i + 1;
             j < spans.size() && spans[j].minX <= spans[i].maxX + kCoincidence; ++j) {
            if (spans[j].minY > spans[i].maxY + kCoincidence ||
                spans[i].minY > spans[j].maxY + kCoincidence)
                continue;
            if (const auto point = SegmentCrossing(spans[i].a, spans[i].b, spans[j].a, spans[j].b))
                crossings.push_back(*point);
        }
    for (const PlanePoint& point : crossings)
        m_pool.Insert(point);
}

// Cuts every segment at each vertex that lies on it.
std::vector<std::pair<EdgeKey, int>> LayoutBuilder::SplitSegments() const {
    const std::vector<PlanePoint>& points = m_pool.Points();
    std::vector<int> byX(points.size());
    std::iota(byX.begin(), byX.end(), 0);
    std::sort(byX.begin(), byX.end(), [&](int l, int r) { return points[l].x < points[r].x; });

    std::vector<std::pair<EdgeKey, int>> pieces;
    std::vector<std::pair<double, int>> cuts;
    for (const Segment& segment : m_segments) {
        const PlanePoint a = m_pool[segment.from];
        const PlanePoint b = m_pool[segment.to];
        const double minY = std::min(a.y, b.y) - kCoincidence;
        const double maxY = std::max(a.y, b.y) + kCoincidence;
        const double maxX = std::max(a.x, b.x) + kCoincidence;
        cuts.assign({{0.0, segment.from}, {1.0, segment.to}});
        auto it = std::lower_bound(byX.begin(), byX.end(), std::min(a.x, b.x) - kCoincidence,
                                   [&](int index, double x) { return points[index].x < x; });
        for (; it != byX.end() && points[*it].x <= maxX; ++it) {
            const int vertex = *it;
            if (vertex == segment.from || vertex == segment.to || points[vertex].y < minY ||
                points[vertex].y > maxY)
                continue;
            double t = 0.0;
            if (DistanceToSegment(a, b, points[vertex], &t) <= kCoincidence && t > 0.0 && t < 1.0)
                cuts.push_back({t, vertex});
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const int from = cuts[i].second;
            const int to = cuts[i + 1].second;
            if (from != to)
                pieces.push_back({{std::min(from, to), std::max(from, to)}, segment.item});
        }
    }
    return pieces;
}

bool LayoutBuilder::InSlab(PlanePoint point) const {
    if (!IsInside(m_input.slab.points, point))
        return false;
    for (const InputOutline& opening : m_input.openings)
        if (IsInside(opening.points, point))
            return false;
    return true;
}

void LayoutBuilder::Classify(const std::vector<std::pair<EdgeKey, int>>& pieces) {
    const std::size_t boundaryItems = 1 + m_input.openings.size(); // items created first
    for (const auto& [key, item] : pieces)
        m_edges[key].boundaryOrigin |= static_cast<std::size_t>(item) < boundaryItems;
    for (auto& [key, edge] : m_edges) {
        const PlanePoint a = m_pool[key.first];
        const PlanePoint b = m_pool[key.second];
        const PlanePoint middle = 0.5 * (a + b);
        if (!edge.boundaryOrigin) {
            edge.role = InSlab(middle) ? EdgeRole::embedded : EdgeRole::dropped;
            continue;
        }
        // Look a little to either side; snapping moved vertices by up to the coincidence
        // distance, so look further than that, but stay within the edge's own length.
        const double length = Distance(a, b);
        const double offset = std::min(3.0 * kCoincidence, 0.5 * length);
        const PlanePoint normal{-(b.y - a.y) / length * offset, (b.x - a.x) / length * offset};
        const bool left = InSlab(middle + normal);
        const bool right = InSlab(middle - normal);
        if (left && right)
            edge.role = EdgeRole::embedded;
        else if (left || right) {
            edge.role = EdgeRole::boundary;
            edge.reversed = right;
        }
    }
    for (const auto& [key, item] : pieces) {
        Item& owner = m_items[static_cast<std::size_t>(item)];
        (m_edges[key].role == EdgeRole::dropped ? owner.dropped : owner.kept) += 1;
    }
}

// Follows the boundary edges with the slab on their left. Where loops touch at a vertex,
// the sharpest right turn keeps each loop around its own piece of slab.
std::vector<std::vector<int>> LayoutBuilder::TraceLoops() const {
    std::map<int, std::vector<int>> outgoing; // vertex -> edge targets
    for (const auto& [key, edge] : m_edges) {
        if (edge.role != EdgeRole::boundary)
            continue;
        const auto [from, to] = edge.reversed ? std::pair(key.second, key.first) : key;
        outgoing[from].push_back(to);
    }
    auto direction = [&](int from, int to) {
        const PlanePoint d = m_pool[to] - m_pool[from];
        return std::atan2(d.y, d.x);
    };
    std::vector<std::vector<int>> loops;
    for (auto& [start, targets] : outgoing) {
        while (!targets.empty()) {
            std::vector<int> loop{start};
            int previous = start;
            int current = targets.back();
            targets.pop_back();
            while (current != start) {
                loop.push_back(current);
                const auto found = outgoing.find(current);
                if (found == outgoing.end() || found->second.empty())
                    throw SolverFailure(kSolverErrorMeshingFailed,
                                        "the slab boundary does not close at (" +
                                            std::to_string(m_pool[current].x) + ", " +
                                            std::to_string(m_pool[current].y) + ")");
                std::vector<int>& next = found->second;
                const double back = direction(current, previous);
                std::size_t best = 0;
                double bestTurn = 10.0;
                for (std::size_t i = 0; i < next.size(); ++i) {
                    double turn = back - direction(current, next[i]);
                    while (turn <= 0.0)
                        turn += 2.0 * std::numbers::pi;
                    if (turn < bestTurn) {
                        bestTurn = turn;
                        best = i;
                    }
                }
                previous = current;
                current = next[best];
                next.erase(next.begin() + static_cast<std::ptrdiff_t>(best));
            }
            loops.push_back(std::move(loop));
        }
    }
    return loops;
}

int LayoutBuilder::SurfaceAt(PlanePoint point) const {
    int best = -1;
    for (std::size_t i = 0; i < m_outerPolygons.size(); ++i)
        if (IsInside(m_outerPolygons[i], point) &&
            (best < 0 || m_outerAreas[i] < m_outerAreas[static_cast<std::size_t>(best)]))
            best = static_cast<int>(i);
    return best;
}

void LayoutBuilder::AssembleSurfaces(SlabLayout& layout,
                                     const std::vector<std::vector<int>>& loops) {
    auto polygon = [&](const std::vector<int>& loop) {
        PlanePolygon points;
        for (const int vertex : loop)
            points.push_back(m_pool[vertex]);
        return points;
    };
    std::vector<const std::vector<int>*> holes;
    for (const std::vector<int>& loop : loops) {
        const PlanePolygon points = polygon(loop);
        const double area = DoubleSignedArea(points) / 2.0;
        layout.area += area;
        if (area > 0.0) {
            layout.surfaces.push_back({{loop}, {}, {}});
            m_outerPolygons.push_back(points);
            m_outerAreas.push_back(area);
        } else {
            holes.push_back(&loop);
        }
    }
    for (const std::vector<int>* hole : holes) {
        const PlanePoint inside = 0.5 * (m_pool[(*hole)[0]] + m_pool[(*hole)[1]]);
        const int surface = SurfaceAt(inside);
        if (surface < 0)
            throw SolverFailure(kSolverErrorMeshingFailed,
                                "an opening boundary lies outside the slab");
        layout.surfaces[static_cast<std::size_t>(surface)].loops.push_back(*hole);
    }
    for (const auto& [key, edge] : m_edges) {
        if (edge.role != EdgeRole::embedded)
            continue;
        const int surface = SurfaceAt(0.5 * (m_pool[key.first] + m_pool[key.second]));
        if (surface >= 0)
            layout.surfaces[static_cast<std::size_t>(surface)].embeddedEdges.push_back(key);
    }
    std::vector<bool> onEdge(m_pool.Points().size(), false);
    for (const auto& [key, edge] : m_edges)
        if (edge.role != EdgeRole::dropped)
            onEdge[static_cast<std::size_t>(key.first)] =
                onEdge[static_cast<std::size_t>(key.second)] = true;
    std::vector<bool> embedded(onEdge.size(), false);
    for (const auto& [vertex, item] : m_pointVertices) {
        Item& owner = m_items[static_cast<std::size_t>(item)];
        const std::size_t index = static_cast<std::size_t>(vertex);
        if (onEdge[index] || embedded[index]) {
            ++owner.kept;
            continue;
        }
        const int surface = InSlab(m_pool[vertex]) ? SurfaceAt(m_pool[vertex]) : -1;
        if (surface < 0) {
            ++owner.dropped;
            continue;
        }
        ++owner.kept;
        embedded[index] = true;
        layout.surfaces[static_cast<std::size_t>(surface)].embeddedVertices.push_back(vertex);
    }
}

void LayoutBuilder::WriteNotes(SlabLayout& layout) const {
    // The slab's own outline is cut back by openings as a matter of course.
    for (const Item& item : std::span(m_items).subspan(1)) {
        if (item.dropped == 0)
            continue;
        layout.notes.push_back(item.what + (item.kept == 0 ? " lies outside the slab or in an "
                                                             "opening; left out"
                                                           : " reaches outside the slab or into "
                                                             "an opening; clipped"));
    }
}

SlabLayout LayoutBuilder::Build() {
    CheckOutlines();
    AddPolygonSegments(m_input.slab.points, AddItem(m_input.slab.what), true);
    for (const InputOutline& opening : m_input.openings)
        AddPolygonSegments(opening.points, AddItem(opening.what), true);
    for (const InputOutline& region : m_input.regions)
        AddPolygonSegments(region.points, AddItem(region.what), false);
    for (const InputLine& line : m_input.lines)
        AddLineSegments(line.points, AddItem(line.what));
    for (const InputPoint& point : m_input.points)
        m_pointVertices.push_back({m_pool.Insert(point.point), AddItem(point.what)});
    AddCrossingVertices();
    Classify(SplitSegments());

    SlabLayout layout;
    AssembleSurfaces(layout, TraceLoops());
    if (layout.surfaces.empty() || layout.area <= kCoincidence * kCoincidence)
        throw SolverFailure(kSolverErrorNothingToMesh, "the openings cover the whole slab");
    layout.vertices = m_pool.Points();
    WriteNotes(layout);
    return layout;
}

} // namespace

SlabLayout BuildSlabLayout(const SolverInput& input) {
    return LayoutBuilder(input).Build();
}

} // namespace femplt::kdplt
