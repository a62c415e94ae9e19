#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace femplt {

// How an element kind takes its points from a scene, and under which keys.
enum class GeometryForm {
    Outline,   // "Polygon": a closed outline of 3 or more points
    Position,  // "Position": one point
    Segment,   // "Start" and "End": one straight line
    Polyline,  // "Points": 2 or more points, one placement per segment
    PointList, // "Points": 1 or more points, one placement per point
};

// The keys of the form, in the order the documentation lists them.
std::vector<const char*> GeometryKeys(GeometryForm form);

// Plan points in mm. z is kept only where the scene gave one: the constraint
// elements take their level from it.
struct ScenePoint {
    double x = 0.0;
    double y = 0.0;
    std::optional<double> z;
};

// A field of one element that the scene gives wrongly.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string field, const std::string& reason)
        : std::runtime_error(reason), m_field(std::move(field)) {}
    const std::string& Field() const { return m_field; }

private:
    std::string m_field;
};

// Limits that keep hostile scenes from costing memory or producing nonsense: the
// mesher refuses coordinates beyond 1000 km as well.
inline constexpr double kLargestCoordinate = 1.0e9; // mm
inline constexpr std::size_t kMostPointsPerElement = 100000;
// Points closer than this (mm, in plan) are one point to the analysis.
inline constexpr double kSamePointDistance = 0.1;

// Reads and checks the geometry keys of the form; throws FieldError naming the key.
// An outline that repeats its first point at the end loses the repetition.
std::vector<ScenePoint> ReadSceneGeometry(GeometryForm form, const nlohmann::json& entry);

CStdPoint3D ToPoint(const ScenePoint& point, double defaultZ = 0.0);
CStdPoint3DArray ToPointArray(const std::vector<ScenePoint>& points, double defaultZ = 0.0);

} // namespace femplt
