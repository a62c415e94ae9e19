#include "interactive/WallAxisRule.h"

#include <stdexcept>
#include <string>

namespace femplt {

namespace {

// The host moves the corners one by one; a foot corner that followed the move
// while its mid-plane partner stayed put carries the end's new place. The
// differences are compared signed, as the host's tools have always done it.
const CStdPoint3D& EndCorner(const CStdPoint3D& mid, const CStdPoint3D& foot, double dx,
                             double dy) {
    const bool apart = mid.x != foot.x && mid.y != foot.y;
    if (apart && foot.x - mid.x - dx < kWallCornerTolerance &&
        foot.y - mid.y - dy < kWallCornerTolerance) {
        return foot;
    }
    return mid;
}

} // namespace

WallAxis WallAxisAfterMove(const CStdPoint3DArray& corners, double dx, double dy) {
    if (corners.GetSize() < 4) {
        throw std::invalid_argument("A wall's body needs four corners, it has " +
                                    std::to_string(corners.GetSize()));
    }
    return {EndCorner(corners[0], corners[3], dx, dy), EndCorner(corners[1], corners[2], dx, dy)};
}

} // namespace femplt
