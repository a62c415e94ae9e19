#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/Drawing.h"

#include <optional>
#include <vector>

namespace femplt::kta {

struct PlanPoint {
    double x, y;
};

// What a placement covers in plan: its macro's geometry under its matrix.
// Polylines of 3 or more points (and fillings) are closed rings and lines;
// shorter polylines and polyhedron edges are lines; a polyhedron without edges
// contributes its points.
class PlanShape {
public:
    static PlanShape Of(const CKTA_BIE_MacroPlacement& placement);
    // Of(placement).GetExtent() without building the shape: a placed mesh has millions of points.
    static std::optional<Extent> ExtentOf(const CKTA_BIE_MacroPlacement& placement);

    bool IsEmpty() const { return m_points.empty(); }
    std::optional<Extent> GetExtent() const;
    // 0 inside a ring, else the distance to the nearest line or point.
    double DistanceTo(double x, double y) const;

private:
    void AddGeometry(const CKTA_GeoObject& geometry, const CKTA_GeoMatrix_4x4& matrix);
    void AddRing(std::vector<PlanPoint> ring);

    std::vector<PlanPoint> m_points;
    std::vector<std::pair<PlanPoint, PlanPoint>> m_lines;
    std::vector<std::vector<PlanPoint>> m_rings;
};

// The crossing test along x; the last point closes to the first.
bool IsInsideRing(const std::vector<PlanPoint>& ring, double x, double y);
// True when (x, y) lies closer than tolerance to an edge of the closed ring
// (perpendicular distance, and along the edge's dominant axis within its
// extent widened by tolerance).
bool IsOnRingEdge(const std::vector<PlanPoint>& ring, double x, double y, double tolerance);
double DistanceToSegment(const PlanPoint& a, const PlanPoint& b, double x, double y);

} // namespace femplt::kta
