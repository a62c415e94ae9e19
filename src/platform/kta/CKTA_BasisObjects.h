#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"

#include <string>

// A 3D body; its geometry is a CKTA_GeoPolyhedron3D.
class CKTA_BasisPolyhedron3D : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BasisPolyhedron3D)
public:
    KTA_DECLARE_CREATE(CKTA_BasisPolyhedron3D)

protected:
    bool AcceptsGeometry(const CKTA_GeoObject& geometry) const override;
};

// A plan polyline; its geometry is a CKTA_GeoPolyline2D.
class CKTA_BasisPolyline2D : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BasisPolyline2D)
public:
    KTA_DECLARE_CREATE(CKTA_BasisPolyline2D)

protected:
    bool AcceptsGeometry(const CKTA_GeoObject& geometry) const override;
};

class CKTA_BasisElementGroupStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_BasisElementGroupStyle)
public:
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
};

// A named group that carries attribute sets (the shared FEM settings).
class CKTA_BasisElementGroup : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BasisElementGroup)
public:
    KTA_DECLARE_CREATE(CKTA_BasisElementGroup)

    CKTA_SmartPtr<CKTA_BasisElementGroupStyle> Style() const { return m_style; }

private:
    CKTA_SmartPtr<CKTA_BasisElementGroupStyle> m_style =
        CKTA_SmartPtr<CKTA_BasisElementGroupStyle>::Make();
};
