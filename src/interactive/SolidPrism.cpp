/*
 * Builds closed polyhedra for the 3D views. SignedPlanArea2 gives a ring's turning direction and
 * exposes rings without area. UprightPrism uses it to refuse such rings, then lays out points,
 * edges and signed-edge faces in the header's numbering, flipping every face when the ring turns
 * clockwise.
 */
#include "interactive/SolidPrism.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace femplt {

double SignedPlanArea2(const CStdPoint3DArray& ring) {
    double area2 = 0.0;
    const int n = ring.GetSize();
    // Shoelace sum over every side, including the closing one from the last point back to the
    // first, using x and y only; the square (0,0), (1,0), (1,1), (0,1) gives 2.
    for (int i = 0; i < n; ++i) {
        const CStdPoint3D& p = ring[i];
        const CStdPoint3D& q = ring[(i + 1) % n];
        area2 += p.x * q.y - q.x * p.y;
    }
    return area2;
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> UprightPrism(const CStdPoint3DArray& ring, double zBottom,
                                                 double zTop) {
    const int n = ring.GetSize();
    // Fewer than three points count as no area; both tests compare exactly, so only an exactly
    // zero area or exactly equal levels are refused.
    const double area2 = n >= 3 ? SignedPlanArea2(ring) : 0.0;
    if (area2 == 0.0 || zBottom == zTop) {
        return {};
    }
    if (zBottom > zTop) {
        std::swap(zBottom, zTop);
    }

    std::vector<double> xyz;
    xyz.reserve(static_cast<std::size_t>(6 * n));
    // All bottom points come first, then all top points, three doubles each; the top twin of
    // bottom point i is point n + i.
    for (const double z : {zBottom, zTop}) {
        for (const CStdPoint3D& p : ring) {
            xyz.insert(xyz.end(), {p.x, p.y, z});
        }
    }

    std::vector<CKTA_GeoPolyhedron3D::Edge> edges;
    edges.reserve(static_cast<std::size_t>(3 * n));
    for (const int offset : {0, n}) {
        for (int i = 1; i <= n; ++i) {
            // Edge ends are 1-based point numbers, and each ring's last edge closes back to its
            // first point: with n = 4 the top ring is (5,6), (6,7), (7,8), (8,5).
            edges.emplace_back(offset + i, offset + (i < n ? i + 1 : 1));
        }
    }
    for (int i = 1; i <= n; ++i) {
        edges.emplace_back(i, n + i);
    }

    // Written for a counter-clockwise ring: the bottom runs its edges
    // backwards so that it faces down, the top forwards, and each side runs
    // along the bottom, up, back along the top and down. A clockwise ring
    // gives the same faces run the other way.
    std::vector<CKTA_GeoPolyhedron3D::Face> faces;
    faces.reserve(static_cast<std::size_t>(n + 2));
    CKTA_GeoPolyhedron3D::Face bottom;
    for (int i = n; i >= 1; --i) {
        bottom.push_back(-i);
    }
    CKTA_GeoPolyhedron3D::Face top;
    for (int i = n + 1; i <= 2 * n; ++i) {
        top.push_back(i);
    }
    faces.push_back(std::move(bottom));
    faces.push_back(std::move(top));
    for (int i = 1; i <= n; ++i) {
        const int nextUpright = 2 * n + (i < n ? i + 1 : 1);
        // Side i runs along bottom edge i, up the upright at that edge's end, back along top edge
        // n+i and down upright i. With n = 4 and i = 4 this is {4, 9, -8, -12}: 4→1, 1→5, 5→8,
        // 8→4.
        faces.push_back({i, nextUpright, -(n + i), -(2 * n + i)});
    }
    // Reversing the order and negating every edge runs each face the other way round, so a
    // clockwise ring also gets faces that turn counter-clockwise seen from outside.
    if (area2 < 0.0) {
        for (CKTA_GeoPolyhedron3D::Face& face : faces) {
            std::reverse(face.begin(), face.end());
            for (int& edge : face) {
                edge = -edge;
            }
        }
    }

    auto body = CKTA_GeoPolyhedron3D::CreateObj();
    body->SetDimension(kSolidDimension);
    body->SetOrientation(kSolidOrientation);
    body->SetPoints(std::move(xyz));
    body->SetEdges(std::move(edges));
    body->SetFaces(std::move(faces));
    return body;
}

} // namespace femplt
