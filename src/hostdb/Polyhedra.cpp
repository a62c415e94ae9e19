/*
 * Builds the line bodies for element macros. PolyhedronBuilder collects flat x, y, z coordinates
 * and 1-based edge pairs, and Finish wraps them in a CKTA_GeoPolyhedron3D with the fixed dimension
 * and orientation. OutlineBody and VerticalFace add all their points first, then edges that name
 * those points by the numbers AddPoint returns. CounterClockwise reverses an outline when
 * IsOutlineClockwise reports it as clockwise.
 */
#include "hostdb/Polyhedra.h"

#include "elements/OutlineOrientation.h"

namespace femplt {

// Returns the count after the append, so the first point is 1; after three points m_points holds 9
// values and the return is 3.
int PolyhedronBuilder::AddPoint(const CStdPoint3D& point) {
    m_points.insert(m_points.end(), {point.x, point.y, point.z});
    return PointCount();
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> PolyhedronBuilder::Finish() const {
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> body = CKTA_GeoPolyhedron3D::CreateObj();
    body->SetDimension(kElementBodyDimension);
    body->SetOrientation(kElementBodyOrientation);
    body->SetPoints(m_points);
    body->SetEdges(m_edges);
    return body;
}

// Anything IsOutlineClockwise does not report as clockwise is returned as given. Reversal swaps
// the ends: (a, b, c) becomes (c, b, a).
CStdPoint3DArray CounterClockwise(const CStdPoint3DArray& outline) {
    if (!IsOutlineClockwise(outline)) {
        return outline;
    }
    CStdPoint3DArray reversed;
    for (int i = outline.GetSize() - 1; i >= 0; --i) {
        reversed.Add(outline[i]);
    }
    return reversed;
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> OutlineBody(const CStdPoint3DArray& points, double z,
                                                ClosingEdge closing) {
    PolyhedronBuilder builder;
    for (const CStdPoint3D& point : points) {
        // Each point's own z is replaced by the given level.
        builder.AddPoint(point.x, point.y, z);
    }
    const int n = builder.PointCount();
    // For n = 4 this gives (1,2), (2,3), (3,4); with LastToFirst it adds (4,1). With fewer than
    // two points no edge is added.
    for (int i = 1; i < n; ++i) {
        builder.AddEdge(i, i + 1);
    }
    // Two points are one line already; closing them would double it.
    if (n > 2 && closing == ClosingEdge::LastToFirst) {
        builder.AddEdge(n, 1);
    } else if (n > 2 && closing == ClosingEdge::FirstToLast) {
        builder.AddEdge(1, n);
    }
    return builder.Finish();
}

// Corners are numbered 1 to 4 in the order added, and the four edges run around them back to
// corner 1.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> VerticalFace(const CStdPoint3D& start, const CStdPoint3D& end,
                                                 double zA, double zB) {
    CStdPoint3DArray corners;
    corners.Add(CStdPoint3D(start.x, start.y, zA));
    corners.Add(CStdPoint3D(end.x, end.y, zA));
    corners.Add(CStdPoint3D(end.x, end.y, zB));
    corners.Add(CStdPoint3D(start.x, start.y, zB));
    PolyhedronBuilder builder;
    for (const CStdPoint3D& corner : corners) {
        builder.AddPoint(corner);
    }
    builder.AddEdge(1, 2);
    builder.AddEdge(2, 3);
    builder.AddEdge(3, 4);
    builder.AddEdge(4, 1);
    return builder.Finish();
}

} // namespace femplt
