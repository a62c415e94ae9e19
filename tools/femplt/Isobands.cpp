/*
 * Turns a field given at element corners into filled band polygons, contour segments and the
 * field's extremes. ForEachTriangle is the walk that both the band and isoline functions share. It
 * splits each three- or four-node element into triangles carrying corner values, and skips
 * elements that name a node the mesh lacks. Each triangle is then cut at the scale's levels, by
 * linear interpolation along edges (Between) and by clipping to half-planes (Clip). MeshOfResults
 * supplies the mesh in mm from results given in cm.
 */
#include "femplt/Isobands.h"

#include <algorithm>
#include <cmath>

namespace femplt {

namespace {

constexpr double kCmToMm = 10.0;

// A plan point with the field value there.
struct Vertex {
    PlanPoint p;
    double f = 0.0;
};

// Every triangle of the mesh with its corner values: a quadrilateral gives (0,1,2)
// and (0,2,3).
template <typename Visit>
void ForEachTriangle(const FieldMesh& mesh, const Corners& corners, Visit&& visit) {
    const int nodes = static_cast<int>(mesh.nodes.size());
    // The shorter of the element and corner lists sets the count; anything past it in the longer
    // list is ignored.
    const std::size_t count = std::min(mesh.elements.size(), corners.size());
    for (std::size_t e = 0; e < count; ++e) {
        const kta::ResultElement& element = mesh.elements[e];
        // Only triangles and quadrilaterals are drawn; elements with other node counts are
        // skipped.
        if (element.count != 3 && element.count != 4) {
            continue;
        }
        bool valid = true;
        for (int c = 0; c < element.count; ++c) {
            valid = valid && element.nodes[c] >= 0 && element.nodes[c] < nodes;
        }
        if (!valid) {
            continue;
        }
        const auto& values = corners[e];
        const auto vertex = [&](int c) { return Vertex{mesh.nodes[element.nodes[c]], values[c]}; };
        const Vertex v0 = vertex(0);
        visit(std::array<Vertex, 3>{v0, vertex(1), vertex(2)});
        if (element.count == 4) {
            visit(std::array<Vertex, 3>{v0, vertex(2), vertex(3)});
        }
    }
}

// t is the fraction from a to b at which f reaches the level; with a.f = 10, b.f = 30 and level
// 15, t = 0.25. The callers use it only on edges the level separates, so a.f differs from b.f.
Vertex Between(const Vertex& a, const Vertex& b, double level) {
    const double t = (level - a.f) / (b.f - a.f);
    return {{a.p.x + (b.p.x - a.p.x) * t, a.p.y + (b.p.y - a.p.y) * t}, level};
}

// Keeps the part of a convex polygon where sign * (f - level) >= 0.
int Clip(const Vertex* in, int count, double level, double sign, Vertex* out) {
    // One pass of polygon clipping: each edge a to b keeps a when a is inside, and adds the
    // crossing point when a and b lie on different sides. Example: f = 0, 10, 20 clipped at level
    // 5 with sign 1 gives the crossings at t = 0.5 and t = 0.75 plus the two kept corners, four
    // points.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        const bool aIn = sign * (a.f - level) >= 0.0;
        const bool bIn = sign * (b.f - level) >= 0.0;
        if (aIn) {
            out[kept++] = a;
        }
        if (aIn != bIn) {
            out[kept++] = Between(a, b, level);
        }
    }
    return kept;
}

} // namespace

FieldMesh MeshOfResults(const kta::SlabResults& results) {
    FieldMesh mesh;
    mesh.nodes.reserve(results.nodes.size());
    for (const kta::ResultNode& node : results.nodes) {
        // Coordinates scale by ten; elements are copied unchanged, since they refer to nodes by
        // index.
        mesh.nodes.push_back({node.x * kCmToMm, node.y * kCmToMm});
    }
    mesh.elements = results.elements;
    return mesh;
}

