/*
 * Builds the load symbols, either as wireframe polyhedra or as plan polylines, scaling each load
 * value by kArrowLengthPerLoadUnit into an arrow length. MakeForceArrow and MakeMomentArrow
 * compute one arrow's points. AddForceArrow and AddMomentArrow put those points into a
 * PolyhedronBuilder, with edges from a shared base point. LoadDiagram chains force arrows into
 * line and area diagrams. The plan variants reuse the same arrow points but return 2D point lists.
 */
#include "hostdb/LoadSymbols.h"

#include "hostdb/Polyhedra.h"
#include "labels/LabelPlacement.h"
#include "labels/PointLoadSymbol.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace femplt {

namespace {

const CStdPoint3D kUp(0.0, 0.0, 1.0);
const CStdPoint3D kPlanX(1.0, 0.0, 0.0);
const CStdPoint3D kPlanY(0.0, 1.0, 0.0);

// The distance is in drawing units only for a unit-length direction, and every direction this file
// passes has unit length.
CStdPoint3D Moved(const CStdPoint3D& point, const CStdPoint3D& direction, double distance) {
    return {point.x + direction.x * distance, point.y + direction.y * distance,
            point.z + direction.z * distance};
}

// Example: length 200 gives min(60, 66.7) = 60, length -90 gives 30, and length 0 gives 0.
double HeadLength(double arrowLength) {
    return std::min(kArrowHeadLength, std::abs(arrowLength) / 3.0);
}

CStdPoint3D AtLevel(const CStdPoint3D& point, double z) {
    return {point.x, point.y, z};
}

// The load's own x axis in plan.
CStdPoint3D LoadAxisX(double angleDegrees) {
    const double angle = SinglePrecisionRadians(angleDegrees);
    return {std::cos(angle), std::sin(angle), 0.0};
}

// Zero counts as positive, so a zero moment still gets a direction.
double Sign(double value) {
    return value < 0.0 ? -1.0 : 1.0;
}

void AddForceArrow(PolyhedronBuilder& builder, int base, const ForceArrow& arrow) {
    const int tail = builder.AddPoint(arrow.tail);
    const int barb1 = builder.AddPoint(arrow.barb1);
    const int barb2 = builder.AddPoint(arrow.barb2);
    // All three edges start at the base, so the head's point lies at the base and the shaft runs
    // out to the tail.
    builder.AddEdge(base, tail);
    builder.AddEdge(base, barb1);
    builder.AddEdge(base, barb2);
}

void AddMomentArrow(PolyhedronBuilder& builder, int base, const MomentArrow& arrow) {
    const int tip = builder.AddPoint(arrow.tip);
    const int tipBarb1 = builder.AddPoint(arrow.tipBarb1);
    const int tipBarb2 = builder.AddPoint(arrow.tipBarb2);
    const int innerTip = builder.AddPoint(arrow.innerTip);
    const int innerBarb1 = builder.AddPoint(arrow.innerBarb1);
    const int innerBarb2 = builder.AddPoint(arrow.innerBarb2);
    // Only the outer tip joins the base. The inner head's barbs hang from innerTip, which already
    // lies on that shaft.
    builder.AddEdge(base, tip);
    builder.AddEdge(tip, tipBarb1);
    builder.AddEdge(tip, tipBarb2);
    builder.AddEdge(innerTip, innerBarb1);
    builder.AddEdge(innerTip, innerBarb2);
}

CKTA_GeoPoint2DList PlanPath(std::initializer_list<CStdPoint3D> points) {
    CKTA_GeoPoint2DList path;
    for (const CStdPoint3D& point : points) {
        path.push_back(CKTA_GeoPoint2D::CreateObj(point.x, point.y));
    }
    return path;
}

// The plan direction across a moment arrow: a quarter turn to its left.
CStdPoint3D LeftOf(const CStdPoint3D& direction) {
    return {-direction.y, direction.x, 0.0};
}

// Each force arrow of a load diagram gets four points (base first) and the
// diagram's outline joins the tails.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> LoadDiagram(const std::vector<CStdPoint3D>& bases,
                                                const std::vector<double>& values,
                                                const CStdPoint3D& side, bool closed) {
    PolyhedronBuilder builder;
    std::vector<int> tails;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        const int base = builder.AddPoint(bases[i]);
        AddForceArrow(builder, base,
                      MakeForceArrow(bases[i], kUp, side, values[i] * kArrowLengthPerLoadUnit));
        // The tail is the next point AddForceArrow adds after the base, so base + 1 is taken as
        // its index.
        tails.push_back(base + 1);
    }
    for (std::size_t i = 1; i < tails.size(); ++i) {
        builder.AddEdge(tails[i - 1], tails[i]);
    }
    // With two tails, the chain edge already joins them, so a closing edge is added only from
    // three tails on.
    if (closed && tails.size() > 2) {
        builder.AddEdge(tails.back(), tails.front());
    }
    return builder.Finish();
}

} // namespace

