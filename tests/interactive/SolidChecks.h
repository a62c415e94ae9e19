#pragma once

// What makes a polyhedron a proper solid: every edge run once each way by the
// faces, and a positive volume when the faces turn counter-clockwise seen
// from outside.

#include "interactive/SolidFaces.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

namespace femplt::test {

// Each edge must be run exactly once forwards and once backwards.
inline bool EveryEdgeRunOnceEachWay(const CKTA_GeoPolyhedron3D& body) {
    std::map<int, std::pair<int, int>> runs;
    for (const auto& face : body.GetFaces()) {
        for (const int edge : face) {
            auto& [forwards, backwards] = runs[std::abs(edge)];
            ++(edge > 0 ? forwards : backwards);
        }
    }
    if (runs.size() != body.GetEdges().size()) {
        return false;
    }
    return std::all_of(runs.begin(), runs.end(), [](const auto& run) {
        return run.second == std::pair{1, 1};
    });
}

inline std::array<double, 3> Corner(const CKTA_GeoPolyhedron3D& body, int index) {
    const auto& xyz = body.Points();
    const auto at = static_cast<std::size_t>(3 * index);
    return {xyz[at], xyz[at + 1], xyz[at + 2]};
}

// By the divergence theorem over fans of the faces: positive when the faces
// face outwards.
inline double SignedVolume(const CKTA_GeoPolyhedron3D& body) {
    double volume6 = 0.0;
    for (const std::vector<int>& loop : FaceCornerLoops(body)) {
        const auto a = Corner(body, loop[0]);
        for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
            const auto b = Corner(body, loop[i]);
            const auto c = Corner(body, loop[i + 1]);
            volume6 += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                       a[2] * (b[0] * c[1] - b[1] * c[0]);
        }
    }
    return volume6 / 6.0;
}

struct Bounds {
    std::array<double, 3> min{std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::max()};
    std::array<double, 3> max{std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::lowest()};
};

inline Bounds BoundsOf(const CKTA_GeoPolyhedron3D& body) {
    Bounds bounds;
    for (int i = 0; i < body.GetCountOfPoints(); ++i) {
        const auto p = Corner(body, i);
        for (int k = 0; k < 3; ++k) {
            bounds.min[k] = std::min(bounds.min[k], p[k]);
            bounds.max[k] = std::max(bounds.max[k], p[k]);
        }
    }
    return bounds;
}

} // namespace femplt::test
