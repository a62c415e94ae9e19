#pragma once

#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoPoint.h"

// Slide style: the view the slide is for (a value of the host's enumeration,
// kept as given) and its reference point.
class CKTA_BIE_MacroSlideStyle : public CKTA_Object {
    KTA_DECLARE_CLASS(CKTA_BIE_MacroSlideStyle)
public:
    int ViewType() const { return m_viewType; }
    void SetViewType(int viewType) { m_viewType = viewType; }
    CKTA_SmartPtr<CKTA_GeoPoint3D> ReferencePoint() const { return m_referencePoint; }
    void SetReferencePoint(const CKTA_GeoPoint3D& point) { *m_referencePoint = point; }
    void SetReferencePoint(const CKTA_SmartPtr<CKTA_GeoPoint3D>& point) {
        *m_referencePoint = *point;
    }

private:
    int m_viewType = 0;
    CKTA_SmartPtr<CKTA_GeoPoint3D> m_referencePoint = CKTA_SmartPtr<CKTA_GeoPoint3D>::Make();
};

// One view of a macro: an ordered list of drawing objects.
class CKTA_BIE_MacroSlide : public CKTA_DBObject {
    KTA_DECLARE_CLASS(CKTA_BIE_MacroSlide)
public:
    KTA_DECLARE_CREATE(CKTA_BIE_MacroSlide)

    CKTA_SmartPtr<CKTA_BIE_MacroSlideStyle> Style() const { return m_style; }
    // Empty handles in the list are skipped.
    void SetObjects(const CKTA_DBObjectList& objects);
    const CKTA_DBObjectList& GetObjects() const { return m_objects; }

private:
    CKTA_SmartPtr<CKTA_BIE_MacroSlideStyle> m_style =
        CKTA_SmartPtr<CKTA_BIE_MacroSlideStyle>::Make();
    CKTA_DBObjectList m_objects;
};
