/*
 * Turns the point keys of a scene entry into plan points in mm and rejects geometry the analysis
 * cannot use. ReadSceneGeometry uses the GeometryForm to choose which keys to read. Lists go
 * through ReadPointList, single points through ReadPoint, and every rejection throws FieldError
 * naming the key. Outlines also drop a closing repeat of the first point, refuse coincident
 * neighbours and refuse an area under 1 mm2. ToPoint and ToPointArray then hand the points to the
 * drawing, filling z with a default where the scene gave none.
 */
#include "femplt/SceneGeometry.h"

#include <cmath>

namespace femplt {

namespace {

// Accepts 2 or 3 numbers, each finite and within kLargestCoordinate in absolute value, so 2e9 is
// refused. `which` ("point 2", "the point") lets the message say which point of the key failed.
ScenePoint ReadPoint(const nlohmann::json& value, const std::string& key,
                     const std::string& which) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        throw FieldError(key, which + " must be [x, y] or [x, y, z] in mm, got " + value.dump());
    }
    // Zero-initialised, so an unused third slot is harmless. z is set only when three numbers
    // came, otherwise it stays std::nullopt so that ToPoint's default can fill it later.
    double coordinates[3] = {};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            throw FieldError(key, which + " must hold numbers (mm), got " + value.dump());
        }
        coordinates[i] = value[i].get<double>();
        if (!std::isfinite(coordinates[i]) || std::fabs(coordinates[i]) > kLargestCoordinate) {
            throw FieldError(key, which + " lies beyond 1000 km: " + value.dump());
        }
    }
    ScenePoint point{coordinates[0], coordinates[1], std::nullopt};
    if (value.size() == 3) {
        point.z = coordinates[2];
    }
    return point;
}

// Compares x and y only, so points that differ only in z count as one. For example, (0, 0) and
// (0.05, 0.05) are 0.071 mm apart, which is below 0.1, so they are the same place.
bool SamePlace(const ScenePoint& a, const ScenePoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y) < kSamePointDistance;
}

// The reference points into entry and is valid only while entry lives.
const nlohmann::json& Required(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        throw FieldError(key, "is missing");
    }
    return *found;
}

// The count limit is checked before any point is parsed, so an oversized list costs no parsing.
// The minimum is checked afterwards, so a bad point is reported before a short list. An empty list
// with fewest 1 gives "needs at least 1 point, got 0".
std::vector<ScenePoint> ReadPointList(const nlohmann::json& entry, const char* key,
                                      std::size_t fewest) {
    const nlohmann::json& list = Required(entry, key);
    if (!list.is_array()) {
        throw FieldError(key, "must be a list of points [[x, y], ...] in mm, got " + list.dump());
    }
    if (list.size() > kMostPointsPerElement) {
        throw FieldError(key, "has " + std::to_string(list.size()) + " points; at most " +
                                  std::to_string(kMostPointsPerElement) + " are accepted");
    }
    std::vector<ScenePoint> points;
    points.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        points.push_back(ReadPoint(list[i], key, "point " + std::to_string(i + 1)));
    }
    if (points.size() < fewest) {
        throw FieldError(key, "needs at least " + std::to_string(fewest) + " point" +
                                  (fewest == 1 ? "" : "s") + ", got " +
                                  std::to_string(points.size()));
    }
    return points;
}

// Consecutive points in one place give the analysis a zero-length edge.
void RequireDistinctNeighbours(const std::vector<ScenePoint>& points, const char* key) {
    // Only adjacent pairs are compared. For an outline, ReadOutline checks the closing pair (last
    // to first) itself.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (SamePlace(points[i - 1], points[i])) {
            throw FieldError(key, "points " + std::to_string(i) + " and " + std::to_string(i + 1) +
                                      " lie in the same place");
        }
    }
}

