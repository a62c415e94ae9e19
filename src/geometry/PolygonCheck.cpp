/*
 * Tests an outline's edges pairwise in plan. CorrectPolygon checks every pair of edges that share
 * no corner, and CorrectPolygonWhileInput checks only the proposed next edge against the earlier
 * ones. Both turn points into 2D edges by dropping z, and a pair counts only when the intersection
 * routine reports eIntersectionCross.
 */
#include "geometry/PolygonCheck.h"

#include "geometry/GeometryConstants.h"
#include "platform/stdgeo/CStdGeoIntersection.h"

namespace {

CStdLine2D planEdge(const CStdPoint3D& from, const CStdPoint3D& to) {
    return CStdLine2D(from.x, from.y, to.x, to.y);
}

bool edgesCross(const CStdLine2D& first, const CStdLine2D& second) {
    CStdPoint2D ignored;
    return CStdGeoIntersection::Line2DLine2D(
               first, second, ignored, femplt::kSegmentIntersectionTolerance) == eIntersectionCross;
}

} // namespace

bool CorrectPolygon(const CStdPoint3DArray& outline) {
    const int n = outline.GetSize();
    if (n < 4)
        return true;
    const CStdLine2D closingEdge = planEdge(outline[n - 1], outline[0]);
    // Edge i runs from point i to i+1; with n 4 the pairs tested are edges 0 and 2, then edge 1
    // and the closing edge.
    for (int i = 0; i <= n - 3; ++i) {
        const CStdLine2D edge = planEdge(outline[i], outline[i + 1]);
        // The first edge shares a corner with the closing edge.
        if (i > 0 && edgesCross(edge, closingEdge))
            return false;
        for (int j = i + 2; j <= n - 2; ++j)
            if (edgesCross(edge, planEdge(outline[j], outline[j + 1])))
                return false;
    }
    return true;
}

bool CorrectPolygonWhileInput(const CStdPoint3DArray& points, const CStdPoint3D& next) {
    const int n = points.GetSize();
    if (n < 3)
        return true;
    const CStdLine2D newEdge = planEdge(points[n - 1], next);
    for (int i = 0; i <= n - 3; ++i)
        if (edgesCross(planEdge(points[i], points[i + 1]), newEdge))
            return false;
    return true;
}
