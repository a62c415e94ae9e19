#pragma once

#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <vector>

// The load symbols: arrows whose length shows the load value. The geometry is
// drawn and explained in docs/drawing.md.
namespace femplt {

// Arrow length per unit of the load value: 20 mm per kN, kN/m, kN/m2 or kNm,
// so that 10 kN/m draws a 200 mm arrow.
inline constexpr double kArrowLengthPerLoadUnit = 20.0;
// Length of a temperature bar per degree.
inline constexpr double kTemperatureLengthPerDegree = 20.0;
// Arrow heads are this long, but never longer than a third of their arrow.
inline constexpr double kArrowHeadLength = 60.0;
// Arrows along a line load: at its start, its end and evenly between.
inline constexpr int kLineLoadArrowCount = 5;

// A force arrow drawn against `axis` onto its base point: the head sits at the
// base, the tail `length` along the axis (a negative length puts the tail on
// the other side, so the arrow pushes the other way). The two barbs spread
// along `side`. A zero length gives an arrow whose points all lie at the base.
struct ForceArrow {
    CStdPoint3D base, tail, barb1, barb2;
};
ForceArrow MakeForceArrow(const CStdPoint3D& base, const CStdPoint3D& axis, const CStdPoint3D& side,
                          double length);

// A moment as a double-headed arrow from its base along `direction`, `length`
// long, both heads at the far end; the barbs spread along `side`.
struct MomentArrow {
    CStdPoint3D tip, tipBarb1, tipBarb2, innerTip, innerBarb1, innerBarb2;
};
MomentArrow MakeMomentArrow(const CStdPoint3D& base, const CStdPoint3D& direction,
                            const CStdPoint3D& side, double length);

// The plan directions of a point load's moment arrows: Mx along the load's
// y axis (turned by its angle), +y for a positive Mx; My along its x axis, -x
// for a positive My. So the arrows leave free the arm of the plan cross that
// the load's labels take.
CStdPoint3D MomentXDirection(double mx, double angleDegrees);
CStdPoint3D MomentYDirection(double my, double angleDegrees);

// Point load: point 1 is the load point (position at level z); then the Fz
// arrow (tail, barbs) and the Mx and My arrows (6 points each).
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> PointLoadSymbol(const CStdPoint3D& position, double z,
                                                    double fz, double mx, double my,
                                                    double angleDegrees);
std::vector<CKTA_GeoPoint2DList> PointLoadPlanArrows(const CStdPoint3D& position, double mx,
                                                     double my, double angleDegrees);
// The plan cross of the point load's symbol: arm tips 1, 3, the load point,
// arm tips 2, 0.
CKTA_GeoPoint2DList PointLoadPlanCross(const CStdPoint3D& position, double angleDegrees);

// Line load: kLineLoadArrowCount arrows from start to end with the values
// interpolated from startValue to endValue, their tails joined.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> LineLoadSymbol(const CStdPoint3D& start, const CStdPoint3D& end,
                                                   double z, double startValue, double endValue);

// Area load: one arrow per outline point with that point's value, the tails
// joined into a ring.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> AreaLoadSymbol(const CStdPoint3DArray& outline,
                                                   const std::vector<double>& values, double z);
// The same arrows folded into the plan: each tail lies in +y of its point
// (-y for a negative value). Polylines tail, point, barb, point, barb.
std::vector<CKTA_GeoPoint2DList> AreaLoadPlanArrows(const CStdPoint3DArray& outline,
                                                    const std::vector<double>& values);

// Temperature load: at the outline's vertex mean, the slab's depth as a
// vertical line from z - t/2 to z + t/2 and the two temperatures as bars in
// +x at its top (top) and foot (bottom), their ends joined: the profile of the
// temperature through the slab. Four points, four edges.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> TemperatureSymbol(const CStdPoint3DArray& outline, double z,
                                                      double thickness, double top, double bottom);

} // namespace femplt
