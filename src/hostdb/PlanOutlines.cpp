/*
 * Turns element geometry into the plan slide's 2D point lists. It drops heights and builds bands,
 * column sections and the constraint cross from simple parameters.
 */
#include "hostdb/PlanOutlines.h"

#include "hostdb/Polyhedra.h"
#include "labels/LabelPlacement.h"

#include <cmath>
#include <stdexcept>

namespace femplt {

CKTA_GeoPoint2DList PlanPoints(std::initializer_list<CStdPoint2D> points) {
    CKTA_GeoPoint2DList list;
    for (const CStdPoint2D& point : points) {
        list.push_back(CKTA_GeoPoint2D::CreateObj(point.x, point.y));
    }
    return list;
}

CKTA_GeoPoint2DList PlanPoints(const CStdPoint3DArray& points) {
    CKTA_GeoPoint2DList list;
    // Only x and y are kept, and z is dropped.
    for (const CStdPoint3D& point : points) {
        list.push_back(CKTA_GeoPoint2D::CreateObj(point.x, point.y));
    }
    return list;
}

CKTA_GeoPoint2DList ClosedPlanOutline(const CStdPoint3DArray& outline) {
    CKTA_GeoPoint2DList list = PlanPoints(CounterClockwise(outline));
    if (!list.empty()) {
        // The closing point is a new point copied from the first. An empty outline stays empty.
        list.push_back(CKTA_GeoPoint2D::CreateObj(list.front()->X(), list.front()->Y()));
    }
    return list;
}

CKTA_GeoPoint2DList BandOutline(const CStdPoint3D& start, const CStdPoint3D& end, double width,
                                bool throughAxis) {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double length = std::hypot(dx, dy);
    // This check keeps the normal below from dividing by zero.
    if (length == 0.0) {
        throw std::invalid_argument("The element's start and end point coincide in plan");
    }
    // (ox, oy) is half the width along the axis's left normal. Example: start (0,0), end (1000,0)
    // and width 200 give (0,100). The corners are then (0,100), (1000,100), (1000,-100), (0,-100).
    const double ox = width / 2.0 * -dy / length;
    const double oy = width / 2.0 * dx / length;
    const CStdPoint2D s{start.x, start.y};
    const CStdPoint2D e{end.x, end.y};
    const CStdPoint2D sLeft{s.x + ox, s.y + oy};
    const CStdPoint2D eLeft{e.x + ox, e.y + oy};
    const CStdPoint2D sRight{s.x - ox, s.y - oy};
    const CStdPoint2D eRight{e.x - ox, e.y - oy};
    if (throughAxis) {
        return PlanPoints({sLeft, eLeft, e, eRight, sRight, s, sLeft});
    }
    return PlanPoints({sLeft, eLeft, eRight, sRight, sLeft});
}

CKTA_GeoPoint2DList SectionRectangle(const CStdPoint3D& position, double b, double h,
                                     double angleDegrees) {
    const double angle = SinglePrecisionRadians(angleDegrees);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double p = b / 2.0;
    const double q = h / 2.0;
    // The corners are turned by the angle about the position. Example: b = 400, h = 200 at angle 0
    // give offsets (-200,-100), (-200,100), (200,100), (200,-100).
    const CStdPoint2D local[] = {{-p, -q}, {-p, q}, {p, q}, {p, -q}};
    CKTA_GeoPoint2DList corners;
    for (const CStdPoint2D& corner : local) {
        corners.push_back(CKTA_GeoPoint2D::CreateObj(position.x + corner.x * c - corner.y * s,
                                                     position.y + corner.x * s + corner.y * c));
    }
    return corners;
}

CKTA_GeoPoint2DList SectionCircle(const CStdPoint3D& position, double d) {
    const double c = std::cos(kSectionCircleStep);
    const double s = std::sin(kSectionCircleStep);
    double u = d / 2.0;
    double v = 0.0;
    CKTA_GeoPoint2DList points;
    for (int i = 0; i < kSectionCirclePointCount; ++i) {
        points.push_back(CKTA_GeoPoint2D::CreateObj(position.x + u, position.y + v));
        // The list starts d/2 in +x of the position, and each step turns (u, v) by
        // kSectionCircleStep. turnedU holds the new u so that v is still computed from the old u.
        const double turnedU = u * c + v * s;
        v = v * c - u * s;
        u = turnedU;
    }
    return points;
}

CKTA_GeoPoint2DList ConstraintCross(const CStdPoint3D& position) {
    const double x = position.x;
    const double y = position.y;
    const double a = kConstraintCrossArm;
    // One polyline passes through the centre twice, so both arms draw without a second polyline.
    return PlanPoints({{x - a, y}, {x + a, y}, {x, y}, {x, y - a}, {x, y + a}});
}

} // namespace femplt