ForceArrow MakeForceArrow(const CStdPoint3D& base, const CStdPoint3D& axis, const CStdPoint3D& side,
                          double length) {
    const double head = HeadLength(length);
    // Sign(length) puts the head's back on the tail's side. Example: length 200 puts the tail 200
    // along the axis and the barbs 60 along it and 30 to either side. Length -90 puts the tail 90
    // back and the barbs 30 back.
    const CStdPoint3D headBack = Moved(base, axis, Sign(length) * head);
    return {base, Moved(base, axis, length), Moved(headBack, side, head / 2.0),
            Moved(headBack, side, -head / 2.0)};
}

MomentArrow MakeMomentArrow(const CStdPoint3D& base, const CStdPoint3D& direction,
                            const CStdPoint3D& side, double length) {
    const double head = HeadLength(length);
    const CStdPoint3D tip = Moved(base, direction, length);
    // Example for length 100: the head is 33.3, the tip is 100 out, and innerTip is 16.7 behind
    // it. The outer barbs sit 33.3 and the inner barbs 50 behind the tip, each 16.7 to either
    // side.
    const CStdPoint3D innerTip = Moved(tip, direction, -head / 2.0);
    const CStdPoint3D tipBack = Moved(tip, direction, -head);
    const CStdPoint3D innerBack = Moved(innerTip, direction, -head);
    return {tip,      Moved(tipBack, side, head / 2.0),   Moved(tipBack, side, -head / 2.0),
            innerTip, Moved(innerBack, side, head / 2.0), Moved(innerBack, side, -head / 2.0)};
}

CStdPoint3D MomentXDirection(double mx, double angleDegrees) {
    // At angle 0, mx = -5 gives (0, -1, 0) and mx = 0 gives (0, 1, 0). For MomentYDirection, my =
    // 3 gives (-1, 0, 0).
    const CStdPoint3D axisY = LeftOf(LoadAxisX(angleDegrees));
    return Moved(CStdPoint3D(), axisY, Sign(mx));
}

