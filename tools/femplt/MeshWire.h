#pragma once

#include "femplt/PlanPicture.h"

#include <cairo.h>

#include <cstddef>
#include <utility>
#include <vector>

// The mesh wire of a plan: every element edge once, and the edges too short to be seen
// one by one gathered into how much of each pixel they cover.
namespace femplt {

// Each undirected edge of `edges` (1-based node numbers, each element's sides as listed)
// once, the lower node first, in the order of the lower node; pairs naming a node outside
// 1 .. `nodes` are left out. Linear in the edges: buckets by the lower node, no tree.
std::vector<MeshEdge> UniqueEdges(const std::vector<std::pair<int, int>>& edges, std::size_t nodes);

// Page-unit strokes of `lineWidth` gathered into an alpha mask: each segment leaves its
// length times the width as stroke area, spread bilinearly over the pixels along it; a
// pixel's area D shows as the cover of two families of parallel lines crossing at random,
// 1 - (1 - min(D / 2, 1))^2. `resolution` pixels per page unit.
class CoverageRaster {
public:
    // The page box the segments may fall into (with a pixel's margin kept by the raster).
    CoverageRaster(double left, double top, double right, double bottom, double resolution,
                   double lineWidth);
    void Add(double x0, double y0, double x1, double y1);
    bool Empty() const { return m_empty; }
    // Fills with the current source through the mask; the source's colour and alpha stay
    // as set.
    void Paint(cairo_t* cr) const;

private:
    void Splat(double x, double y, float amount);
    double m_left = 0.0;
    double m_top = 0.0;
    double m_resolution = 1.0;
    double m_lineWidth = 1.0;
    int m_width = 0;
    int m_height = 0;
    bool m_empty = true;
    std::vector<float> m_cover; // row by row: stroke area in each pixel, in pixels
};

} // namespace femplt