void ForEachBandPolygon(const FieldMesh& mesh, const Corners& corners, const ColourScale& scale,
                        const IsobandOptions& options, const BandSink& sink) {
    // Band b lies between levels[b] and levels[b+1]. Band 0 has no lower cut and the last band no
    // upper cut, so values outside the scale fall into the end bands.
    const int last = scale.Bands() - 1;
    ForEachTriangle(mesh, corners, [&](const std::array<Vertex, 3>& t) {
        const double low = std::min({t[0].f, t[1].f, t[2].f});
        const double high = std::max({t[0].f, t[1].f, t[2].f});
        int first = scale.BandOf(low), top = scale.BandOf(high);
        // A triangle whose band range does not include the asked band adds nothing to it.
        if (options.onlyBand >= 0 && (options.onlyBand < first || options.onlyBand > top)) {
            return;
        }
        // The extent is the larger side of the triangle's bounding box. Below smallest, a triangle
        // spanning several bands goes whole into the band of its mean; corner values 1, 2 and 6
        // use the band of 3.
        if (options.smallest > 0.0 && first != top) {
            const double dx =
                std::max({t[0].p.x, t[1].p.x, t[2].p.x}) - std::min({t[0].p.x, t[1].p.x, t[2].p.x});
            const double dy =
                std::max({t[0].p.y, t[1].p.y, t[2].p.y}) - std::min({t[0].p.y, t[1].p.y, t[2].p.y});
            if (std::max(dx, dy) < options.smallest) {
                first = top = scale.BandOf((t[0].f + t[1].f + t[2].f) / 3.0);
                if (options.onlyBand >= 0 && options.onlyBand != first) {
                    return;
                }
            }
        }
        // A triangle within one band needs no clipping.
        if (first == top) {
            const PlanPoint whole[3] = {t[0].p, t[1].p, t[2].p};
            sink(first, whole, 3);
            return;
        }
        // With onlyBand set, only that band is cut out.
        const int from = options.onlyBand >= 0 ? options.onlyBand : first;
        const int to = options.onlyBand >= 0 ? options.onlyBand : top;
        for (int band = from; band <= to; ++band) {
            // A triangle cut by two lines has at most five corners.
            Vertex above[5], inside[5];
            int count = 3;
            const Vertex* polygon = t.data();
            if (band > 0) {
                count = Clip(polygon, count, scale.levels[band], 1.0, above);
                polygon = above;
            }
            if (band < last) {
                count = Clip(polygon, count, scale.levels[band + 1], -1.0, inside);
                polygon = inside;
            }
            // Fewer than three points means the band only touches the triangle at an edge or
            // corner, or misses it.
            if (count < 3) {
                continue;
            }
            PlanPoint points[5];
            for (int i = 0; i < count; ++i) {
                points[i] = polygon[i].p;
            }
            sink(band, points, count);
        }
    });
}

void ForEachIsolineSegment(const FieldMesh& mesh, const Corners& corners, const ColourScale& scale,
                           const SegmentSink& sink) {
    // Only inner levels get lines: the first and last levels are the scale's ends. Levels 0, 10,
    // 20, 30 give lines at 10 and 20; fewer than two levels give none.
    const std::size_t inner = scale.levels.size() < 2 ? 0 : scale.levels.size() - 2;
    ForEachTriangle(mesh, corners, [&](const std::array<Vertex, 3>& t) {
        const double low = std::min({t[0].f, t[1].f, t[2].f});
        const double high = std::max({t[0].f, t[1].f, t[2].f});
        for (std::size_t l = 1; l <= inner; ++l) {
            const double level = scale.levels[l];
            // The test is half-open, matching the >= used on the corners, so a level equal to the
            // triangle's minimum draws nothing.
            if (level <= low || level > high) {
                continue;
            }
            PlanPoint ends[2];
            int found = 0;
            // A straight cut of a triangle has two ends, so the search stops after the second
            // crossing.
            for (int i = 0; i < 3 && found < 2; ++i) {
                const Vertex& a = t[i];
                const Vertex& b = t[(i + 1) % 3];
                if ((a.f >= level) != (b.f >= level)) {
                    ends[found++] = Between(a, b, level).p;
                }
            }
            if (found == 2) {
                sink(ends[0], ends[1]);
            }
        }
    });
}

// Unlike the triangle walk, this looks at up to kResultCorners corners of any element. Corners
// naming a missing node or holding a non-finite value are skipped. On ties the first corner found
// is kept.
FieldExtremes ExtremesOf(const FieldMesh& mesh, const Corners& corners) {
    FieldExtremes extremes;
    const std::size_t count = std::min(mesh.elements.size(), corners.size());
    for (std::size_t e = 0; e < count; ++e) {
        const kta::ResultElement& element = mesh.elements[e];
        for (int c = 0; c < element.count && c < kta::kResultCorners; ++c) {
            const int node = element.nodes[c];
            const double value = corners[e][c];
            if (node < 0 || node >= static_cast<int>(mesh.nodes.size()) || !std::isfinite(value)) {
                continue;
            }
            // The first usable corner sets both the maximum and the minimum, since neither is
            // found yet.
            if (!extremes.max.found || value > extremes.max.value) {
                extremes.max = {value, mesh.nodes[node], true};
            }
            if (!extremes.min.found || value < extremes.min.value) {
                extremes.min = {value, mesh.nodes[node], true};
            }
        }
    }
    return extremes;
}

} // namespace femplt
