/*
 * Computes the tips of the point load's four-armed symbol and picks the arm the moment arrows
 * leave free, from which the labels are placed. TurnSymbolArm steps from that arm to its
 * neighbours, so the force and the two moments land on different arms.
 */
#include "labels/PointLoadSymbol.h"

#include "labels/LabelPlacement.h"

#include <cmath>

std::array<CStdPoint2D, femplt::kPointLoadSymbolArmCount>
femplt::PointLoadSymbolPoints(const CStdPoint3D& position, double angleDegrees) {
    // Turns of the arms from the load's x axis, as FreeSymbolArm names them.
    constexpr double armTurns[kPointLoadSymbolArmCount] = {90.0, 180.0, -90.0, 0.0};
    std::array<CStdPoint2D, kPointLoadSymbolArmCount> tips;
    // Each tip lies 250 mm from the position, in the arm's direction turned by the load's angle.
    for (int arm = 0; arm < kPointLoadSymbolArmCount; ++arm) {
        const double direction =
            SinglePrecisionRadians(angleDegrees + armTurns[static_cast<std::size_t>(arm)]);
        tips[static_cast<std::size_t>(arm)] = {
            position.x + kPointLoadSymbolArm * std::cos(direction),
            position.y + kPointLoadSymbolArm * std::sin(direction)};
    }
    return tips;
}

femplt::SymbolArm femplt::FreeSymbolArm(double angleDegrees, double mx, double my) {
    // The tests run in order, so on a sign boundary the earlier one wins. Mx = 0, My = 5 gives arm
    // 0. Mx = 0, My = -2 gives arm 1. Mx = 5, My = 5 falls through to arm 3.
    if (mx == 0.0 && my == 0.0)
        return {3, angleDegrees};
    if (mx <= 0.0 && my <= 0.0)
        return {1, angleDegrees + 180.0};
    if (mx <= 0.0 && my >= 0.0)
        return {0, angleDegrees + 90.0};
    if (mx >= 0.0 && my <= 0.0)
        return {2, angleDegrees - 90.0};
    return {3, angleDegrees};
}

femplt::SymbolArm femplt::TurnSymbolArm(const SymbolArm& arm, int quarterTurns) {
    // Negative turns are normalised: -1 becomes 3, so from arm 0 it gives arm 3, while the
    // direction drops by 90 degrees.
    const int turns = ((quarterTurns % kPointLoadSymbolArmCount) + kPointLoadSymbolArmCount) %
                      kPointLoadSymbolArmCount;
    return {(arm.index + turns) % kPointLoadSymbolArmCount,
            arm.directionDegrees + 90.0 * quarterTurns};
}
