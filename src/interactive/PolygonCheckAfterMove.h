#pragma once

#include "platform/kta/CKTA_GeoPoint.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/kta/CKTA_UUID.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <vector>

using CKTA_GeoPoint3DList = std::vector<CKTA_SmartPtr<CKTA_GeoPoint3D>>;

// Asked by the host's point-modification tools before they move the points of
// a placed FEM area element: true when the element's outline stays free of
// crossing edges once the points inside the selection boxes have moved by
// (dx, dy). `boxCorners` holds the boxes as pairs of lower-left and
// upper-right corner; an unpaired last corner is ignored. An element that is
// not an area element, or an identifier that finds nothing, gives true. The
// drawing is only read. Failures are shown in a message box and leave the
// result true.
extern "C" bool Fem_CorrectPolygonCheck(const CKTA_GeoPoint3DList& boxCorners, double dx, double dy,
                                        const CKTA_UUID& element, int document);

namespace femplt {

// Whether a placement of that sub-type has an outline that a move may cross.
bool IsOutlineElementSubType(int subType);

// Whether the point lies strictly inside one of the boxes (pairs of lower-left
// and upper-right corner; an unpaired last corner is ignored). A point on a
// box's edge is outside.
bool IsPointInAnyBox(const CStdPoint3D& point, const CKTA_GeoPoint3DList& boxCorners);

// Moves every point that lies strictly inside one of the boxes by (dx, dy);
// a point inside several boxes moves once.
void MovePointsInBoxes(CStdPoint3DArray& points, const CKTA_GeoPoint3DList& boxCorners, double dx,
                       double dy);

} // namespace femplt
