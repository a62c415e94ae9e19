#include "femplt/MeshWire.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace femplt {

std::vector<MeshEdge> UniqueEdges(const std::vector<std::pair<int, int>>& edges,
                                  std::size_t nodes) {
    const auto valid = [nodes](int n) { return n >= 1 && static_cast<std::size_t>(n) <= nodes; };
    // Counting sort by the lower node: each node's bucket holds the few higher ends of
    // the edges it starts, so duplicates meet in a list of a handful.
    std::vector<std::uint32_t> start(nodes + 1, 0);
    for (const auto& [a, b] : edges) {
        if (valid(a) && valid(b)) {
            ++start[static_cast<std::size_t>(std::min(a, b) - 1)];
        }
    }
    for (std::size_t n = 1; n <= nodes; ++n) {
        start[n] += start[n - 1];
    }
    // Filled from each bucket's end, so that `start` ends up at the buckets' beginnings.
    std::vector<std::uint32_t> high(start[nodes]);
    for (const auto& [a, b] : edges) {
        if (valid(a) && valid(b)) {
            const auto low = static_cast<std::size_t>(std::min(a, b) - 1);
            high[--start[low]] = static_cast<std::uint32_t>(std::max(a, b) - 1);
        }
    }
    // Each bucket sorted and its repeats dropped in place, so that the result is allocated
    // once at its size.
    std::size_t from = 0, kept = 0;
    for (std::size_t n = 0; n < nodes; ++n) {
        const std::size_t to = start[n + 1];
        std::sort(high.begin() + static_cast<std::ptrdiff_t>(from),
                  high.begin() + static_cast<std::ptrdiff_t>(to));
        start[n] = static_cast<std::uint32_t>(kept);
        for (std::size_t i = from; i < to; ++i) {
            if (i == from || high[i] != high[kept - 1]) {
                high[kept++] = high[i];
            }
        }
        from = to;
    }
    start[nodes] = static_cast<std::uint32_t>(kept);
    std::vector<MeshEdge> unique(kept);
    for (std::size_t n = 0; n < nodes; ++n) {
        for (std::size_t i = start[n]; i < start[n + 1]; ++i) {
            unique[i] = {static_cast<std::uint32_t>(n), high[i]};
        }
    }
    return unique;
}

CoverageRaster::CoverageRaster(double left, double top, double right, double bottom,
                               double resolution, double lineWidth)
    : m_resolution(resolution), m_lineWidth(lineWidth) {
    // Whole raster pixels, with one to spare on each side for the bilinear spread.
    m_left = std::floor(left * resolution) - 1.0;
    m_top = std::floor(top * resolution) - 1.0;
    m_width = std::max(static_cast<int>(std::ceil(right * resolution) - m_left) + 2, 1);
    m_height = std::max(static_cast<int>(std::ceil(bottom * resolution) - m_top) + 2, 1);
    m_cover.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0.0F);
}

void CoverageRaster::Splat(double x, double y, float amount) {
    // Pixel centres sit at half-integers.
    const double fx = x - 0.5, fy = y - 0.5;
    const double ix = std::floor(fx), iy = std::floor(fy);
    const auto tx = static_cast<float>(fx - ix), ty = static_cast<float>(fy - iy);
    const int i = static_cast<int>(ix), j = static_cast<int>(iy);
    if (i < 0 || j < 0 || i + 1 >= m_width || j + 1 >= m_height) {
        return;
    }
    float* row = m_cover.data() + static_cast<std::size_t>(j) * m_width + i;
    row[0] += amount * (1.0F - tx) * (1.0F - ty);
    row[1] += amount * tx * (1.0F - ty);
    row[m_width] += amount * (1.0F - tx) * ty;
    row[m_width + 1] += amount * tx * ty;
}

void CoverageRaster::Add(double x0, double y0, double x1, double y1) {
    x0 = x0 * m_resolution - m_left, y0 = y0 * m_resolution - m_top;
    x1 = x1 * m_resolution - m_left, y1 = y1 * m_resolution - m_top;
    const double length = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    // Bilinear splats a pixel apart add up to an even line.
    const int samples = std::max(1, static_cast<int>(std::ceil(length)));
    const auto amount =
        static_cast<float>(length * m_lineWidth * m_resolution / static_cast<double>(samples));
    for (int s = 0; s < samples; ++s) {
        const double t = (s + 0.5) / samples;
        Splat(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, amount);
    }
    m_empty = false;
}

void CoverageRaster::Paint(cairo_t* cr) const {
    if (m_empty) {
        return;
    }
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> mask(
        cairo_image_surface_create(CAIRO_FORMAT_A8, m_width, m_height), &cairo_surface_destroy);
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    cairo_surface_flush(mask.get());
    unsigned char* data = cairo_image_surface_get_data(mask.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    for (int j = 0; j < m_height; ++j) {
        const float* cover = m_cover.data() + static_cast<std::size_t>(j) * m_width;
        unsigned char* row = data + static_cast<std::size_t>(j) * stride;
        for (int i = 0; i < m_width; ++i) {
            // A mesh's edges run in about two directions, each family's lines side by
            // side: each covers its half of the stroke area, the two overlap at random.
            const float open = 1.0F - std::min(cover[i] * 0.5F, 1.0F);
            row[i] = static_cast<unsigned char>(std::lround((1.0F - open * open) * 255.0F));
        }
    }
    cairo_surface_mark_dirty(mask.get());
    std::unique_ptr<cairo_pattern_t, decltype(&cairo_pattern_destroy)> pattern(
        cairo_pattern_create_for_surface(mask.get()), &cairo_pattern_destroy);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, -m_left, -m_top);
    cairo_matrix_scale(&matrix, m_resolution, m_resolution);
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    // On a page of the raster's own pixels each mask pixel is one device pixel.
    cairo_pattern_set_filter(pattern.get(),
                             m_resolution == 1.0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_mask(cr, pattern.get());
}

} // namespace femplt
