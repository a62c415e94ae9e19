#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoPoint.h"

#include <string>
#include <vector>

class CKTA_BIE_MacroSlide;
using CKTA_MacroSlideList = std::vector<CKTA_SmartPtr<CKTA_BIE_MacroSlide>>;

// Macro style: kind (Type), element kind number (SubType), name and insertion
// point. Getters carry the property's name, setters Set + name.
class CKTA_BIE_MacroStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_BIE_MacroStyle)
public:
    int Type() const { return m_type; }
    void SetType(int type) { m_type = type; }
    int SubType() const { return m_subType; }
    void SetSubType(int subType) { m_subType = subType; }
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // The insertion point itself: changing it changes the style.
    CKTA_SmartPtr<CKTA_GeoPoint3D> GetInsertionPoint() const { return m_insertionPoint; }
    void SetInsertionPoint(const CKTA_GeoPoint3D& point) { *m_insertionPoint = point; }
    void SetInsertionPoint(const CKTA_SmartPtr<CKTA_GeoPoint3D>& point) {
        *m_insertionPoint = *point;
    }

private:
    int m_type = 0;
    int m_subType = 0;
    std::string m_name;
    CKTA_SmartPtr<CKTA_GeoPoint3D> m_insertionPoint = CKTA_SmartPtr<CKTA_GeoPoint3D>::Make();
};

// A macro: an ordered list of slides (views) that placements show.
class CKTA_BIE_Macro : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BIE_Macro)
public:
    KTA_DECLARE_CREATE(CKTA_BIE_Macro)

    CKTA_SmartPtr<CKTA_BIE_MacroStyle> Style() const { return m_style; }
    // Empty handles in the list are skipped.
    void SetMacroSlides(const CKTA_MacroSlideList& slides);
    const CKTA_MacroSlideList& GetMacroSlides() const { return m_slides; }

private:
    CKTA_SmartPtr<CKTA_BIE_MacroStyle> m_style = CKTA_SmartPtr<CKTA_BIE_MacroStyle>::Make();
    CKTA_MacroSlideList m_slides;
};
