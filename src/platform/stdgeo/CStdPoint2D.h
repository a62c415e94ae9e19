#pragma once

// The host geometry library's plan point: two doubles, default (0, 0).
class CStdPoint2D {
public:
    CStdPoint2D() = default;
    CStdPoint2D(double x, double y) : x(x), y(y) {}
    bool operator==(const CStdPoint2D&) const = default;

    double x = 0.0;
    double y = 0.0;
};
