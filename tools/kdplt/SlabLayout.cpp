/*
 * Builds the mesher's layout from the solver input. It checks the input size and the outlines,
 * turns the slab, opening, region and line inputs into segments over one shared vertex pool,
 * refuses near misses, and cuts the segments at their crossings. It then decides for each
 * resulting edge, by probing beside it, whether the slab lies on one side, both sides or neither.
 * Boundary edges, directed with the slab on the left, are traced into loops: loops of positive
 * area become surfaces, and the others become holes of the smallest surface holding them. Build
 * fills the members in the order later steps need: segments and sources before splitting, the
 * snapped locator before Classify calls InSlab, and the outer polygons before SurfaceAt.
 */
#include "kdplt/SlabLayout.h"

#include "kdplt/BoundaryLoops.h"
#include "kdplt/NearMisses.h"
#include "kdplt/OutlineCheck.h"
#include "kdplt/PolygonLocator.h"
#include "kdplt/SegmentSplitting.h"
#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <span>

namespace femplt::kdplt {

namespace {

// An input segment: the item it belongs to and, for the outlines of the slab and its
// openings, which of these outlines (0 the slab).
struct Source {
    // Index into m_items, so kept and dropped pieces are counted against the input object that
    // made them.
    int item;
    int outline; // -1 for the segments the mesh only follows
};

// One named input (outline, line or point); kept and dropped count its pieces or its vertex that
// end up in the layout or not, and WriteNotes reports an item with any dropped.
struct Item {
    std::string what;
    int kept = 0;
    int dropped = 0;
};

using EdgeKey = std::pair<int, int>; // smaller vertex first

// dropped: no slab beside the edge; boundary: slab on one side only; embedded: slab on both sides,
// or a non-outline edge whose middle lies in the slab.
enum class EdgeRole { dropped, boundary, embedded };

struct EdgeClass {
    EdgeRole role = EdgeRole::dropped;
    // Set when any piece on this edge comes from the slab outline or an opening (outline >= 0);
    // region and line pieces never set it.
    bool boundaryOrigin = false;
    bool reversed = false; // a boundary edge runs from second to first with the slab on its left
};

class LayoutBuilder {
public:
    explicit LayoutBuilder(const SolverInput& input) : m_input(input) {}
    SlabLayout Build();

private:
    void CheckOutlines() const;
    void RefuseNearMisses(const std::vector<Piece>& pieces) const;
    int AddItem(const std::string& what);
    void AddSegment(PlanePoint from, PlanePoint to, Source source);
    void TraceSnappedOutlines(const std::vector<Piece>& pieces);
    bool InSlab(PlanePoint point) const;
    double SideOffset(const EdgeKey& key) const;
    void Classify(const std::vector<Piece>& pieces);
    std::vector<std::pair<int, int>> BoundaryEdges() const; // directed, slab on the left
    void AssembleSurfaces(SlabLayout& layout, const std::vector<std::vector<int>>& loops);
    int SurfaceAt(PlanePoint point) const;
    void WriteNotes(SlabLayout& layout) const;

