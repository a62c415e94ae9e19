#pragma once

#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// The line shapes that the element previews are made of. Only x and y of the
// given points are used; every line lies at the level z. All of them append to
// `lines` and never empty it.
namespace femplt {

// A line from a to b at level z.
void AddPlanLine(CStdLine3DArray& lines, const CStdPoint3D& a, const CStdPoint3D& b, double z);

// Rubber band of an outline under input. One point: the rectangle spanned by
// it and the cursor at the host's input angle, or with `firstSegmentAsLine`
// only the line between them. Two or more points: the lines from the first and
// from the last point to the cursor, which close the outline through it.
void AppendOutlinePreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double z,
                          bool firstSegmentAsLine, CStdLine3DArray& lines);

// The lines between successive points; the outline is not closed.
void AppendOpenPolyline(const CStdPoint3DArray& points, double z, CStdLine3DArray& lines);

// The line from the last point to the cursor, when there is a point.
void AppendPolylinePreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double z,
                           CStdLine3DArray& lines);

// Bands of the given width: both sides and both ends of the segment from the
// last point to the cursor, or of each segment between the points.
void AppendBandPreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double width,
                       double z, CStdLine3DArray& lines);
void AppendBandPreviewFixed(const CStdPoint3DArray& points, double width, double z,
                            CStdLine3DArray& lines);

// The two side lines of a band of the given width, without ends, along the
// points and on to the cursor.
void AppendSidesPreview(const CStdPoint3DArray& points, const CStdPoint3D& cursor, double width,
                        double z, CStdLine3DArray& lines);

// The two diagonals of a square around the position, at level 0.
void AppendPointCross(const CStdPoint3D& position, CStdLine3DArray& lines);

} // namespace femplt
