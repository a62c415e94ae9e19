#pragma once

#include "platform/kta/CKTA_GeoObject.h"

// Homogeneous transformation. Points are columns: p' = M * p, with the
// translation in the last column. A new matrix is the identity.
class CKTA_GeoMatrix_4x4 : public CKTA_GeoObject {
    KTA_DECLARE_CLASS(CKTA_GeoMatrix_4x4)
public:
    CKTA_GeoMatrix_4x4() { IdentityMatrix(); }
    static CKTA_SmartPtr<CKTA_GeoMatrix_4x4> CreateObj();
    CKTA_SmartPtr<CKTA_GeoObject> Clone() const override;

    void IdentityMatrix();
    // this := this * other: other is applied to a point first, then this.
    void MatrixProdukt(const CKTA_GeoMatrix_4x4& other);
    void MatrixProdukt(const CKTA_SmartPtr<CKTA_GeoMatrix_4x4>& other) { MatrixProdukt(*other); }
    // Makes this the rotation by angle (radians, counter-clockwise seen from
    // above) about the z axis through the origin.
    void RotationAround_Z_Axis(double angle);
    // Makes this the translation by (dx, dy, dz).
    void Translation(double dx, double dy, double dz);

    bool IsIdentity() const;
    double Get(int row, int column) const;
    void Set(int row, int column, double value);
    // Transforms (x, y, z) in place.
    void TransformPoint(double& x, double& y, double& z) const;

    bool operator==(const CKTA_GeoMatrix_4x4& other) const;

private:
    double m_values[4][4];
};
