#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

#include <vector>

namespace femplt {

// The values of one line load along a polyline.
struct LineLoadValues {
    double qz1 = 0.0;
    double qz2 = 0.0;
    double m1 = 0.0;
    double m2 = 0.0;
};

struct LineLoadSegment {
    CStdPoint3D start;
    CStdPoint3D end;
    LineLoadValues values;
};

// One segment per consecutive pair of points. A constant load gives every
// segment qz1 and m1 at both ends; otherwise force and moment run linearly
// along the polyline's plan length from the first point (qz1, m1) to the last
// (qz2, m2), each segment taking the values at its own start and end. A
// polyline of no length is taken as 1.0 long, so all values stay at the start.
std::vector<LineLoadSegment> SplitLineLoad(const CStdPoint3DArray& points,
                                           const LineLoadValues& values, bool constantLoad);

} // namespace femplt
