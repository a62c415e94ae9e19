/*
 * Turns an element's bodies and plan items into a stored macro. Each body becomes a slide holding
 * one polyhedron object, and the plan items become a final slide of polylines or fillings. Before
 * a slide is made, each of its objects has its style reset to the host default and then
 * overwritten by the style PreviousStyle finds in the previous macro. PreviousStyle looks up that
 * object by slide and object position.
 */
#include "hostdb/MacroAssembly.h"

#include "hostdb/ElementLookup.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_ColorResources.h"

#include <cstddef>

namespace femplt {

namespace {

// The style an object of a rebuilt macro takes over: the object in the same
// place of the previous macro, else the first object of that slide.
CKTA_SmartPtr<CKTA_CommonStyle> PreviousStyle(const CKTA_BIE_Macro* previous, std::size_t slide,
                                              std::size_t object) {
    // Slides are matched by position alone, not by view type. A slide index beyond the previous
    // macro's slides gives no style, so the object keeps the default.
    if (previous == nullptr || slide >= previous->GetMacroSlides().size()) {
        return {};
    }
    const CKTA_DBObjectList& objects = previous->GetMacroSlides()[slide]->GetObjects();
    if (objects.empty()) {
        return {};
    }
    // An object index beyond that slide's objects falls back to the slide's first object.
    return objects[object < objects.size() ? object : 0]->GetCommonStyle();
}

void StyleLike(CKTA_DBObject& object, const CKTA_SmartPtr<CKTA_CommonStyle>& previous) {
    // Init comes first so that an object with no previous style still ends with the default one.
    object.GetCommonStyle()->Init();
    if (previous) {
        object.GetCommonStyle()->Set(previous);
    }
}

CKTA_SmartPtr<CKTA_DBObject> PlanObject(const CKTA_SmartPtr<CKTA_Database>& database,
                                        const PlanItem& item) {
    CKTA_SmartPtr<CKTA_GeoPolyline2D> outline = CKTA_GeoPolyline2D::CreateObj();
    outline->SetPoints(item.points);
    // A filling gets a gradient style whose two colours are the same, which fills the outline in
    // one colour.
    if (item.fillColour) {
        CKTA_SmartPtr<CKTA_BasisFilling> filling;
        CKTA_BasisFilling::createObject(database, filling);
        filling->SetGeometry(outline);
        CKTA_SmartPtr<CKTA_BasisGradientFillingStyle> style =
            CKTA_BasisGradientFillingStyle::CreateObj();
        style->SetFirstColor(*item.fillColour);
        style->SetSecondColor(*item.fillColour);
        filling->SetFillingStyle(style);
        return filling;
    }
    CKTA_SmartPtr<CKTA_BasisPolyline2D> polyline;
    CKTA_BasisPolyline2D::createObject(database, polyline);
    polyline->SetGeometry(outline);
    return polyline;
}

CKTA_SmartPtr<CKTA_BIE_MacroSlide> Slide(const CKTA_SmartPtr<CKTA_Database>& database, int viewType,
                                         const CKTA_DBObjectList& objects,
                                         const CKTA_SmartPtr<CKTA_GeoPoint3D>& referencePoint,
                                         const CKTA_BIE_Macro* previous, std::size_t index) {
    // The styles are set before the objects go into the slide.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        StyleLike(*objects[i], PreviousStyle(previous, index, i));
    }
    CKTA_SmartPtr<CKTA_BIE_MacroSlide> slide;
    CKTA_BIE_MacroSlide::createObject(database, slide);
    slide->SetObjects(objects);
    slide->Style()->SetViewType(viewType);
    slide->Style()->SetReferencePoint(referencePoint);
    return slide;
}

} // namespace

CKTA_SmartPtr<CKTA_BIE_Macro> AssembleMacro(const CKTA_SmartPtr<CKTA_Database>& database,
                                            const ElementKind& kind, const MacroParts& parts,
                                            const CKTA_SmartPtr<CKTA_GeoPoint3D>& insertionPoint,
                                            const CKTA_BIE_Macro* previous) {
    CKTA_SmartPtr<CKTA_BIE_Macro> macro;
    CKTA_BIE_Macro::createObject(database, macro);
    CKTA_MacroSlideList slides;
    for (const auto& body : parts.bodies) {
        CKTA_SmartPtr<CKTA_BasisPolyhedron3D> object;
        CKTA_BasisPolyhedron3D::createObject(database, object);
        object->SetGeometry(body);
        // slides.size() at the call is the index this slide will take, which keeps the style
        // lookup in step with the slide order.
        slides.push_back(
            Slide(database, kBodySlideViewType, {object}, insertionPoint, previous, slides.size()));
    }
    CKTA_DBObjectList planObjects;
    for (const PlanItem& item : parts.plan) {
        planObjects.push_back(PlanObject(database, item));
    }
    // The plan slide is always added last, even when parts.plan is empty, so its index equals the
    // number of bodies.
    slides.push_back(
        Slide(database, kPlanSlideViewType, planObjects, insertionPoint, previous, slides.size()));
    macro->SetMacroSlides(slides);
    macro->Style()->SetType(kind.macroType);
    macro->Style()->SetName(kind.macroName);
    macro->Style()->SetSubType(kind.subType);
    macro->Style()->SetInsertionPoint(insertionPoint);
    // The macro is stored only after its slides and style are complete.
    database->StoreObject(macro);
    return macro;
}

CKTA_Color DocumentColour(const CKTA_SmartPtr<CKTA_Database>& database, int colour) {
    // The table is read from the document's resource buffer on each call.
    const CKTA_SmartPtr<CKTA_ColorTable> table = CKTA_Service_ColorResources::GetTable(
        CKTA_Service_CurrentDocument::GetResourceBuffer(database));
    return table->GetEntries().GetAt(colour);
}

} // namespace femplt
