#pragma once

#include "platform/stdgeo/CStdPoint2D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <array>

namespace femplt {

// The plan symbol of a point load is a cross of four arms turned by the load's
// Angle; its labels stand at the arm tips. The arms point at Angle + 90, 180,
// -90 and 0 deg: arm 3 runs along the load's own x axis, arm 0 along its y axis.
inline constexpr double kPointLoadSymbolArm = 250.0; // mm
inline constexpr int kPointLoadSymbolArmCount = 4;

struct SymbolArm {
    int index = 3;
    double directionDegrees = 0.0;
};

std::array<CStdPoint2D, kPointLoadSymbolArmCount> PointLoadSymbolPoints(const CStdPoint3D& position,
                                                                        double angleDegrees);

// The arm whose quadrant the moment arrows leave free, chosen by the signs of
// Mx and My; arm 3 when there are no moments.
SymbolArm FreeSymbolArm(double angleDegrees, double mx, double my);

// The arm `quarterTurns` quarter turns counter-clockwise from `arm`.
SymbolArm TurnSymbolArm(const SymbolArm& arm, int quarterTurns);

} // namespace femplt
