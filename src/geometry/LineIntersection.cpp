#include "geometry/LineIntersection.h"

#include "geometry/GeometryConstants.h"

#include <cmath>

using namespace femplt;

int ParameterFuerLinie(double x1, double y1, double x2, double y2, double& slope, double& offset) {
    const bool sameX = std::fabs(x1 - x2) < kLineCoordinateTolerance;
    const bool sameY = std::fabs(y1 - y2) < kLineCoordinateTolerance;
    if (sameX && !sameY) {
        slope = 0.0;
        offset = x1;
        return kVerticalLine;
    }
    if (sameY) {
        slope = 0.0;
        offset = y1;
        return kHorizontalLine;
    }
    slope = (y1 - y2) / (x1 - x2);
    offset = y1 - slope * x1;
    return kGeneralLine;
}

int LinienSchnittpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double& xs, double& ys) {
    double slopeA = 0.0, offsetA = 0.0, slopeB = 0.0, offsetB = 0.0;
    const int kindA = ParameterFuerLinie(x1, y1, x2, y2, slopeA, offsetA);
    const int kindB = ParameterFuerLinie(x3, y3, x4, y4, slopeB, offsetB);

    const bool parallel = (kindA == kindB && kindA != kGeneralLine) ||
                          (kindA == kGeneralLine && kindB == kGeneralLine &&
                           std::fabs(slopeA - slopeB) < kParallelSlopeTolerance);
    if (parallel)
        return kLinesParallel;

    double x = 0.0, y = 0.0;
    if (kindA == kHorizontalLine && kindB == kVerticalLine) {
        x = x4;
        y = y1;
    } else if (kindA == kVerticalLine && kindB == kHorizontalLine) {
        x = x1;
        y = y4;
    } else if (kindA == kVerticalLine) {
        x = x1;
        y = slopeB * x1 + offsetB;
    } else if (kindB == kVerticalLine) {
        x = x3;
        y = slopeA * x3 + offsetA;
    } else {
        x = (offsetA - offsetB) / (slopeB - slopeA);
        y = slopeA * x + offsetA;
    }
    // Nearly parallel lines can overflow; a point at infinity is no intersection.
    if (!std::isfinite(x) || !std::isfinite(y))
        return kLinesParallel;
    xs = x;
    ys = y;
    return kLinesIntersect;
}
