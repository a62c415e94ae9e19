// The extruded prism for 3D views: numbering, placement by the matrix and the
// outward orientation whichever way the section was entered.

#include "hostdb/ExtrudedBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using Edge = CKTA_GeoPolyhedron3D::Edge;
using Face = CKTA_GeoPolyhedron3D::Face;

// A plain coordinate triple, so the volume sum below can read the body's points by name.
struct Vec {
    double x, y, z;
};

// Points() is one flat list of x, y, z values, and the index is one-based. Point 1 is read from
// entries 0 to 2, and point 4 from entries 9 to 11. An index below 1 or above the point count
// reads outside the list.
Vec PointOf(const CKTA_GeoPolyhedron3D& body, int oneBased) {
    const auto& p = body.Points();
    const std::size_t i = static_cast<std::size_t>(oneBased - 1) * 3;
    return {p[i], p[i + 1], p[i + 2]};
}

// Volume by the divergence theorem: positive when every face turns
// counter-clockwise seen from outside.
double SignedVolume(const CKTA_GeoPolyhedron3D& body) {
    // Accumulates six times the volume, because each triangle's scalar triple product with the
    // origin is six times the tetrahedron it spans.
    double sixTimes = 0.0;
    for (const Face& face : body.GetFaces()) {
        std::vector<Vec> loop;
        // A positive edge number walks its edge from first to second, and a negative one walks it
        // backwards. Each edge therefore adds the point it starts from in walking order. Face {-1,
        // 9, 5, -10} gives 2 (edge 1 reversed), 1, 5 and 6 (edge 10 reversed).
        for (int signedEdge : face) {
            const Edge& e = body.GetEdges()[static_cast<std::size_t>(std::abs(signedEdge) - 1)];
            loop.push_back(PointOf(body, signedEdge > 0 ? e.first : e.second));
        }
        // Fans the face out from its first point, giving triangles (0,1,2), (0,2,3) and so on. A
        // face with fewer than three points adds nothing.
        for (std::size_t k = 1; k + 1 < loop.size(); ++k) {
            const Vec& a = loop[0];
            const Vec& b = loop[k];
            const Vec& c = loop[k + 1];
            // The determinant of a, b and c, which is a · (b × c).
            sixTimes += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                        a.z * (b.x * c.y - b.y * c.x);
        }
    }
    // Divides by 6 to turn the summed determinants into the volume.
    return sixTimes / 6.0;
}

// A wall cross-section 200 wide and 3000 high at the origin, square to the x
// axis, entered counter-clockwise seen from +x.
CStdPoint3DArray WallSection() {
    CStdPoint3DArray s;
    s.Add(CStdPoint3D(0.0, -100.0, 0.0));
    s.Add(CStdPoint3D(0.0, 100.0, 0.0));
    s.Add(CStdPoint3D(0.0, 100.0, 3000.0));
    s.Add(CStdPoint3D(0.0, -100.0, 3000.0));
    return s;
}

// Copies the points from last to first. An empty array gives an empty array.
CStdPoint3DArray Reversed(const CStdPoint3DArray& points) {
    CStdPoint3DArray r;
    for (int i = points.GetSize() - 1; i >= 0; --i) {
        r.Add(points[i]);
    }
    return r;
}

// Each call returns its own newly created matrix object.
CKTA_SmartPtr<CKTA_GeoMatrix_4x4> Identity() {
    return CKTA_GeoMatrix_4x4::CreateObj();
}

TEST(CreatePolyhedron2, NumbersRingsLengthwiseEdgesAndFacesOfAFourPointSection) {
    // Extrudes the reversed section by 5000 along x. Points 1 to 4 form the start ring and points
    // 5 to 8 the end ring. Edges 1 to 4 and 5 to 8 are the two rings, and edges 9 to 12 join each
    // point i to point i + 4.
    const auto body =
        Tarsel_FemPlatte_KTA_CreatePolyhedron2(Reversed(WallSection()), 5000.0, 0.0, Identity());
    EXPECT_EQ(body->GetDimension(), 3);
    EXPECT_EQ(body->GetOrientation(), 1);
    EXPECT_EQ(body->GetCountOfPoints(), 8);
    EXPECT_EQ(body->GetEdges(), (std::vector<Edge>{{1, 2},
                                                   {2, 3},
                                                   {3, 4},
                                                   {4, 1},
                                                   {5, 6},
                                                   {6, 7},
                                                   {7, 8},
                                                   {8, 5},
                                                   {1, 5},
                                                   {2, 6},
                                                   {3, 7},
                                                   {4, 8}}));
    // The start cap uses its ring edges forwards and the end cap uses its ring edges backwards, so
    // the two caps turn opposite ways. Side face k is {-k, 8 + k, 4 + k, -(9 + k)}, and the last
    // one wraps round to edge 9: {-4, 12, 8, -9}.
    EXPECT_EQ(body->GetFaces(), (std::vector<Face>{{1, 2, 3, 4},
                                                   {-8, -7, -6, -5},
                                                   {-1, 9, 5, -10},
                                                   {-2, 10, 6, -11},
                                                   {-3, 11, 7, -12},
                                                   {-4, 12, 8, -9}}));
    EXPECT_EQ(body->CheckNumbering(), "");
}

