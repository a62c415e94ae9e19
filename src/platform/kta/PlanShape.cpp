/*
 * Builds the plan outline of a macro placement and answers extent and distance questions about it.
 * Of goes through the objects of each macro slide and passes each object's geometry to AddGeometry
 * with the placement's matrix. AddGeometry maps polyhedron and polyline points into plan, drops z,
 * and fills three lists: every point for the extent, point pairs as lines for distances, and
 * closed rings for inside tests. ExtentOf reads the same points but keeps only a running box. The
 * free functions at the end work on plain rings and segments.
 */
#include "platform/kta/PlanShape.h"

#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/CKTA_Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace femplt::kta {

// A placement with no macro returns an empty shape, so IsEmpty is true and GetExtent yields
// nothing.
PlanShape PlanShape::Of(const CKTA_BIE_MacroPlacement& placement) {
    PlanShape shape;
    auto macro = placement.GetMacro();
    if (macro.IsNull()) {
        return shape;
    }
    // One matrix serves every slide and object, so all geometry ends up in the placement's
    // coordinates.
    const CKTA_GeoMatrix_4x4& matrix = *placement.Style()->Matrix();
    for (const auto& slide : macro->GetMacroSlides()) {
        for (const auto& object : slide->GetObjects()) {
            if (auto geometry = object->GetGeometry()) {
                shape.AddGeometry(*geometry, matrix);
            }
        }
    }
    return shape;
}

// This yields nullopt both when there is no macro and when no polyhedron or polyline contributes a
// point.
std::optional<Extent> PlanShape::ExtentOf(const CKTA_BIE_MacroPlacement& placement) {
    auto macro = placement.GetMacro();
    if (macro.IsNull()) {
        return std::nullopt;
    }
    const CKTA_GeoMatrix_4x4& matrix = *placement.Style()->Matrix();
    std::optional<Extent> extent;
    // The first transformed point sets the box to zero size at itself, and each later point can
    // only widen it.
    auto add = [&](double x, double y, double z) {
        matrix.TransformPoint(x, y, z);
        if (!extent) {
            extent = Extent{x, x, y, y};
            return;
        }
        extent->minX = std::min(extent->minX, x);
        extent->maxX = std::max(extent->maxX, x);
        extent->minY = std::min(extent->minY, y);
        extent->maxY = std::max(extent->maxY, y);
    };
    for (const auto& slide : macro->GetMacroSlides()) {
        for (const auto& object : slide->GetObjects()) {
            const auto geometry = object->GetGeometry();
            if (auto* polyhedron = dynamic_cast<const CKTA_GeoPolyhedron3D*>(geometry.Get())) {
                const std::vector<double>& xyz = polyhedron->Points();
                // Points are flat x, y, z triples, and one or two values left over at the end are
                // ignored, since at + 2 must stay below the size.
                for (std::size_t at = 0; at + 2 < xyz.size(); at += 3) {
                    add(xyz[at], xyz[at + 1], xyz[at + 2]);
                }
            } else if (auto* polyline = dynamic_cast<const CKTA_GeoPolyline2D*>(geometry.Get())) {
                for (const auto& point : polyline->Points()) {
                    add(point.X(), point.Y(), 0.0);
                }
            }
        }
    }
    return extent;
}

// TransformPoint changes its arguments in place, so planOf keeps the mapped x and y and drops the
// mapped z.
void PlanShape::AddGeometry(const CKTA_GeoObject& geometry, const CKTA_GeoMatrix_4x4& matrix) {
    auto planOf = [&matrix](double x, double y, double z) {
        matrix.TransformPoint(x, y, z);
        return PlanPoint{x, y};
    };
    if (auto* polyhedron = dynamic_cast<const CKTA_GeoPolyhedron3D*>(&geometry)) {
        const std::vector<double>& xyz = polyhedron->Points();
        std::vector<PlanPoint> points;
        for (std::size_t at = 0; at + 2 < xyz.size(); at += 3) {
            points.push_back(planOf(xyz[at], xyz[at + 1], xyz[at + 2]));
        }
        // Every point goes into m_points, even one no line uses, so GetExtent covers all of them.
        m_points.insert(m_points.end(), points.begin(), points.end());
        const int count = static_cast<int>(points.size());
        // Edge ends are 1-based point numbers, and a pair with either end outside 1 to count is
        // skipped rather than failing.
        for (const auto& [a, b] : polyhedron->GetEdges()) {
            if (a >= 1 && a <= count && b >= 1 && b <= count) {
                m_lines.emplace_back(points[static_cast<std::size_t>(a - 1)],
                                     points[static_cast<std::size_t>(b - 1)]);
            }
        }
        // With no edges, each point becomes a zero-length line, so DistanceTo still measures the
        // distance to the bare points.
        if (polyhedron->GetEdges().empty()) {
            for (const auto& point : points) {
                m_lines.emplace_back(point, point);
            }
        }
    } else if (auto* polyline = dynamic_cast<const CKTA_GeoPolyline2D*>(&geometry)) {
        std::vector<PlanPoint> points;
        for (const auto& point : polyline->Points()) {
            points.push_back(planOf(point.X(), point.Y(), 0.0));
        }
        m_points.insert(m_points.end(), points.begin(), points.end());
        // A single point becomes a zero-length line. Two points give one line and no ring.
        if (points.size() == 1) {
            m_lines.emplace_back(points[0], points[0]);
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            m_lines.emplace_back(points[i - 1], points[i]);
        }
        // Three or more points also form a closed ring. AddRing adds the closing line from last to
        // first, so a triangle gives three lines.
        if (points.size() >= 3) {
            AddRing(std::move(points));
        }
    }
}

