/*
 * Implements the geometry values: angle conversion, the 4x4 matrix, 2D and 3D points, the
 * polyhedron and the plan polyline. Points and polyhedra move by handing their coordinates to
 * CKTA_GeoMatrix_4x4::TransformPoint, which applies p' = M * p with the translation in the last
 * column. Every Clone copy-constructs a new object of the same class through Make. The polyline
 * and polyhedron accessors hand out new point objects rather than their stored values, so edits to
 * those objects do not reach the owner. Index errors throw CKTA_AppException with the bad index in
 * the message.
 */
#include "platform/kta/CKTA_Geometry.h"

#include <cmath>
#include <numbers>
#include <string>

KTA_IMPLEMENT_CLASS(CKTA_GeoObject, CKTA_Object, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_GeoMatrix_4x4, CKTA_GeoObject, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_GeoPoint2D, CKTA_GeoObject, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_GeoPoint3D, CKTA_GeoObject, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_GeoPolyhedron3D, CKTA_GeoObject, nullptr)
KTA_IMPLEMENT_CLASS(CKTA_GeoPolyline2D, CKTA_GeoObject, nullptr)

CKTA_GeoAngle CKTA_GeoAngle::Deg(double degrees) {
    // Example: 180 degrees gives pi radians; GetDeg converts back, up to rounding.
    return CKTA_GeoAngle(degrees * std::numbers::pi / 180.0);
}

double CKTA_GeoAngle::GetDeg() const {
    return m_radians * 180.0 / std::numbers::pi;
}

// --- matrix ---------------------------------------------------------------

CKTA_SmartPtr<CKTA_GeoMatrix_4x4> CKTA_GeoMatrix_4x4::CreateObj() {
    return CKTA_SmartPtr<CKTA_GeoMatrix_4x4>::Make();
}

CKTA_SmartPtr<CKTA_GeoObject> CKTA_GeoMatrix_4x4::Clone() const {
    return CKTA_SmartPtr<CKTA_GeoMatrix_4x4>::Make(*this);
}

void CKTA_GeoMatrix_4x4::IdentityMatrix() {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m_values[r][c] = r == c ? 1.0 : 0.0;
        }
    }
}

void CKTA_GeoMatrix_4x4::MatrixProdukt(const CKTA_GeoMatrix_4x4& other) {
    // The product goes into a temporary because each entry reads a whole row of m_values; writing
    // in place would feed already overwritten entries into later sums. Example: this =
    // Translation(5, 0, 0), other = rotation by pi/2; the point (1, 0) is first rotated to (0, 1),
    // then shifted to (5, 1).
    double product[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += m_values[r][k] * other.m_values[k][c];
            }
            product[r][c] = sum;
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m_values[r][c] = product[r][c];
        }
    }
}

void CKTA_GeoMatrix_4x4::RotationAround_Z_Axis(double angle) {
    // Resets to identity first so that z, w and the translation column keep nothing from an
    // earlier use. Example: angle pi/2 gives c = 0, s = 1 and maps (1, 0, 0) to (0, 1, 0).
    IdentityMatrix();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m_values[0][0] = c;
    m_values[0][1] = -s;
    m_values[1][0] = s;
    m_values[1][1] = c;
}

void CKTA_GeoMatrix_4x4::Translation(double dx, double dy, double dz) {
    // Also resets, so an earlier rotation is replaced, not combined; MatrixProdukt is the way to
    // combine them.
    IdentityMatrix();
    m_values[0][3] = dx;
    m_values[1][3] = dy;
    m_values[2][3] = dz;
}

bool CKTA_GeoMatrix_4x4::IsIdentity() const {
    // Compares exactly against a newly built identity, so one entry off by rounding makes this
    // false.
    return *this == CKTA_GeoMatrix_4x4();
}

