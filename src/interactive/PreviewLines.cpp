/*
 * Builds the plain-line point cross for previews and the single plan line that other shapes are
 * made of, appending to the caller's array.
 */
#include "interactive/PreviewLines.h"

#include "interactive/PreviewConstants.h"

namespace femplt {

void AddPlanLine(CStdLine3DArray& lines, const CStdPoint3D& a, const CStdPoint3D& b, double z) {
    lines.Add(CStdLine3D(a.x, a.y, z, b.x, b.y, z));
}

void AppendPointCross(const CStdPoint3D& position, CStdLine3DArray& lines) {
    const double h = kPointCrossHalfSize;
    const double x = position.x;
    const double y = position.y;
    // The first diagonal runs from lower-left to upper-right, the second from upper-left to
    // lower-right; position.z is ignored.
    lines.Add(CStdLine3D(x - h, y - h, 0.0, x + h, y + h, 0.0));
    lines.Add(CStdLine3D(x - h, y + h, 0.0, x + h, y - h, 0.0));
}

} // namespace femplt
