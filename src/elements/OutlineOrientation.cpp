/*
 * Tells an outline's turning direction from the sign of its shoelace sum.
 */
#include "elements/OutlineOrientation.h"

namespace femplt {

bool IsOutlineClockwise(const CStdPoint3DArray& outline) {
    const int count = outline.GetSize();
    double twiceSignedArea = 0.0;
    for (int i = 0; i < count; ++i) {
        const CStdPoint3D& p = outline[i];
        const CStdPoint3D& q = outline[i + 1 < count ? i + 1 : 0];
        // For example, (0,0), (0,1), (1,0) gives terms 0, -1 and 0, so the sum is -1 and the
        // outline is clockwise.
        twiceSignedArea += p.x * q.y - q.x * p.y;
    }
    return twiceSignedArea < 0.0;
}

} // namespace femplt
