#include "kdplt/PlaneGeometry.h"

#include <algorithm>
#include <numbers>

namespace femplt::kdplt {

double DoubleSignedArea(const PlanePolygon& polygon) {
    double sum = 0.0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i)
        sum += Cross(polygon[i], polygon[(i + 1) % n]);
    return sum;
}

bool IsInside(const PlanePolygon& polygon, PlanePoint point) {
    bool inside = false;
    for (std::size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
        const PlanePoint& a = polygon[i];
        const PlanePoint& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y)) {
            const double x = a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (point.x < x)
                inside = !inside;
        }
    }
    return inside;
}

double DistanceToSegment(PlanePoint a, PlanePoint b, PlanePoint point, double* parameter) {
    const PlanePoint ab = b - a;
    const double lengthSquared = Dot(ab, ab);
    double t = lengthSquared > 0.0 ? Dot(point - a, ab) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    if (parameter != nullptr)
        *parameter = t;
    return Distance(a + t * ab, point);
}

std::optional<PlanePoint> SegmentCrossing(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
    const PlanePoint r = b - a;
    const PlanePoint s = d - c;
    const double denominator = Cross(r, s);
    // Nearly parallel segments meet, if at all, at their ends, which the callers treat apart.
    if (std::fabs(denominator) <= 1e-12 * Length(r) * Length(s))
        return std::nullopt;
    const double t = Cross(c - a, s) / denominator;
    const double u = Cross(c - a, r) / denominator;
    const double slackT = kCoincidence / Length(r);
    const double slackU = kCoincidence / Length(s);
    if (t < -slackT || t > 1.0 + slackT || u < -slackU || u > 1.0 + slackU)
        return std::nullopt;
    return a + t * r;
}

std::vector<double> CornerAngles(const std::vector<PlanePoint>& corners) {
    std::vector<double> angles;
    const std::size_t n = corners.size();
    angles.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const PlanePoint toPrevious = corners[(i + n - 1) % n] - corners[i];
        const PlanePoint toNext = corners[(i + 1) % n] - corners[i];
        double degrees = std::atan2(Cross(toNext, toPrevious), Dot(toNext, toPrevious)) * 180.0 /
                         std::numbers::pi;
        if (degrees < 0.0)
            degrees += 360.0;
        angles.push_back(degrees);
    }
    return angles;
}

} // namespace femplt::kdplt