// Shared range check of Get and Set: both indices must lie in 0..3.
static void checkMatrixIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        throw CKTA_AppException("Matrix element (" + std::to_string(row) + ", " +
                                std::to_string(column) + ") does not exist");
    }
}

double CKTA_GeoMatrix_4x4::Get(int row, int column) const {
    checkMatrixIndex(row, column);
    return m_values[row][column];
}

void CKTA_GeoMatrix_4x4::Set(int row, int column, double value) {
    checkMatrixIndex(row, column);
    m_values[row][column] = value;
}

void CKTA_GeoMatrix_4x4::TransformPoint(double& x, double& y, double& z) const {
    // The fourth component of 1 is what lets the last column act as a translation.
    const double in[4] = {x, y, z, 1.0};
    double out[4];
    for (int r = 0; r < 4; ++r) {
        out[r] = m_values[r][0] * in[0] + m_values[r][1] * in[1] + m_values[r][2] * in[2] +
                 m_values[r][3] * in[3];
    }
    // Affine matrices keep w = 1; a projective one is divided through.
    if (out[3] != 1.0 && out[3] != 0.0) {
        out[0] /= out[3];
        out[1] /= out[3];
        out[2] /= out[3];
    }
    x = out[0];
    y = out[1];
    z = out[2];
}

bool CKTA_GeoMatrix_4x4::operator==(const CKTA_GeoMatrix_4x4& other) const {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (m_values[r][c] != other.m_values[r][c]) {
                return false;
            }
        }
    }
    return true;
}

// --- points ---------------------------------------------------------------

CKTA_SmartPtr<CKTA_GeoPoint2D> CKTA_GeoPoint2D::CreateObj(double x, double y) {
    return CKTA_SmartPtr<CKTA_GeoPoint2D>::Make(x, y);
}

CKTA_SmartPtr<CKTA_GeoObject> CKTA_GeoPoint2D::Clone() const {
    return CKTA_SmartPtr<CKTA_GeoPoint2D>::Make(*this);
}

void CKTA_GeoPoint2D::Transform(const CKTA_GeoMatrix_4x4& matrix) {
    // z starts at 0 and its transformed value is dropped, so a matrix that only translates along z
    // leaves the plan point unchanged.
    double z = 0.0;
    matrix.TransformPoint(m_x, m_y, z);
}

CKTA_SmartPtr<CKTA_GeoPoint3D> CKTA_GeoPoint3D::CreateObj(double x, double y, double z) {
    return CKTA_SmartPtr<CKTA_GeoPoint3D>::Make(x, y, z);
}

CKTA_SmartPtr<CKTA_GeoObject> CKTA_GeoPoint3D::Clone() const {
    return CKTA_SmartPtr<CKTA_GeoPoint3D>::Make(*this);
}

void CKTA_GeoPoint3D::Transform(const CKTA_GeoMatrix_4x4& matrix) {
    matrix.TransformPoint(m_x, m_y, m_z);
}

// --- polyhedron -----------------------------------------------------------

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> CKTA_GeoPolyhedron3D::CreateObj() {
    return CKTA_SmartPtr<CKTA_GeoPolyhedron3D>::Make();
}

CKTA_SmartPtr<CKTA_GeoObject> CKTA_GeoPolyhedron3D::Clone() const {
    return CKTA_SmartPtr<CKTA_GeoPolyhedron3D>::Make(*this);
}

CKTA_SmartPtr<CKTA_GeoPoint3D> CKTA_GeoPolyhedron3D::GetPoint(int index) const {
    if (index < 0 || index >= GetCountOfPoints()) {
        throw CKTA_AppException("Polyhedron point " + std::to_string(index) + " does not exist (" +
                                std::to_string(GetCountOfPoints()) + " points)");
    }
    // Point i starts at coordinate 3 * i; e.g. index 2 reads coordinates 6, 7 and 8.
    const std::size_t at = static_cast<std::size_t>(index) * 3;
    return CKTA_GeoPoint3D::CreateObj(m_points[at], m_points[at + 1], m_points[at + 2]);
}

