/*
 * Implements registration, creation and list handling for the database object classes. The
 * CKTA_DBObject base gives each object a fresh object GUID with an empty drawing part, plus its
 * own common style and attribute set. It holds its geometry either directly or as a reader that
 * runs on the first GetGeometry. SetGeometry asks the class's AcceptsGeometry override whether the
 * kind fits. The slide, macro and owned-object setters replace their lists, dropping empty
 * handles, and SetMacro ties a placement and its style to the same macro.
 */
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"

KTA_IMPLEMENT_CLASS(CKTA_DBObject, CKTA_Object, nullptr)
KTA_IMPLEMENT_DYNCREATE(CKTA_BIE_Macro, CKTA_DBObject)
KTA_IMPLEMENT_DYNCREATE(CKTA_BIE_MacroSlide, CKTA_DBObject)
KTA_IMPLEMENT_DYNCREATE(CKTA_BIE_MacroPlacement, CKTA_DBObject)
KTA_IMPLEMENT_DYNCREATE(CKTA_BasisPolyhedron3D, CKTA_DBObject)
KTA_IMPLEMENT_DYNCREATE(CKTA_BasisPolyline2D, CKTA_DBObject)
KTA_IMPLEMENT_DYNCREATE(CKTA_BasisElementGroup, CKTA_DBObject)
KTA_IMPLEMENT_DYNCREATE(CKTA_BasisText, CKTA_DBObject)
KTA_IMPLEMENT_DYNCREATE(CKTA_BasisFilling, CKTA_DBObject)

KTA_IMPLEMENT_CREATE(CKTA_BIE_Macro)
KTA_IMPLEMENT_CREATE(CKTA_BIE_MacroSlide)
KTA_IMPLEMENT_CREATE(CKTA_BIE_MacroPlacement)
KTA_IMPLEMENT_CREATE(CKTA_BasisPolyhedron3D)
KTA_IMPLEMENT_CREATE(CKTA_BasisPolyline2D)
KTA_IMPLEMENT_CREATE(CKTA_BasisElementGroup)
KTA_IMPLEMENT_CREATE(CKTA_BasisText)
KTA_IMPLEMENT_CREATE(CKTA_BasisFilling)

CKTA_DBObject::CKTA_DBObject()
    : m_uuid(CKTA_GUID::Generate(), CKTA_GUID()),
      m_commonStyle(CKTA_SmartPtr<CKTA_CommonStyle>::Make()),
      m_attributes(CKTA_SmartPtr<CKTA_FreeAttributesStyle>::Make()) {}

CKTA_DBObject::~CKTA_DBObject() = default;

void CKTA_DBObject::SetGeometry(const CKTA_SmartPtr<CKTA_GeoObject>& geometry) {
    // An empty handle skips the class check and so always clears the geometry; a rejected one
    // throws with both class names and leaves the old geometry and reader untouched.
    if (geometry.IsValid() && !AcceptsGeometry(*geometry)) {
        throw CKTA_AppException(std::string("A ") + GetRuntimeClass()->m_lpszClassName +
                                " takes no geometry of class " +
                                geometry->GetRuntimeClass()->m_lpszClassName);
    }
    m_geometry = geometry;
    // Dropping the reader keeps a later GetGeometry from overwriting the geometry just set with
    // the one read from the drawing.
    m_geometryReader = nullptr;
}

CKTA_SmartPtr<CKTA_GeoObject> CKTA_DBObject::GetGeometry() const {
    // The reader runs at most once: its result is cached and the reader cleared, so later calls
    // return the cached handle.
    if (m_geometryReader) {
        m_geometry = m_geometryReader();
        m_geometryReader = nullptr;
    }
    return m_geometry;
}

// Base default: a class without an override takes no geometry, so SetGeometry throws for every
// non-empty handle.
bool CKTA_DBObject::AcceptsGeometry(const CKTA_GeoObject& geometry) const {
    (void)geometry;
    return false;
}

void CKTA_DBObject::AddOwnedObject(const CKTA_SmartPtr<CKTA_DBObject>& object) {
    (void)*object; // an empty handle is a caller error
    m_owned.push_back(object);
}

void CKTA_DBObject::SetOwnedObjects(const CKTA_DBObjectList& objects) {
    // The filtered list is built apart and swapped in at the end, keeping input order.
    CKTA_DBObjectList kept;
    for (const auto& object : objects) {
        if (object.IsValid()) {
            kept.push_back(object);
        }
    }
    m_owned = std::move(kept);
}

void CKTA_BIE_Macro::SetMacroSlides(const CKTA_MacroSlideList& slides) {
    m_slides.clear();
    for (const auto& slide : slides) {
        if (slide.IsValid()) {
            m_slides.push_back(slide);
        }
    }
}

void CKTA_BIE_MacroSlide::SetObjects(const CKTA_DBObjectList& objects) {
    m_objects.clear();
    for (const auto& object : objects) {
        if (object.IsValid()) {
            m_objects.push_back(object);
        }
    }
}

void CKTA_BIE_MacroPlacement::SetMacro(const CKTA_SmartPtr<CKTA_BIE_Macro>& macro) {
    m_macro = macro;
    // The style holds only a weak_ptr to the macro while the placement holds the handle; the
    // style's Type is read from the macro through this link.
    m_style->m_macro = macro.Shared();
}

// IsKindOf also accepts subclasses of the geometry class.
bool CKTA_BasisPolyhedron3D::AcceptsGeometry(const CKTA_GeoObject& geometry) const {
    return geometry.IsKindOf(CKTA_GeoPolyhedron3D::ExtractRuntimeClass());
}

bool CKTA_BasisPolyline2D::AcceptsGeometry(const CKTA_GeoObject& geometry) const {
    return geometry.IsKindOf(CKTA_GeoPolyline2D::ExtractRuntimeClass());
}

// A filling takes the same outline geometry as a plan polyline.
bool CKTA_BasisFilling::AcceptsGeometry(const CKTA_GeoObject& geometry) const {
    return geometry.IsKindOf(CKTA_GeoPolyline2D::ExtractRuntimeClass());
}
