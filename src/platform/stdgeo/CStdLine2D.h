/*
 * A plan segment with two CStdPoint2D ends, built from points or four coordinates, compared member
 * by member; the default leaves both ends at (0, 0).
 */
#pragma once

#include "platform/stdgeo/CStdPoint2D.h"

// A plan segment from start to end.
class CStdLine2D {
public:
    CStdLine2D() = default;
    CStdLine2D(const CStdPoint2D& start, const CStdPoint2D& end) : start(start), end(end) {}
    CStdLine2D(double x1, double y1, double x2, double y2) : start(x1, y1), end(x2, y2) {}
    bool operator==(const CStdLine2D&) const = default;

    CStdPoint2D start;
    CStdPoint2D end;
};