    const SolverInput& m_input;
    VertexPool m_pool;
    std::vector<Piece> m_segments;
    std::vector<Source> m_sources; // by segment
    std::vector<Item> m_items;
    // The slab outline and the openings as the split pieces run, snapped vertices and all:
    // every face of the layout lies wholly inside or outside each of them.
    std::vector<PlanePolygon> m_snappedOutlines;
    // Built from m_snappedOutlines in TraceSnappedOutlines; InSlab dereferences it, so it must
    // exist before Classify.
    std::optional<PolygonLocator> m_snappedLocator;
    // Box k in this tree belongs to m_boundaryOriginEdges[k].
    std::optional<BoxTree> m_boundaryOriginTree;
    std::vector<EdgeKey> m_boundaryOriginEdges;
    std::vector<std::pair<int, int>> m_pointVertices; // vertex, item
    // Keyed smaller vertex first, so a piece and its reverse share one entry; the ordered map
    // yields boundary and embedded edges in key order.
    std::map<EdgeKey, EdgeClass> m_edges;
    std::vector<PlanePolygon> m_outerPolygons; // of the surfaces, for assigning inner content
    // Parallel to m_outerPolygons and to layout.surfaces, so a locator hit indexes all three.
    std::vector<double> m_outerAreas;
    std::optional<PolygonLocator> m_outerLocator;
};

// For {"A", "B"} gives "A, B"; an empty list gives an empty string.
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
    // Collects the crossings of every outline before throwing, so one failure reports all of them
    // at once.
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

// Both ends snap into the pool; if they land on one vertex the segment has no length and is
// skipped. The segment's source index equals its position in m_sources, which keeps the two
// vectors parallel.
void LayoutBuilder::AddSegment(PlanePoint from, PlanePoint to, Source source) {
    const int first = m_pool.Insert(from);
    const int second = m_pool.Insert(to);
    if (first == second)
        return;
    m_segments.push_back({first, second, static_cast<int>(m_sources.size())});
    m_sources.push_back(source);
}

void LayoutBuilder::TraceSnappedOutlines(const std::vector<Piece>& pieces) {
    // One polygon per slab outline (0) and opening (1 and up), indexed by Source.outline. Each
    // piece adds its start vertex, so the polygon follows the pieces in order; the pieces of each
    // segment keep that segment's order and direction.
    m_snappedOutlines.assign(1 + m_input.openings.size(), {});
    for (const Piece& piece : pieces) {
        const int outline = m_sources[static_cast<std::size_t>(piece.source)].outline;
        if (outline >= 0)
            m_snappedOutlines[static_cast<std::size_t>(outline)].push_back(m_pool[piece.from]);
    }
    m_snappedLocator.emplace(m_snappedOutlines);
}

// Inside the slab outline (0) and no opening.
bool LayoutBuilder::InSlab(PlanePoint point) const {
    // A point in an opening is held by 0 and that opening, giving two entries and so false.
    const std::vector<int> holding = m_snappedLocator->Containing(point);
    return holding.size() == 1 && holding[0] == 0;
}

// How far beside an outline edge to look for the slab: less than half the way to any other
// outline edge, so that the point lies in the face next to the edge.
double LayoutBuilder::SideOffset(const EdgeKey& key) const {
    // Example: an edge of length 4 starts with offset 1 and searches a square of half-side 2
    // around its middle; another outline edge 0.6 from the middle lowers the offset to 0.3.
    const PlanePoint middle = 0.5 * (m_pool[key.first] + m_pool[key.second]);
    const double length = Distance(m_pool[key.first], m_pool[key.second]);
    double offset = 0.25 * length;
    // Only edges closer than half the length can make it smaller.
    std::vector<std::size_t> near;
    m_boundaryOriginTree->Meeting({middle.x - 0.5 * length, middle.y - 0.5 * length,
                                   middle.x + 0.5 * length, middle.y + 0.5 * length},
                                  near);
    for (const std::size_t k : near) {
        const EdgeKey& other = m_boundaryOriginEdges[k];
        // Skips the edge itself, whose distance to its own middle is zero.
        if (other != key)
            offset = std::min(
                offset, 0.5 * DistanceToSegment(m_pool[other.first], m_pool[other.second], middle));
    }
    return offset;
}

void LayoutBuilder::Classify(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        const EdgeKey key{std::min(piece.from, piece.to), std::max(piece.from, piece.to)};
        EdgeClass& edge = m_edges[key];
        if (m_sources[static_cast<std::size_t>(piece.source)].outline >= 0 &&
            !edge.boundaryOrigin) {
            edge.boundaryOrigin = true;
            m_boundaryOriginEdges.push_back(key);
        }
    }
    std::vector<Box> boxes;
    boxes.reserve(m_boundaryOriginEdges.size());
    for (const EdgeKey& key : m_boundaryOriginEdges)
        boxes.push_back(SegmentBox(m_pool[key.first], m_pool[key.second], 0.0));
    m_boundaryOriginTree.emplace(std::move(boxes));
    for (auto& [key, edge] : m_edges) {
        const PlanePoint a = m_pool[key.first];
        const PlanePoint b = m_pool[key.second];
        const PlanePoint middle = 0.5 * (a + b);
        if (!edge.boundaryOrigin) {
            // A non-outline edge lies wholly inside or outside each snapped outline, so its middle
            // decides for it.
            edge.role = InSlab(middle) ? EdgeRole::embedded : EdgeRole::dropped;
            continue;
        }
        const double length = Distance(a, b);
        const double offset = SideOffset(key);
        // Left-hand perpendicular of a to b, scaled to the offset: a = (0,0), b = (2,0), offset
        // 0.5 gives (0, 0.5), probing above the edge.
        const PlanePoint normal{-(b.y - a.y) / length * offset, (b.x - a.x) / length * offset};
        const bool left = InSlab(middle + normal);
        const bool right = InSlab(middle - normal);
        // With slab on neither side the role stays dropped, the default.
        if (left && right)
            edge.role = EdgeRole::embedded;
        else if (left || right) {
            edge.role = EdgeRole::boundary;
            // With the slab on the right, BoundaryEdges flips the edge to run second to first,
            // putting the slab on its left.
            edge.reversed = right;
        }
    }
    // Counts per piece, so an edge shared by two items counts for each of them.
    for (const Piece& piece : pieces) {
        const EdgeKey key{std::min(piece.from, piece.to), std::max(piece.from, piece.to)};
        Item& owner = m_items[static_cast<std::size_t>(
            m_sources[static_cast<std::size_t>(piece.source)].item)];
        (m_edges[key].role == EdgeRole::dropped ? owner.dropped : owner.kept) += 1;
    }
}

std::vector<std::pair<int, int>> LayoutBuilder::BoundaryEdges() const {
    std::vector<std::pair<int, int>> edges;
    for (const auto& [key, edge] : m_edges)
        if (edge.role == EdgeRole::boundary)
            edges.push_back(edge.reversed ? std::pair(key.second, key.first) : key);
    return edges;
}

// Several outer polygons can hold a point, for an island inside an opening; the smallest area is
// the innermost, so the point goes to the island. Returns -1 when none holds it.
int LayoutBuilder::SurfaceAt(PlanePoint point) const {
    int best = -1;
    for (const int i : m_outerLocator->Containing(point))
        if (best < 0 || m_outerAreas[static_cast<std::size_t>(i)] <
                            m_outerAreas[static_cast<std::size_t>(best)])
            best = i;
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
        // Signed: counter-clockwise loops count positive and clockwise holes negative, so an outer
        // loop of 100 and a hole of -20 give layout.area 80.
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
    m_outerLocator.emplace(m_outerPolygons);
    for (const std::vector<int>* hole : holes) {
        // The middle of the hole's first edge lies on the hole itself, hence within the surface
        // that encloses it.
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
        // An embedded edge that no surface holds is left out without a note.
        if (surface >= 0)
            layout.surfaces[static_cast<std::size_t>(surface)].embeddedEdges.push_back(key);
    }
    // A point on a kept edge is already a mesh vertex: counted as kept but not embedded again.
    std::vector<bool> onEdge(m_pool.Points().size(), false);
    for (const auto& [key, edge] : m_edges)
        if (edge.role != EdgeRole::dropped)
            onEdge[static_cast<std::size_t>(key.first)] =
                onEdge[static_cast<std::size_t>(key.second)] = true;
    // Stops a vertex that two input points snapped to from being embedded twice.
    std::vector<bool> embedded(onEdge.size(), false);
    for (const auto& [vertex, item] : m_pointVertices) {
        Item& owner = m_items[static_cast<std::size_t>(item)];
        const std::size_t index = static_cast<std::size_t>(vertex);
        if (onEdge[index] || embedded[index]) {
            ++owner.kept;
            continue;
        }
        // InSlab first, so a point in an opening is dropped even though the slab's outer polygon
        // holds it.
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

// Skips item 0, the slab, which Build adds first.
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

// The limit before anything that grows faster than the input: the outline checks included.
void CheckInputSize(const SolverInput& input) {
    // An outline of n points has n edges; a line of n points has n - 1 pieces.
    std::size_t count = input.slab.points.size() + input.points.size();
    for (const auto* outlines : {&input.openings, &input.regions})
        for (const InputOutline& outline : *outlines)
            count += outline.points.size();
    for (const InputLine& line : input.lines)
        count += line.points.empty() ? 0 : line.points.size() - 1;
    if (count > kLargestLayout)
        throw SolverFailure(
            kSolverErrorInputInvalid,
            "the slab has " + std::to_string(count) +
                " outline edges, line pieces and points; the mesher takes at most " +
                std::to_string(kLargestLayout));
}

void LayoutBuilder::RefuseNearMisses(const std::vector<Piece>& pieces) const {
    const std::vector<PlanePoint> points = NearMisses(m_pool, pieces, kLargestCrossingCount);
    if (points.empty())
        return;
    char distance[32];
    std::snprintf(distance, sizeof distance, "%g mm", kNearMiss * 10.0);
    throw SolverFailure(
        kSolverErrorAtPoints,
        std::string("outlines or lines come closer than ") + distance + " without meeting", points);
}

SlabLayout LayoutBuilder::Build() {
    // Size first, so CheckOutlines' self-crossing search never runs on oversized input.
    CheckInputSize(m_input);
    CheckOutlines();
    auto addOutline = [&](const InputOutline& outline, int index) {
        const int item = AddItem(outline.what);
        const PlanePolygon& points = outline.points;
        for (std::size_t i = 0; i < points.size(); ++i)
            AddSegment(points[i], points[(i + 1) % points.size()], {item, index});
    };
    // Slab is outline 0 and openings 1 and up, matching m_snappedOutlines; regions get -1 and are
    // only followed.
    addOutline(m_input.slab, 0);
    for (std::size_t i = 0; i < m_input.openings.size(); ++i)
        addOutline(m_input.openings[i], static_cast<int>(i) + 1);
    for (const InputOutline& region : m_input.regions)
        addOutline(region, -1);
    for (const InputLine& line : m_input.lines) {
        const int item = AddItem(line.what);
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i)
            AddSegment(line.points[i], line.points[i + 1], {item, -1});
    }
    for (const InputPoint& point : m_input.points)
        m_pointVertices.push_back({m_pool.Insert(point.point), AddItem(point.what)});

    const std::size_t count = m_segments.size() + m_pointVertices.size();
    if (count > kLargestLayout)
        throw SolverFailure(
            kSolverErrorInputInvalid,
            "the slab has " + std::to_string(count) +
                " outline edges, line pieces and points; the mesher takes at most " +
                std::to_string(kLargestLayout));
    // Before the cutting too: nearly parallel edges a hair apart cross each other without end.
    RefuseNearMisses(m_segments);
    // The cutting adds vertices, so the pieces it makes are checked for near misses as well.
    const std::vector<Piece> pieces = SplitAtCrossings(m_pool, m_segments, 2 * kLargestLayout);
    RefuseNearMisses(pieces);
    TraceSnappedOutlines(pieces);
    Classify(pieces);

    SlabLayout layout;
    // BoundaryEdges gives the edges directed with the slab on the left, from which the loops are
    // traced.
    AssembleSurfaces(layout, TraceBoundaryLoops(m_pool, BoundaryEdges()));
    // An area no larger than kCoincidence squared counts as nothing left to mesh.
    if (layout.surfaces.empty() || layout.area <= kCoincidence * kCoincidence)
        throw SolverFailure(kSolverErrorNothingToMesh, "the openings cover the whole slab");
    // Copied only after splitting has inserted every vertex, so all loop and edge indices fall
    // within it.
    layout.vertices = m_pool.Points();
    WriteNotes(layout);
    return layout;
}

} // namespace

SlabLayout BuildSlabLayout(const SolverInput& input) {
    return LayoutBuilder(input).Build();
}

} // namespace femplt::kdplt
