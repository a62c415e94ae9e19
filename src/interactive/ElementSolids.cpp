/*
 * Turns element sizes and plan points into polyhedra for the 3D views. FrameOf derives, from two
 * points, the unit axis direction, the plan vector and a half-thickness offset along the left
 * normal; AxisBox, BeamPrism and WallSolid build on it. OutlinePrism, AxisBox and ColumnBox make a
 * plan ring and raise it with UprightPrism between two levels. BeamPrism and WallSolid instead
 * build a vertical section at the start point and extrude it along the plan axis with
 * Tarsel_FemPlatte_KTA_CreatePolyhedron2. Zero plan length, zero height, thickness or section area
 * give an empty handle before any division.
 */
#include "interactive/ElementSolids.h"

#include "elements/Stuetze.h"
#include "elements/Unterzug.h"
#include "hostdb/ExtrudedBody.h"
#include "hostdb/PlanOutlines.h"
#include "hostdb/Polyhedra.h"
#include "interactive/SolidPrism.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace femplt {

namespace {

// The unit vector along the plan axis and half the thickness along its left
// normal; none when the axis has no plan length.
struct AxisFrame {
    // Example for the fields: from (0,0) to (4,3) with thickness 0.3, the length is 5 and u is
    // (0.8, 0.6).
    double ux, uy; // along the axis
    // For the same example, o = (-0.15*0.6, 0.15*0.8) = (-0.09, 0.12), half the thickness across
    // the axis to its left.
    double ox, oy; // half the thickness across it
    // The unscaled plan vector (4, 3) here; the extruding builders use it as the extrusion vector.
    double dx, dy; // the axis itself
};

std::optional<AxisFrame> FrameOf(const CStdPoint3D& from, const CStdPoint3D& to, double thickness) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The negated comparison also rejects a NaN length and isfinite rejects an infinite one, so
    // the divisions by length below never divide by zero.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return std::nullopt;
    }
    const double half = thickness / 2.0;
    return AxisFrame{dx / length, dy / length, -half * dy / length, half * dx / length, dx, dy};
}

CStdPoint3DArray RingOf(std::initializer_list<CStdPoint3D> points) {
    CStdPoint3DArray ring;
    for (const CStdPoint3D& p : points) {
        ring.Add(p);
    }
    return ring;
}