// The ring must not be empty, because back and front are read. AddGeometry only passes rings of
// three or more points.
void PlanShape::AddRing(std::vector<PlanPoint> ring) {
    m_lines.emplace_back(ring.back(), ring.front());
    m_rings.push_back(std::move(ring));
}

std::optional<Extent> PlanShape::GetExtent() const {
    if (m_points.empty()) {
        return std::nullopt;
    }
    // The box starts at the first point, so the loop does not depend on a starting value of
    // infinity.
    Extent extent{m_points[0].x, m_points[0].x, m_points[0].y, m_points[0].y};
    for (const auto& point : m_points) {
        extent.minX = std::min(extent.minX, point.x);
        extent.maxX = std::max(extent.maxX, point.x);
        extent.minY = std::min(extent.minY, point.y);
        extent.maxY = std::max(extent.maxY, point.y);
    }
    return extent;
}

// An empty shape has no rings or lines and returns infinity. A point inside any ring returns 0
// before any line is checked.
double PlanShape::DistanceTo(double x, double y) const {
    for (const auto& ring : m_rings) {
        if (IsInsideRing(ring, x, y)) {
            return 0.0;
        }
    }
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& [a, b] : m_lines) {
        nearest = std::min(nearest, DistanceToSegment(a, b, x, y));
    }
    return nearest;
}

bool IsInsideRing(const std::vector<PlanPoint>& ring, double x, double y) {
    bool inside = false;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PlanPoint& a = ring[i];
        const PlanPoint& b = ring[(i + 1) % n];
        // The half-open test counts a vertex shared by two edges only once. A horizontal edge
        // never passes it, so the division on the next line never divides by zero.
        if ((a.y < y && y <= b.y) || (b.y < y && y <= a.y)) {
            const double crossing = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
            // Only crossings to the left of the point flip the state. For the square
            // (0,0),(2,0),(2,2),(0,2) and the point (1,1), only the edge from (0,2) to (0,0)
            // crosses at x = 0, so one flip leaves it inside.
            if (x > crossing) {
                inside = !inside;
            }
        }
    }
    return inside;
}

bool IsOnRingEdge(const std::vector<PlanPoint>& ring, double x, double y, double tolerance) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PlanPoint& a = ring[i];
        const PlanPoint& b = ring[(i + 1) % n];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Zero-length edges have no direction and are skipped.
        if (length == 0.0) {
            continue;
        }
        // The cross product divided by the edge length is the perpendicular distance from the
        // point to the edge's infinite line.
        if (std::abs((y - a.y) * dx - (x - a.x) * dy) / length >= tolerance) {
            continue;
        }
        // The range check uses the larger axis, so a nearly vertical edge is checked along y,
        // where its span is not close to zero.
        const bool alongX = std::abs(dx) > std::abs(dy);
        const double p = alongX ? x : y;
        const double lo = alongX ? std::min(a.x, b.x) : std::min(a.y, b.y);
        const double hi = alongX ? std::max(a.x, b.x) : std::max(a.y, b.y);
        if (p >= lo - tolerance && p <= hi + tolerance) {
            return true;
        }
    }
    return false;
}

double DistanceToSegment(const PlanPoint& a, const PlanPoint& b, double x, double y) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0) {
        // t is the projection onto the segment, clamped to it. For a=(0,0), b=(4,0) and point
        // (6,0), t = 24/16 = 1.5, clamped to 1, so the foot is (4,0) and the distance is 2. A
        // zero-length segment keeps t = 0 and measures to a.
        t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

} // namespace femplt::kta