TEST(CreatePolyhedron2, EitherSectionOrderGivesTheSameOutwardBody) {
    const auto forward =
        Tarsel_FemPlatte_KTA_CreatePolyhedron2(WallSection(), 5000.0, 0.0, Identity());
    const auto backward =
        Tarsel_FemPlatte_KTA_CreatePolyhedron2(Reversed(WallSection()), 5000.0, 0.0, Identity());
    // The expected volume is 200 × 3000 × 5000 = 3e9. A positive sign for both inputs shows that
    // the faces point outwards whichever order the section was given in.
    EXPECT_NEAR(SignedVolume(*forward), 200.0 * 3000.0 * 5000.0, 1e-3);
    EXPECT_NEAR(SignedVolume(*backward), 200.0 * 3000.0 * 5000.0, 1e-3);
    // Seen along the extrusion the section runs counter-clockwise, so it would
    // face inwards: it is taken from its last point.
    EXPECT_EQ(forward->Points(), backward->Points());
    // Reversing the forward section starts it at (0, -100, 3000). This is the same first point as
    // the reversed input, which is why the two point lists compare equal.
    EXPECT_DOUBLE_EQ(PointOf(*forward, 1).y, -100.0);
    EXPECT_DOUBLE_EQ(PointOf(*forward, 1).z, 3000.0);
}

TEST(CreatePolyhedron2, SlantedExtrusionAndMatrixMoveBothRings) {
    auto move = CKTA_GeoMatrix_4x4::CreateObj();
    move->Translation(1000.0, 2000.0, 10.0);
    // (-40, 30) is at right angles to (3, 4), since -120 + 120 = 0. The triangle's legs are 50 in
    // plan and 100 in height.
    CStdPoint3DArray section; // square to the direction (3, 4)
    section.Add(CStdPoint3D(0.0, 0.0, 0.0));
    section.Add(CStdPoint3D(-40.0, 30.0, 0.0));
    section.Add(CStdPoint3D(-40.0, 30.0, 100.0));
    const auto body = Tarsel_FemPlatte_KTA_CreatePolyhedron2(section, 300.0, 400.0, move);
    ASSERT_EQ(body->GetCountOfPoints(), 6);
    for (int i = 1; i <= 3; ++i) {
        const Vec start = PointOf(*body, i);
        const Vec end = PointOf(*body, i + 3);
        // Each end point lies exactly one extrusion vector (300, 400, 0) from its start point
        // after the move. The matrix therefore moves both rings by the same amount.
        EXPECT_DOUBLE_EQ(end.x - start.x, 300.0);
        EXPECT_DOUBLE_EQ(end.y - start.y, 400.0);
        EXPECT_DOUBLE_EQ(end.z, start.z);
    }
    for (int i = 1; i <= 3; ++i) { // the section points, moved by the matrix
        const Vec p = PointOf(*body, i);
        bool found = false;
        // Any section point may match, because the ring can start from the section's last point
        // rather than its first.
        for (const CStdPoint3D& q : section) {
            found = found || (p.x == q.x + 1000.0 && p.y == q.y + 2000.0 && p.z == q.z + 10.0);
        }
        EXPECT_TRUE(found) << "point " << i;
    }
    // The area is 0.5 × 50 × 100 = 2500 and the extrusion length is sqrt(300² + 400²) = 500. Their
    // product gives 1.25e6.
    EXPECT_NEAR(SignedVolume(*body), 0.5 * 50.0 * 100.0 * 500.0, 1e-6);
}

TEST(CreatePolyhedron2, RefusesSectionsAndDirectionsThatGiveNoBody) {
    CStdPoint3DArray twoPoints;
    twoPoints.Add(CStdPoint3D(0.0, 0.0, 0.0));
    twoPoints.Add(CStdPoint3D(0.0, 0.0, 100.0));
    // Two points span no area.
    EXPECT_THROW(Tarsel_FemPlatte_KTA_CreatePolyhedron2(twoPoints, 1.0, 0.0, Identity()),
                 std::invalid_argument);
    // A zero direction gives no length.
    EXPECT_THROW(Tarsel_FemPlatte_KTA_CreatePolyhedron2(WallSection(), 0.0, 0.0, Identity()),
                 std::invalid_argument);
    // The section lies in a plane that contains the extrusion direction.
    EXPECT_THROW(Tarsel_FemPlatte_KTA_CreatePolyhedron2(WallSection(), 0.0, 500.0, Identity()),
                 std::invalid_argument);
}

} // namespace