bool IsCircular(int shape) {
    return shape == Tarsel_FemPlatte_KTA_Stuetze::kCircle ||
           shape == Tarsel_FemPlatte_KTA_Stuetze::kHollowCircle;
}

} // namespace

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> OutlinePrism(const CStdPoint3DArray& outline,
                                                 double thickness) {
    if (outline.GetSize() < 3) {
        return {};
    }
    // Only the first point's level sets the prism; example: z0 3.0 and thickness 0.2 give bottom
    // 2.9 and top 3.1, whatever levels the other points carry.
    const double z0 = outline[0].z;
    return UprightPrism(CounterClockwise(outline), z0 - thickness / 2.0, z0 + thickness / 2.0);
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> AxisBox(const CStdPoint3D& p1, const CStdPoint3D& p2,
                                            double thickness) {
    const std::optional<AxisFrame> frame = FrameOf(p1, p2, thickness);
    if (!frame) {
        return {};
    }
    const double ox = frame->ox;
    const double oy = frame->oy;
    const CStdPoint3DArray ring = RingOf({{p1.x + ox, p1.y + oy},
                                          {p2.x + ox, p2.y + oy},
                                          {p2.x - ox, p2.y - oy},
                                          {p1.x - ox, p1.y - oy}});
    // min and max let p2 lie below p1 and still give a positive height.
    return UprightPrism(ring, std::min(p1.z, p2.z), std::max(p1.z, p2.z));
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> ColumnBox(const Tarsel_FemPlatte_KTA_Stuetze& column, double zA,
                                              double zB) {
    const bool circular = IsCircular(column.Shape);
    // Circular shapes use H both ways and ignore Angle, so a round column shows as the
    // axis-parallel square of its diameter.
    const double b = circular ? column.H : column.B;
    const double angle = circular ? 0.0 : column.Angle;
    CStdPoint3DArray ring;
    for (const auto& corner : SectionRectangle(column.Position, b, column.H, angle)) {
        ring.Add(CStdPoint3D(corner->X(), corner->Y()));
    }
    return UprightPrism(ring, zA, zB);
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> BeamPrism(const Tarsel_FemPlatte_KTA_Unterzug& beam,
                                              const CStdPoint3D& start, const CStdPoint3D& end,
                                              double topLevel) {
    // Thickness 1.0 only satisfies FrameOf; the beam uses the frame's direction and plan vector,
    // not its offset. A zero, negative or NaN H returns empty.
    const std::optional<AxisFrame> frame = FrameOf(start, end, 1.0);
    if (!frame || !(beam.H > 0.0)) {
        return {};
    }
    const double h = beam.H;
    // Clamped so the flange levels k and m stay inside the section; example: H 0.6 with
    // FlangeThickness 0.8 gives flange 0.6, so k equals f.
    const double flange = std::clamp(beam.FlangeThickness, 0.0, h);
    const double web = beam.B / 2.0;
    const double wide = beam.Bm / 2.0;
    // (across the axis, level), round the section; the flange on top unless
    // the beam's kind puts it at the bottom.
    const double t = topLevel;
    const double k = topLevel - flange;     // under a top flange
    const double m = topLevel - h + flange; // over a bottom flange
    const double f = topLevel - h;
    const bool flangeAtBottom = beam.BeamKind == 1;
    // Example, flange on top: t 0, H 0.5, flange 0.15, B 0.3, Bm 1.0 give (-0.5,0), (0.5,0),
    // (0.5,-0.15), (0.15,-0.15), (0.15,-0.5), (-0.15,-0.5), (-0.15,-0.15), (-0.5,-0.15), a T
    // hanging from the top.
    const std::pair<double, double> corners[8] = {
        flangeAtBottom ? std::pair{-web, t} : std::pair{-wide, t},
        flangeAtBottom ? std::pair{web, t} : std::pair{wide, t},
        flangeAtBottom ? std::pair{web, m} : std::pair{wide, k},
        flangeAtBottom ? std::pair{wide, m} : std::pair{web, k},
        flangeAtBottom ? std::pair{wide, f} : std::pair{web, f},
        flangeAtBottom ? std::pair{-wide, f} : std::pair{-web, f},
        flangeAtBottom ? std::pair{-wide, m} : std::pair{-web, k},
        flangeAtBottom ? std::pair{-web, m} : std::pair{-wide, k},
    };
    // The left normal of the axis, unit length.
    const double nx = -frame->uy;
    const double ny = frame->ux;
    CStdPoint3DArray section;
    // Twice the signed area of the section in (across, level) coordinates by the shoelace sum; it
    // is zero when, for example, B and Bm are both 0.
    double area2 = 0.0;
    for (int i = 0; i < 8; ++i) {
        const auto [s, z] = corners[i];
        const auto [s2, z2] = corners[(i + 1) % 8];
        area2 += s * z2 - s2 * z;
        // Each corner sits in the vertical plane through start, across the axis: s along the left
        // normal in plan, z as an absolute level.
        section.Add(CStdPoint3D(start.x + s * nx, start.y + s * ny, z));
    }
    if (!(std::abs(area2) > 0.0)) {
        return {};
    }
    // Extruded by the plan vector (dx, dy), so the section at start reaches end; the beam gets a
    // fresh matrix object.
    return Tarsel_FemPlatte_KTA_CreatePolyhedron2(section, frame->dx, frame->dy,
                                                  CKTA_GeoMatrix_4x4::CreateObj());
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> WallSolid(const CStdPoint3D& p0, const CStdPoint3D& p2,
                                              double thickness, const CKTA_GeoMatrix_4x4& matrix) {
    const std::optional<AxisFrame> frame = FrameOf(p0, p2, thickness);
    // Besides a missing frame, zero or NaN thickness and exactly equal levels at P0 and P2 give no
    // volume and return empty.
    if (!frame || !(std::abs(thickness) > 0.0) || p0.z == p2.z) {
        return {};
    }
    const double ox = frame->ox;
    const double oy = frame->oy;
    const CStdPoint3DArray section = RingOf({{p0.x + ox, p0.y + oy, p0.z},
                                             {p0.x - ox, p0.y - oy, p0.z},
                                             {p0.x - ox, p0.y - oy, p2.z},
                                             {p0.x + ox, p0.y + oy, p2.z}});
    // The polyhedron gets its own matrix object holding the caller's values.
    auto placed = CKTA_GeoMatrix_4x4::CreateObj();
    *placed = matrix;
    return Tarsel_FemPlatte_KTA_CreatePolyhedron2(section, frame->dx, frame->dy, placed);
}

} // namespace femplt