// Shoelace sum over the closed loop, with the last point wrapping to the first; it is positive for
// a counter-clockwise order. For the square (0,0), (10,0), (10,10), (0,10) the terms are 0, 100,
// 100 and 0, giving 200, twice its 100 mm2.
double TwiceSignedArea(const std::vector<ScenePoint>& outline) {
    double sum = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const ScenePoint& a = outline[i];
        const ScenePoint& b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Within 0.5 mm of the line through the first point and the one farthest from it.
bool OnOneLine(const std::vector<ScenePoint>& points) {
    // The list must not be empty; ReadOutline passes at least 3 points. Taking the farthest point
    // as the second end gives the longest base line. If every point coincides with the first, the
    // length is 0 and the points count as one line.
    const ScenePoint& a = points.front();
    const ScenePoint* far = &a;
    for (const ScenePoint& p : points) {
        if (std::hypot(p.x - a.x, p.y - a.y) > std::hypot(far->x - a.x, far->y - a.y)) {
            far = &p;
        }
    }
    const double length = std::hypot(far->x - a.x, far->y - a.y);
    if (length == 0.0) {
        return true;
    }
    for (const ScenePoint& p : points) {
        // The cross product divided by the base length is the signed perpendicular distance of p
        // from the line, in mm.
        const double offset =
            ((far->x - a.x) * (p.y - a.y) - (far->y - a.y) * (p.x - a.x)) / length;
        if (std::fabs(offset) > 0.5) {
            return false;
        }
    }
    return true;
}

// The order of steps matters. A closing repeat is dropped first, but only from more than 3 points,
// so [a, b, c, a] becomes the triangle a, b, c. [a, b, a] keeps all three, passes the neighbour
// check and then fails on the closing pair. The threshold of 2.0 on twice the area means 1 mm2.
std::vector<ScenePoint> ReadOutline(const nlohmann::json& entry) {
    constexpr const char* key = "Polygon";
    std::vector<ScenePoint> outline = ReadPointList(entry, key, 3);
    if (outline.size() > 3 && SamePlace(outline.front(), outline.back())) {
        outline.pop_back();
    }
    RequireDistinctNeighbours(outline, key);
    if (outline.size() < 3 || SamePlace(outline.front(), outline.back())) {
        throw FieldError(key, "needs at least 3 different points");
    }
    // Below 1 mm2 the outline is a line or a point, whatever its count, or it crosses
    // itself so that its loops cancel (a bow-tie).
    if (std::fabs(TwiceSignedArea(outline)) < 2.0) {
        // Both cases are refused; OnOneLine only chooses the message.
        throw FieldError(key, OnOneLine(outline)
                                  ? "encloses no area (all points lie on one line)"
                                  : "encloses no area: the outline crosses itself and its "
                                    "loops cancel");
    }
    return outline;
}

} // namespace

// Polyline and PointList share the key "Points". The final return is reached only for a value
// outside the enum.
std::vector<const char*> GeometryKeys(GeometryForm form) {
    switch (form) {
    case GeometryForm::Outline:
        return {"Polygon"};
    case GeometryForm::Position:
        return {"Position"};
    case GeometryForm::Segment:
        return {"Start", "End"};
    case GeometryForm::Polyline:
    case GeometryForm::PointList:
        return {"Points"};
    }
    return {};
}

// Position and Segment read single points; Polyline needs 2 distinct neighbouring points, while
// PointList accepts a single point and repeated places.
std::vector<ScenePoint> ReadSceneGeometry(GeometryForm form, const nlohmann::json& entry) {
    switch (form) {
    case GeometryForm::Outline:
        return ReadOutline(entry);
    case GeometryForm::Position:
        return {ReadPoint(Required(entry, "Position"), "Position", "the point")};
    case GeometryForm::Segment: {
        const ScenePoint start = ReadPoint(Required(entry, "Start"), "Start", "the point");
        const ScenePoint end = ReadPoint(Required(entry, "End"), "End", "the point");
        // Only the plan position is compared, so a vertical line (same x and y, different z) is
        // refused too.
        if (SamePlace(start, end)) {
            throw FieldError("End", "lies where Start lies: the line has no length");
        }
        return {start, end};
    }
    case GeometryForm::Polyline: {
        std::vector<ScenePoint> points = ReadPointList(entry, "Points", 2);
        RequireDistinctNeighbours(points, "Points");
        return points;
    }
    case GeometryForm::PointList:
        return ReadPointList(entry, "Points", 1);
    }
    return {};
}

// defaultZ applies only to points for which the scene gave no z.
CStdPoint3D ToPoint(const ScenePoint& point, double defaultZ) {
    return CStdPoint3D(point.x, point.y, point.z.value_or(defaultZ));
}

CStdPoint3DArray ToPointArray(const std::vector<ScenePoint>& points, double defaultZ) {
    CStdPoint3DArray array;
    for (const ScenePoint& point : points) {
        array.Add(ToPoint(point, defaultZ));
    }
    return array;
}

} // namespace femplt
