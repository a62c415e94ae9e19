/*
 * Turns one line load along a polyline into one load per segment, interpolating by running plan
 * distance. Heights are ignored when measuring length.
 */
#include "hostdb/LineLoadSegments.h"

#include <cmath>

namespace femplt {

namespace {

double PlanLength(const CStdPoint3D& a, const CStdPoint3D& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

std::vector<LineLoadSegment> SplitLineLoad(const CStdPoint3DArray& points,
                                           const LineLoadValues& values, bool constantLoad) {
    double total = 0.0;
    for (int i = 0; i + 1 < points.GetSize(); ++i) {
        total += PlanLength(points[i], points[i + 1]);
    }
    // This avoids dividing by zero. With zero length, every s is also 0, so each end takes qz1 and
    // m1.
    if (total == 0.0) {
        total = 1.0;
    }
    const auto force = [&](double s) { return values.qz1 + (values.qz2 - values.qz1) * s / total; };
    const auto moment = [&](double s) { return values.m1 + (values.m2 - values.m1) * s / total; };

    std::vector<LineLoadSegment> segments;
    double distance = 0.0;
    // Example: points (0,0), (3,4), (3,10) give plan lengths 5 and 6, total 11. With qz1 = 0 and
    // qz2 = 11, the segments carry 0..5 and 5..11. Fewer than two points give an empty vector.
    for (int i = 0; i + 1 < points.GetSize(); ++i) {
        const double startDistance = distance;
        distance += PlanLength(points[i], points[i + 1]);
        LineLoadSegment segment{points[i], points[i + 1], {}};
        if (constantLoad) {
            segment.values = {values.qz1, values.qz1, values.m1, values.m1};
        } else {
            segment.values = {force(startDistance), force(distance), moment(startDistance),
                              moment(distance)};
        }
        segments.push_back(segment);
    }
    return segments;
}

} // namespace femplt