void CKTA_GeoPolyhedron3D::Transform(const CKTA_GeoMatrix_4x4& matrix) {
    // Stops once fewer than three coordinates remain, so a trailing incomplete point is left as it
    // is; e.g. 7 coordinates move 2 points and keep the last value.
    for (std::size_t at = 0; at + 2 < m_points.size(); at += 3) {
        matrix.TransformPoint(m_points[at], m_points[at + 1], m_points[at + 2]);
    }
}

std::string CKTA_GeoPolyhedron3D::CheckNumbering() const {
    // The checks run in the order coordinates, edges, faces, and only the first problem found is
    // reported, with 1-based edge and face numbers in the text.
    if (m_points.size() % 3 != 0) {
        return "the point list holds " + std::to_string(m_points.size()) +
               " coordinates, not a multiple of 3";
    }
    const int points = GetCountOfPoints();
    for (std::size_t i = 0; i < m_edges.size(); ++i) {
        const auto [a, b] = m_edges[i];
        if (a < 1 || a > points || b < 1 || b > points) {
            return "edge " + std::to_string(i + 1) + " (" + std::to_string(a) + ", " +
                   std::to_string(b) + ") refers to a point outside 1.." + std::to_string(points);
        }
    }
    const int edges = GetCountOfEdges();
    for (std::size_t f = 0; f < m_faces.size(); ++f) {
        for (int e : m_faces[f]) {
            // Edge number 0 has no meaning in the signed 1-based scheme; with 3 edges, -3 and 3
            // pass while 0 and 4 fail.
            if (e == 0 || e < -edges || e > edges) {
                return "face " + std::to_string(f + 1) + " refers to edge " + std::to_string(e) +
                       " outside +-1.." + std::to_string(edges);
            }
        }
    }
    return {};
}

bool CKTA_GeoPolyhedron3D::operator==(const CKTA_GeoPolyhedron3D& other) const {
    return m_dimension == other.m_dimension && m_orientation == other.m_orientation &&
           m_points == other.m_points && m_edges == other.m_edges && m_faces == other.m_faces;
}

// --- polyline -------------------------------------------------------------

CKTA_SmartPtr<CKTA_GeoPolyline2D> CKTA_GeoPolyline2D::CreateObj() {
    return CKTA_SmartPtr<CKTA_GeoPolyline2D>::Make();
}

CKTA_SmartPtr<CKTA_GeoObject> CKTA_GeoPolyline2D::Clone() const {
    return CKTA_SmartPtr<CKTA_GeoPolyline2D>::Make(*this);
}

void CKTA_GeoPolyline2D::SetPoints(const CKTA_GeoPoint2DList& points) {
    std::vector<CKTA_GeoPoint2D> copies;
    copies.reserve(points.size());
    for (const auto& point : points) {
        copies.emplace_back(point->X(), point->Y());
    }
    // Assigned only after every point is copied, so an exception from an empty handle leaves the
    // old points in place.
    m_points = std::move(copies);
}

CKTA_GeoPoint2DList CKTA_GeoPolyline2D::GetPoints() const {
    CKTA_GeoPoint2DList points;
    points.reserve(m_points.size());
    for (const auto& point : m_points) {
        points.push_back(CKTA_GeoPoint2D::CreateObj(point.X(), point.Y()));
    }
    return points;
}

CKTA_SmartPtr<CKTA_GeoPoint2D> CKTA_GeoPolyline2D::GetPoint(int index) const {
    if (index < 0 || index >= GetCountOfPoints()) {
        throw CKTA_AppException("Polyline point " + std::to_string(index) + " does not exist (" +
                                std::to_string(GetCountOfPoints()) + " points)");
    }
    const auto& point = m_points[static_cast<std::size_t>(index)];
    return CKTA_GeoPoint2D::CreateObj(point.X(), point.Y());
}
