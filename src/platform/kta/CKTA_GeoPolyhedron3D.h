#pragma once

#include "platform/kta/CKTA_GeoObject.h"
#include "platform/kta/CKTA_GeoPoint.h"

#include <utility>
#include <vector>

// Points, edges between them and faces bounded by edges. Points are one flat
// list x, y, z, x, y, z, ...; an edge is a pair of 1-based point numbers; a face
// is a list of 1-based edge numbers, negative when the edge runs backwards.
// Dimension and orientation are values of the host's enumerations, kept as given.
// The drawing checks the numbering when the owning object is stored.
class CKTA_GeoPolyhedron3D : public CKTA_GeoObject {
    KTA_DECLARE_CLASS(CKTA_GeoPolyhedron3D)
public:
    using Edge = std::pair<int, int>;
    using Face = std::vector<int>;

    static CKTA_SmartPtr<CKTA_GeoPolyhedron3D> CreateObj();
    CKTA_SmartPtr<CKTA_GeoObject> Clone() const override;

    void SetDimension(int dimension) { m_dimension = dimension; }
    int GetDimension() const { return m_dimension; }
    void SetOrientation(int orientation) { m_orientation = orientation; }
    int GetOrientation() const { return m_orientation; }

    // The flat coordinate list, to fill or read in place.
    std::vector<double>& Points() { return m_points; }
    const std::vector<double>& Points() const { return m_points; }
    void SetPoints(std::vector<double> flatXYZ) { m_points = std::move(flatXYZ); }
    int GetCountOfPoints() const { return static_cast<int>(m_points.size() / 3); }
    // Point by 0-based index, as a new point object; throws CKTA_AppException
    // when the index is outside 0 .. GetCountOfPoints() - 1.
    CKTA_SmartPtr<CKTA_GeoPoint3D> GetPoint(int index) const;

    void SetEdges(std::vector<Edge> edges) { m_edges = std::move(edges); }
    const std::vector<Edge>& GetEdges() const { return m_edges; }
    int GetCountOfEdges() const { return static_cast<int>(m_edges.size()); }

    void SetFaces(std::vector<Face> faces) { m_faces = std::move(faces); }
    const std::vector<Face>& GetFaces() const { return m_faces; }

    // Every point moved by the matrix.
    void Transform(const CKTA_GeoMatrix_4x4& matrix);
    // Empty string when the numbering is consistent, else what is wrong.
    std::string CheckNumbering() const;

    bool operator==(const CKTA_GeoPolyhedron3D& other) const;

private:
    int m_dimension = 0;
    int m_orientation = 0;
    std::vector<double> m_points;
    std::vector<Edge> m_edges;
    std::vector<Face> m_faces;
};
