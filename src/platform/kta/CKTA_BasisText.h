#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoAngle.h"
#include "platform/kta/CKTA_GeoPoint.h"

#include <string>

// Text style. StartPointDef (the anchor at the insertion point) and Type are
// values of the host's enumerations, kept as given. The angle stays at the
// host default (0, HasTextAngle false) until set.
class CKTA_BasisTextStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_BasisTextStyle)
public:
    int Type() const { return m_type; }
    void SetType(int type) { m_type = type; }
    int StartPointDef() const { return m_startPointDef; }
    void SetStartPointDef(int value) { m_startPointDef = value; }
    bool IsScaleDependent() const { return m_scaleDependent; }
    void SetIsScaleDependent(bool value) { m_scaleDependent = value; }
    bool IsTextBlock() const { return m_textBlock; }
    void SetIsTextBlock(bool value) { m_textBlock = value; }
    bool HasTransparentBackground() const { return m_transparentBackground; }
    void SetHasTransparentBackground(bool value) { m_transparentBackground = value; }
    const CKTA_GeoAngle& TextAngle() const { return m_angle; }
    void SetTextAngle(const CKTA_GeoAngle& angle) {
        m_angle = angle;
        m_hasAngle = true;
    }
    bool HasTextAngle() const { return m_hasAngle; }

private:
    friend class CKTA_BasisText;
    int m_type = 0;
    int m_startPointDef = 0;
    bool m_scaleDependent = false;
    bool m_textBlock = false;
    bool m_transparentBackground = false;
    CKTA_GeoAngle m_angle;
    bool m_hasAngle = false;
};

// A text at a plan insertion point. The text is bytes as given (Windows-1252).
class CKTA_BasisText : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BasisText)
public:
    KTA_DECLARE_CREATE(CKTA_BasisText)

    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }
    // The insertion point itself: Set(x, y) on it moves the text.
    CKTA_SmartPtr<CKTA_GeoPoint2D> GetInsertionPoint() const { return m_insertionPoint; }
    CKTA_SmartPtr<CKTA_BasisTextStyle> Style() const { return m_style; }

private:
    std::string m_text;
    CKTA_SmartPtr<CKTA_GeoPoint2D> m_insertionPoint = CKTA_SmartPtr<CKTA_GeoPoint2D>::Make();
    CKTA_SmartPtr<CKTA_BasisTextStyle> m_style = CKTA_SmartPtr<CKTA_BasisTextStyle>::Make();
};
