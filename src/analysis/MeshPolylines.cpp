/*
 * Turns a run of 3D points into a polyline record: each kept point becomes a node, and both
 * records are addressed by 1-based numbers.
 */
#include "analysis/CollectRules.h"
#include "analysis/ExportUnits.h"
#include "analysis/Mesh.h"

namespace femplt {

int AppendNode(KdNodeArray& nodes, double x, double y, double z) {
    KdNode node;
    node.X = units::Cm(x);
    node.Y = units::Cm(y);
    node.Z = units::Cm(z);
    // Add returns the 0-based index, so the first node is number 1.
    return nodes.Add(node) + 1;
}

} // namespace femplt

int Tarsel_FemPlatte_KTA_Mesh::AddPolyline(const CStdPoint3DArray& points, bool closed) {
    int count = points.GetSize();
    if (count == 0) {
        return 0;
    }
    // A repeat of the first point at the end of a closed outline is dropped; closing re-adds node
    // 0, which always exists because i == 0 is never skipped.
    if (closed && count > 1 && femplt::IsClosingPoint(points[count - 1], points[0])) {
        --count;
    }
    KdPolyline polyline;
    polyline.Nodes.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        // Compared with the preceding input point, whether that one was kept or not.
        if (i > 0 && femplt::IsSamePlanPosition(points[i], points[i - 1])) {
            continue;
        }
        polyline.Add(femplt::AppendNode(KdNodeArray, points[i]));
    }
    if (closed) {
        polyline.Add(polyline[0]);
    }
    return KdPolylineArray.Add(polyline) + 1;
}

int Tarsel_FemPlatte_KTA_Mesh::IsPointInPArray(const CStdPoint3D& point,
                                               const CStdPoint3DArray& points) const {
    for (int i = 0; i < points.GetSize(); ++i) {
        // Exact equality of x and y; unlike the numbers above, the result is a 0-based position.
        if (points[i].x == point.x && points[i].y == point.y) {
            return i;
        }
    }
    return -1;
}
