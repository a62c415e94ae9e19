/*
 * Declares plan (2D) and spatial (3D) point values that are held through handles, cloned as
 * geometry objects and moved by a 4x4 matrix. The matrix type is only declared forward, because
 * Transform takes it by reference and its body lives with the other geometry code.
 */
#pragma once

#include "platform/kta/CKTA_GeoObject.h"

class CKTA_GeoMatrix_4x4;

class CKTA_GeoPoint2D : public CKTA_GeoObject {
    KTA_DECLARE_CLASS(CKTA_GeoPoint2D)
public:
    CKTA_GeoPoint2D() = default;
    CKTA_GeoPoint2D(double x, double y) : m_x(x), m_y(y) {}
    static CKTA_SmartPtr<CKTA_GeoPoint2D> CreateObj(double x = 0.0, double y = 0.0);
    CKTA_SmartPtr<CKTA_GeoObject> Clone() const override;

    void Set(double x, double y) {
        m_x = x;
        m_y = y;
    }
    double X() const { return m_x; }
    double Y() const { return m_y; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    // Transforms (x, y, 0) and keeps x and y.
    void Transform(const CKTA_GeoMatrix_4x4& matrix);

    // Exact comparison of the doubles with no tolerance, so a coordinate computed as 0.1 + 0.2
    // does not equal one set to 0.3.
    bool operator==(const CKTA_GeoPoint2D& other) const {
        return m_x == other.m_x && m_y == other.m_y;
    }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};

class CKTA_GeoPoint3D : public CKTA_GeoObject {
    KTA_DECLARE_CLASS(CKTA_GeoPoint3D)
public:
    CKTA_GeoPoint3D() = default;
    CKTA_GeoPoint3D(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}
    static CKTA_SmartPtr<CKTA_GeoPoint3D> CreateObj(double x = 0.0, double y = 0.0, double z = 0.0);
    CKTA_SmartPtr<CKTA_GeoObject> Clone() const override;

    void Set(double x, double y, double z) {
        m_x = x;
        m_y = y;
        m_z = z;
    }
    double X() const { return m_x; }
    double Y() const { return m_y; }
    double Z() const { return m_z; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetZ(double z) { m_z = z; }
    void Transform(const CKTA_GeoMatrix_4x4& matrix);
    // The handle is dereferenced, so an empty one throws CKTA_NullReferenceException before any
    // coordinate changes.
    void Transform(const CKTA_SmartPtr<CKTA_GeoMatrix_4x4>& matrix) { Transform(*matrix); }

    bool operator==(const CKTA_GeoPoint3D& other) const {
        return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
    }

private:
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};
