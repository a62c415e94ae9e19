/*
 * Draws the rubber-band lines shown while outlines and polylines are input, each at the given
 * level z through AddPlanLine. With one fixed point the first segment shows as a rectangle, or one
 * diagonal line, aligned to the host's system angle. With more points the outline preview closes
 * from its first and last point to the cursor. Polylines get their fixed segments and the segment
 * from the last point to the cursor.
 */
#include "geometry/Rectangle.h"
#include "interactive/PreviewLines.h"
#include "platform/hostui/CInputAngleSettings.h"

namespace femplt {

namespace {

void AppendFirstSegment(const CStdPoint3D& first, const CStdPoint3D& cursor, double z, bool asLine,
                        CStdLine3DArray& lines) {
    const double angle = CInputAngleSettings::GetSystemAngle();
    // An exact zero angle draws the axis-parallel rectangle without CreateRectangle; example:
    // first (0,0) and cursor (4,2) give corners (4,0) and (0,2).
    if (angle == 0.0) {
        if (asLine) {
            AddPlanLine(lines, first, cursor, z);
            return;
        }
        const CStdPoint3D alongX(cursor.x, first.y);
        const CStdPoint3D alongY(first.x, cursor.y);
        AddPlanLine(lines, first, alongX, z);
        AddPlanLine(lines, first, alongY, z);
        AddPlanLine(lines, cursor, alongX, z);
        AddPlanLine(lines, cursor, alongY, z);
        return;
    }
    CStdPoint3DArray corners;
    // When CreateRectangle fails or does not give four corners, nothing is drawn.
    if (!CreateRectangle(first, cursor, angle, corners) || corners.GetSize() != 4)
        return;
    if (asLine) {
        // Corners 0 and 2 are opposite, as the four sides drawn below show, so the line form is
        // the rectangle's diagonal.
        AddPlanLine(lines, corners[0], corners[2], z);
        return;
    }
    for (int i = 0; i < 4; ++i)
        AddPlanLine(lines, corners[i], corners[(i + 1) % 4], z);
}

} // namespace

void AppendOutlinePreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double z,
                          bool firstSegmentAsLine, CStdLine3DArray& lines) {
    const int n = points.GetSize();
    if (n == 1) {
        AppendFirstSegment(points[0], cursor, z, firstSegmentAsLine, lines);
    } else if (n >= 2) {
        // Only the two lines that close the outline over the cursor; the fixed edges between the
        // input points are not drawn here.
        AddPlanLine(lines, points[0], cursor, z);
        AddPlanLine(lines, points[n - 1], cursor, z);
    }
}

void AppendOpenPolyline(const CStdPoint3DArray& points, double z, CStdLine3DArray& lines) {
    for (int i = 0; i + 1 < points.GetSize(); ++i)
        AddPlanLine(lines, points[i], points[i + 1], z);
}

void AppendPolylinePreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double z,
                           CStdLine3DArray& lines) {
    if (points.GetSize() > 0)
        AddPlanLine(lines, points[points.GetSize() - 1], cursor, z);
}

} // namespace femplt
