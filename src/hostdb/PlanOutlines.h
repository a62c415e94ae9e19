#pragma once

#include "platform/kta/CKTA_GeoPolyline2D.h"
#include "platform/stdgeo/CStdPoint2D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <initializer_list>

// The plan symbols of the element macros, as the plan slide's point lists.
namespace femplt {

// Half the length of each arm of a constraint point's cross.
inline constexpr double kConstraintCrossArm = 100.0;
// A column's circular section: 37 points, the last one back at the first.
inline constexpr int kSectionCirclePointCount = 37;
inline constexpr double kSectionCircleStep = 0.1745327777777778; // rad, clockwise

CKTA_GeoPoint2DList PlanPoints(std::initializer_list<CStdPoint2D> points);
// The plan coordinates of the points, in order.
CKTA_GeoPoint2DList PlanPoints(const CStdPoint3DArray& points);

// The outline counter-clockwise with its first point repeated at the end.
CKTA_GeoPoint2DList ClosedPlanOutline(const CStdPoint3DArray& outline);

// The band of the given width around the axis start -> end. With the axis
// the list also runs through End and Start (wall, downstand beam):
// S+o, E+o, E, E-o, S-o, S, S+o; without it S+o, E+o, E-o, S-o, S+o
// (parapet). o is half the width along the axis's left normal. Throws
// std::invalid_argument when start and end coincide in plan.
CKTA_GeoPoint2DList BandOutline(const CStdPoint3D& start, const CStdPoint3D& end, double width,
                                bool throughAxis);

// A column's rectangular section b x h about its position, turned by the
// angle (degrees): four corners, not closed.
CKTA_GeoPoint2DList SectionRectangle(const CStdPoint3D& position, double b, double h,
                                     double angleDegrees);
// A column's circular section of diameter d about its position.
CKTA_GeoPoint2DList SectionCircle(const CStdPoint3D& position, double d);

// The constraint point's cross as one polyline: left, right, centre, down, up.
CKTA_GeoPoint2DList ConstraintCross(const CStdPoint3D& position);

} // namespace femplt
