/*
 * Plan geometry for placing labels: vertex means, column offsets, left-to-right line readings with
 * their left normal, and snapping a label beside a direction to the nearer plan axis. Angles go
 * through SinglePrecisionRadians so that positions carry the host's float rounding.
 */
#include "labels/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double femplt::SinglePrecisionRadians(double degrees) {
    // The result is narrowed to float and widened back, so 90 degrees comes out as about 1.5707964
    // rather than the exact double.
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

std::optional<CStdPoint2D> femplt::VertexMean(const CStdPoint3DArray& outline) {
    if (outline.GetSize() == 0)
        return std::nullopt;
    double sumX = 0.0;
    double sumY = 0.0;
    for (const CStdPoint3D& point : outline) {
        sumX += point.x;
        sumY += point.y;
    }
    // Never 0 here, because an empty outline returned above.
    const double count = outline.GetSize();
    return CStdPoint2D(sumX / count, sumY / count);
}

CStdPoint2D femplt::ColumnLabelPoint(const CStdPoint3D& position, double b, double h) {
    const double offset = std::max(b, h);
    return {position.x + offset, position.y + offset};
}

femplt::LineReading femplt::ReadLine(const CStdPoint3D& start, const CStdPoint3D& end) {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    LineReading reading;
    // Example: dx = -1, dy = 0 is reversed and reads at atan2(0, 1) = 0. dx = 0, dy = -1 is
    // reversed and reads at 90 degrees. dx = 0, dy = 1 is kept and also reads at 90 degrees.
    reading.reversed = (dy < 0.0 && dx <= 0.0) || (dy >= 0.0 && dx < 0.0);
    reading.angle = reading.reversed ? std::atan2(-dy, -dx) : std::atan2(dy, dx);
    const double normalAngle = reading.angle + SinglePrecisionRadians(90.0);
    reading.normal = {std::cos(normalAngle), std::sin(normalAngle)};
    return reading;
}

CStdPoint2D femplt::AlongNormal(const CStdPoint2D& from, const LineReading& reading,
                                double distance) {
    return {from.x + distance * reading.normal.x, from.y + distance * reading.normal.y};
}

CStdPoint2D femplt::Midpoint(const CStdPoint3D& start, const CStdPoint3D& end) {
    return {(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
}

femplt::BesideDirection femplt::PlaceBesideDirection(const CStdPoint2D& anchor,
                                                     double directionDegrees) {
    constexpr double gap = 80.0;
    const double direction = SinglePrecisionRadians(directionDegrees);
    const double c = std::cos(direction);
    const double s = std::sin(direction);
    int startPointDef = 0;
    double moveDegrees = 0.0;
    // A tie such as 45 degrees takes the sine branch.
    if (std::abs(c) > std::abs(s)) {
        // Direction 0 gives start point 1 and moves 90 degrees, 80 mm up. Direction 180 moves
        // down.
        startPointDef = c > 0.0 ? 1 : 3;
        moveDegrees = c > 0.0 ? 90.0 : -90.0;
    } else {
        startPointDef = s > 0.0 ? 2 : 4;
        // Direction 90 moves 180 degrees, to the left. Direction -90 moves 0 degrees, to the
        // right.
        moveDegrees = s > 0.0 ? 180.0 : 0.0;
    }
    const double move = SinglePrecisionRadians(moveDegrees);
    return {{anchor.x + gap * std::cos(move), anchor.y + gap * std::sin(move)}, startPointDef};
}
