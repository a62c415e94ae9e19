#pragma once

#include "platform/kta/CKTA_GeoObject.h"
#include "platform/kta/CKTA_GeoPoint.h"

#include <vector>

using CKTA_GeoPoint2DList = std::vector<CKTA_SmartPtr<CKTA_GeoPoint2D>>;

// A plan polyline. It keeps copies of the points it is given; a closed
// outline repeats its first point at the end.
class CKTA_GeoPolyline2D : public CKTA_GeoObject {
    KTA_DECLARE_CLASS(CKTA_GeoPolyline2D)
public:
    static CKTA_SmartPtr<CKTA_GeoPolyline2D> CreateObj();
    CKTA_SmartPtr<CKTA_GeoObject> Clone() const override;

    // Throws CKTA_NullReferenceException for an empty handle in the list.
    void SetPoints(const CKTA_GeoPoint2DList& points);
    void AddPoint(double x, double y) { m_points.emplace_back(x, y); }
    void RemoveAllPoints() { m_points.clear(); }
    // New point objects, in order.
    CKTA_GeoPoint2DList GetPoints() const;
    int GetCountOfPoints() const { return static_cast<int>(m_points.size()); }
    // 0-based; throws CKTA_AppException outside the list.
    CKTA_SmartPtr<CKTA_GeoPoint2D> GetPoint(int index) const;
    const std::vector<CKTA_GeoPoint2D>& Points() const { return m_points; }

    bool operator==(const CKTA_GeoPolyline2D& other) const { return m_points == other.m_points; }

private:
    std::vector<CKTA_GeoPoint2D> m_points;
};
