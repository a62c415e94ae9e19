#pragma once

#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"

// Gradient fill from the first to the second colour.
class CKTA_BasisGradientFillingStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_BasisGradientFillingStyle)
public:
    static CKTA_SmartPtr<CKTA_BasisGradientFillingStyle> CreateObj();
    const CKTA_Color& FirstColor() const { return m_first; }
    void SetFirstColor(const CKTA_Color& color) { m_first = color; }
    const CKTA_Color& SecondColor() const { return m_second; }
    void SetSecondColor(const CKTA_Color& color) { m_second = color; }

private:
    CKTA_Color m_first;
    CKTA_Color m_second;
};

// A filled plan area; its geometry is the outline, a CKTA_GeoPolyline2D.
class CKTA_BasisFilling : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BasisFilling)
public:
    KTA_DECLARE_CREATE(CKTA_BasisFilling)

    // The fill style itself; SetFillingStyle copies the given one.
    CKTA_SmartPtr<CKTA_BasisGradientFillingStyle> Style() const { return m_style; }
    void SetFillingStyle(const CKTA_SmartPtr<CKTA_BasisGradientFillingStyle>& style) {
        *m_style = *style;
    }

protected:
    bool AcceptsGeometry(const CKTA_GeoObject& geometry) const override;

private:
    CKTA_SmartPtr<CKTA_BasisGradientFillingStyle> m_style =
        CKTA_SmartPtr<CKTA_BasisGradientFillingStyle>::Make();
};
