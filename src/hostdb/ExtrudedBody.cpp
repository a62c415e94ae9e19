#include "hostdb/ExtrudedBody.h"

#include <cmath>
#include <stdexcept>

namespace {

// A section whose normal is this close to square to the extrusion gives a
// body without volume.
constexpr double kFlatSectionTolerance = 1e-9;

// The section's area normal (Newell): the direction from which its points are
// seen running counter-clockwise, with the length of twice its area.
CStdPoint3D SectionNormal(const CStdPoint3DArray& section) {
    CStdPoint3D normal;
    const int n = section.GetSize();
    for (int i = 0; i < n; ++i) {
        const CStdPoint3D& p = section[i];
        const CStdPoint3D& q = section[(i + 1) % n];
        normal.x += (p.y - q.y) * (p.z + q.z);
        normal.y += (p.z - q.z) * (p.x + q.x);
        normal.z += (p.x - q.x) * (p.y + q.y);
    }
    return normal;
}

void AppendTransformed(std::vector<double>& xyz, const CKTA_GeoMatrix_4x4& matrix, double x,
                       double y, double z) {
    matrix.TransformPoint(x, y, z);
    xyz.insert(xyz.end(), {x, y, z});
}

} // namespace

CKTA_SmartPtr<CKTA_GeoPolyhedron3D>
Tarsel_FemPlatte_KTA_CreatePolyhedron2(const CStdPoint3DArray& section, const double& dx,
                                       const double& dy, CKTA_SmartPtr<CKTA_GeoMatrix_4x4> matrix) {
    const int n = section.GetSize();
    if (n < 3) {
        throw std::invalid_argument("extruded body: the cross-section needs at least 3 points");
    }
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0) || !std::isfinite(length)) {
        throw std::invalid_argument("extruded body: the extrusion has no length");
    }
    // The start face runs through the section in the order taken, so it faces
    // outwards when the section's normal points against the extrusion.
    const CStdPoint3D normal = SectionNormal(section);
    const double normalLength =
        std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    const double along = (normal.x * dx + normal.y * dy) / length;
    if (!(std::abs(along) > kFlatSectionTolerance * normalLength)) {
        throw std::invalid_argument(
            "extruded body: the cross-section encloses no area across the extrusion");
    }
    const CKTA_GeoMatrix_4x4& m = *matrix;

    CStdPoint3DArray ordered;
    if (along > 0.0) {
        for (int i = n - 1; i >= 0; --i) {
            ordered.Add(section[i]);
        }
    } else {
        ordered = section;
    }

    std::vector<double> xyz;
    xyz.reserve(static_cast<std::size_t>(6 * n));
    for (const CStdPoint3D& p : ordered) {
        AppendTransformed(xyz, m, p.x, p.y, p.z);
    }
    for (const CStdPoint3D& p : ordered) {
        AppendTransformed(xyz, m, p.x + dx, p.y + dy, p.z);
    }

    // 1-based numbering throughout: start ring, end ring, lengthwise edges.
    std::vector<CKTA_GeoPolyhedron3D::Edge> edges;
    edges.reserve(static_cast<std::size_t>(3 * n));
    for (int i = 1; i <= n; ++i) {
        edges.emplace_back(i, i < n ? i + 1 : 1);
    }
    for (int j = 1; j <= n; ++j) {
        edges.emplace_back(n + j, j < n ? n + j + 1 : n + 1);
    }
    for (int k = 1; k <= n; ++k) {
        edges.emplace_back(k, n + k);
    }

    // A negative edge number runs the edge backwards; every edge is run once
    // each way, so all faces turn the same way.
    std::vector<CKTA_GeoPolyhedron3D::Face> faces;
    faces.reserve(static_cast<std::size_t>(n + 2));
    CKTA_GeoPolyhedron3D::Face startCap;
    for (int i = 1; i <= n; ++i) {
        startCap.push_back(i);
    }
    CKTA_GeoPolyhedron3D::Face endCap;
    for (int e = 2 * n; e >= n + 1; --e) {
        endCap.push_back(-e);
    }
    faces.push_back(std::move(startCap));
    faces.push_back(std::move(endCap));
    for (int i = 1; i <= n; ++i) {
        const int nextLengthwise = i < n ? 2 * n + i + 1 : 2 * n + 1;
        faces.push_back({-i, 2 * n + i, n + i, -nextLengthwise});
    }

    auto body = CKTA_GeoPolyhedron3D::CreateObj();
    body->SetDimension(3);
    body->SetOrientation(1);
    body->Points() = std::move(xyz);
    body->SetEdges(std::move(edges));
    body->SetFaces(std::move(faces));
    return body;
}
