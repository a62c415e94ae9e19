#pragma once

#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <vector>

// The line bodies that element macros carry: points and 1-based edges, no faces.
namespace femplt {

// The dimension and orientation values every element body is given.
inline constexpr int kElementBodyDimension = 1;
inline constexpr int kElementBodyOrientation = 1;

// Collects points and edges and hands them over as one polyhedron.
class PolyhedronBuilder {
public:
    // Returns the point's 1-based number.
    int AddPoint(const CStdPoint3D& point);
    int AddPoint(double x, double y, double z) { return AddPoint(CStdPoint3D(x, y, z)); }
    void AddEdge(int from, int to) { m_edges.emplace_back(from, to); }
    int PointCount() const { return static_cast<int>(m_points.size() / 3); }

    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> Finish() const;

private:
    std::vector<double> m_points;
    std::vector<CKTA_GeoPolyhedron3D::Edge> m_edges;
};

// The outline with its points from last to first when it runs clockwise, so
// that every stored outline runs counter-clockwise.
CStdPoint3DArray CounterClockwise(const CStdPoint3DArray& outline);

// How the edge that closes an outline is written.
enum class ClosingEdge {
    LastToFirst, // (n, 1)
    FirstToLast, // (1, n): the area load's geometry has it so
    None,        // an open line
};

// The points at level z in the given order, with edges (1,2) ... (n-1,n) and
// the closing edge.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> OutlineBody(const CStdPoint3DArray& points, double z,
                                                ClosingEdge closing);

// The vertical face between two plan points from level zA to level zB:
// (start, zA), (end, zA), (end, zB), (start, zB), closed.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> VerticalFace(const CStdPoint3D& start, const CStdPoint3D& end,
                                                 double zA, double zB);

} // namespace femplt
