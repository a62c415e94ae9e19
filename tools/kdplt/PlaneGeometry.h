#pragma once

#include <cmath>
#include <optional>
#include <vector>

// Plane geometry in the solver's length unit (cm).
namespace femplt::kdplt {

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const PlanePoint&) const = default;
};

inline PlanePoint operator+(PlanePoint a, PlanePoint b) {
    return {a.x + b.x, a.y + b.y};
}
inline PlanePoint operator-(PlanePoint a, PlanePoint b) {
    return {a.x - b.x, a.y - b.y};
}
inline PlanePoint operator*(double s, PlanePoint a) {
    return {s * a.x, s * a.y};
}
inline double Dot(PlanePoint a, PlanePoint b) {
    return a.x * b.x + a.y * b.y;
}
inline double Cross(PlanePoint a, PlanePoint b) {
    return a.x * b.y - a.y * b.x;
}
inline double Length(PlanePoint a) {
    return std::hypot(a.x, a.y);
}
inline double Distance(PlanePoint a, PlanePoint b) {
    return Length(b - a);
}

// Points closer than this are one point, and a point this close to a line lies on it.
// It matches the 0.1 mm within which the drawing side already merges outline points.
inline constexpr double kCoincidence = 0.01;

using PlanePolygon = std::vector<PlanePoint>; // closed implicitly: last point connects to first

// Twice the signed area; positive for counter-clockwise.
double DoubleSignedArea(const PlanePolygon& polygon);

// Crossing-number test; a point on an edge may come out either way.
bool IsInside(const PlanePolygon& polygon, PlanePoint point);

// Distance from `point` to the segment a-b, and the parameter of its projection (0 at a, 1 at b).
double DistanceToSegment(PlanePoint a, PlanePoint b, PlanePoint point, double* parameter = nullptr);

// The crossing point of the segments a-b and c-d when they are not parallel and meet within
// both (ends included, with a small tolerance); nothing for parallel segments.
std::optional<PlanePoint> SegmentCrossing(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d);

// Inner angles in degrees (0 to 360) at the corners of a counter-clockwise element; a
// reflex corner shows as more than 180.
std::vector<double> CornerAngles(const std::vector<PlanePoint>& corners);

} // namespace femplt::kdplt