CStdPoint3D MomentYDirection(double my, double angleDegrees) {
    return Moved(CStdPoint3D(), LoadAxisX(angleDegrees), -Sign(my));
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> PointLoadSymbol(const CStdPoint3D& position, double z,
                                                    double fz, double mx, double my,
                                                    double angleDegrees) {
    const CStdPoint3D base = AtLevel(position, z);
    const CStdPoint3D axisX = LoadAxisX(angleDegrees);
    PolyhedronBuilder builder;
    const int basePoint = builder.AddPoint(base);
    AddForceArrow(builder, basePoint,
                  MakeForceArrow(base, kUp, axisX, fz * kArrowLengthPerLoadUnit));
    const CStdPoint3D xDirection = MomentXDirection(mx, angleDegrees);
    // A zero moment is not skipped here, unlike in PointLoadPlanArrows. Its arrow has zero length,
    // and all its points lie at the base.
    AddMomentArrow(builder, basePoint,
                   MakeMomentArrow(base, xDirection, LeftOf(xDirection),
                                   std::abs(mx) * kArrowLengthPerLoadUnit));
    const CStdPoint3D yDirection = MomentYDirection(my, angleDegrees);
    AddMomentArrow(builder, basePoint,
                   MakeMomentArrow(base, yDirection, LeftOf(yDirection),
                                   std::abs(my) * kArrowLengthPerLoadUnit));
    return builder.Finish();
}

std::vector<CKTA_GeoPoint2DList> PointLoadPlanArrows(const CStdPoint3D& position, double mx,
                                                     double my, double angleDegrees) {
    std::vector<CKTA_GeoPoint2DList> arrows;
    const std::pair<double, CStdPoint3D> moments[] = {{mx, MomentXDirection(mx, angleDegrees)},
                                                      {my, MomentYDirection(my, angleDegrees)}};
    for (const auto& [value, direction] : moments) {
        // The result holds zero, one or two polylines, with Mx's before My's.
        if (value == 0.0) {
            continue;
        }
        const MomentArrow a = MakeMomentArrow(position, direction, LeftOf(direction),
                                              std::abs(value) * kArrowLengthPerLoadUnit);
        // The path goes through the tip again after each barb, so the shaft and both heads form
        // one polyline.
        arrows.push_back(PlanPath({position, a.tip, a.tipBarb1, a.tip, a.tipBarb2, a.tip,
                                   a.innerTip, a.innerBarb1, a.innerTip, a.innerBarb2}));
    }
    return arrows;
}

CKTA_GeoPoint2DList PointLoadPlanCross(const CStdPoint3D& position, double angleDegrees) {
    const auto tips = PointLoadSymbolPoints(position, angleDegrees);
    const auto tip = [&](std::size_t arm) { return CStdPoint3D(tips[arm].x, tips[arm].y); };
    return PlanPath({tip(1), tip(3), position, tip(2), tip(0)});
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> LineLoadSymbol(const CStdPoint3D& start, const CStdPoint3D& end,
                                                   double z, double startValue, double endValue) {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double length = std::hypot(dx, dy);
    // When start and end coincide in plan, kPlanX gives the barbs a spread direction, and all
    // bases lie on one point.
    const CStdPoint3D along = length > 0.0 ? CStdPoint3D(dx / length, dy / length, 0.0) : kPlanX;
    std::vector<CStdPoint3D> bases;
    std::vector<double> values;
    for (int i = 0; i < kLineLoadArrowCount; ++i) {
        // f runs 0, 0.25, 0.5, 0.75, 1. Values 10 to 30 give 10, 15, 20, 25, 30, drawn 200 to 600
        // long.
        const double f = static_cast<double>(i) / (kLineLoadArrowCount - 1);
        bases.emplace_back(start.x + f * dx, start.y + f * dy, z);
        values.push_back(startValue + f * (endValue - startValue));
    }
    return LoadDiagram(bases, values, along, false);
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> AreaLoadSymbol(const CStdPoint3DArray& outline,
                                                   const std::vector<double>& values, double z) {
    std::vector<CStdPoint3D> bases;
    for (const CStdPoint3D& point : outline) {
        bases.push_back(AtLevel(point, z));
    }
    // Missing values become 0 and surplus ones are dropped, so each base has exactly one value.
    std::vector<double> pointValues(values);
    pointValues.resize(bases.size(), 0.0);
    return LoadDiagram(bases, pointValues, kPlanX, true);
}

std::vector<CKTA_GeoPoint2DList> AreaLoadPlanArrows(const CStdPoint3DArray& outline,
                                                    const std::vector<double>& values) {
    std::vector<CKTA_GeoPoint2DList> arrows;
    for (int i = 0; i < outline.GetSize(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const double value = index < values.size() ? values[index] : 0.0;
        const CStdPoint3D point = AtLevel(outline[i], 0.0);
        // In plan the arrows run along +y with their barbs spread along x, and a missing value
        // gives an arrow collapsed onto its point.
        const ForceArrow a = MakeForceArrow(point, kPlanY, kPlanX, value * kArrowLengthPerLoadUnit);
        arrows.push_back(PlanPath({a.tail, a.base, a.barb1, a.base, a.barb2}));
    }
    return arrows;
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> TemperatureSymbol(const CStdPoint3DArray& outline, double z,
                                                      double thickness, double top, double bottom) {
    const std::optional<CStdPoint2D> centre = VertexMean(outline);
    // Without a vertex mean, the symbol sits at the plan origin.
    const CStdPoint3D at = centre ? CStdPoint3D(centre->x, centre->y, z) : CStdPoint3D(0, 0, z);
    const CStdPoint3D topPoint = Moved(at, kUp, thickness / 2.0);
    const CStdPoint3D footPoint = Moved(at, kUp, -thickness / 2.0);
    PolyhedronBuilder builder;
    const int t = builder.AddPoint(topPoint);
    const int f = builder.AddPoint(footPoint);
    // Example: thickness 200, top 10, bottom -5 put the top 100 above z and the foot 100 below.
    // The top bar ends 200 in +x and the foot bar ends 100 in -x.
    const int footBar =
        builder.AddPoint(Moved(footPoint, kPlanX, bottom * kTemperatureLengthPerDegree));
    const int topBar = builder.AddPoint(Moved(topPoint, kPlanX, top * kTemperatureLengthPerDegree));
    builder.AddEdge(t, f);
    builder.AddEdge(f, footBar);
    builder.AddEdge(footBar, topBar);
    builder.AddEdge(topBar, t);
    return builder.Finish();
}

} // namespace femplt
