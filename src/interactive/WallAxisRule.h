#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

namespace femplt {

// How far a wall's foot corner may lie from its mid-plane corner, beyond the
// move, and still stand for that end of the axis.
inline constexpr double kWallCornerTolerance = 0.1;

struct WallAxis {
    CStdPoint3D start;
    CStdPoint3D end;
};

// The axis of a wall whose body corners were moved by the host's point
// modification by (dx, dy). The corners are those of the wall's face: p0 and
// p1 at the mid plane (start, end), p2 and p3 at the foot (end, start). At each
// end the foot corner is taken when it lies apart from the mid-plane corner in
// both x and y and each signed difference (foot - mid) exceeds the move by
// less than the tolerance; otherwise the mid-plane corner. Throws
// std::invalid_argument for fewer than four corners.
WallAxis WallAxisAfterMove(const CStdPoint3DArray& corners, double dx, double dy);

} // namespace femplt
