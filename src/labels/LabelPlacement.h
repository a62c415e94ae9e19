#pragma once

#include "platform/stdgeo/CStdPoint2D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <optional>

// Where labels stand, in drawing units (mm).
namespace femplt {

// Degrees to radians with the result rounded to a 32-bit float, as the host's
// angle arithmetic has it; the rounding noise shows in label positions.
double SinglePrecisionRadians(double degrees);

// Arithmetic mean of the outline's points (not the area centroid); none for
// an outline without points.
std::optional<CStdPoint2D> VertexMean(const CStdPoint3DArray& outline);

// Up and right of the column by the larger of its section sizes.
CStdPoint2D ColumnLabelPoint(const CStdPoint3D& position, double b, double h);

// How a label reads along a line from start to end. Lines that run to the left
// (or straight down) are read backwards so that the text reads left to right:
// the angle lies in (-90 deg, 90 deg].
struct LineReading {
    double angle = 0.0; // radians
    bool reversed = false;
    CStdPoint2D normal; // unit vector 90 deg to the left of the reading direction
};
LineReading ReadLine(const CStdPoint3D& start, const CStdPoint3D& end);

// `from` moved by distance along the reading's normal.
CStdPoint2D AlongNormal(const CStdPoint2D& from, const LineReading& reading, double distance);
CStdPoint2D Midpoint(const CStdPoint3D& start, const CStdPoint3D& end);
inline CStdPoint2D InPlan(const CStdPoint3D& point) {
    return {point.x, point.y};
}

// A label beside a direction (degrees): moved 80 mm to the left of it, snapped
// to the nearer plan axis, with the host's start point to match.
struct BesideDirection {
    CStdPoint2D point;
    int startPointDef = 0;
};
BesideDirection PlaceBesideDirection(const CStdPoint2D& anchor, double directionDegrees);

} // namespace femplt
