#pragma once

#include "hostdb/ExportTraits.h"
#include "hostdb/MacroAssembly.h"
#include "hostdb/PlanOutlines.h"

// CreateBIEmacro of every element class, and the rebuild's macro.
namespace femplt {

// The objects of the element's plan slide: its plan symbol, then the further
// objects of its class. `drawnColour` is the colour the element is shown in;
// without it the element's entry of the colour table.
template <class E>
std::vector<PlanItem> PlanItemsOf(const CKTA_SmartPtr<CKTA_Database>& database, const E& element,
                                  const std::optional<CKTA_Color>& drawnColour) {
    std::vector<PlanItem> items{{element.CreateGeoPoint2DVector(), std::nullopt}};
    if constexpr (std::is_same_v<E, Tarsel_FemPlatte_KTA_Stuetze>) {
        if (CKTA_GeoPoint2DList inner = element.CreateGeoPoint2DVectorInner(); !inner.empty()) {
            items.push_back({std::move(inner), std::nullopt});
        }
    } else if constexpr (std::is_same_v<E, Tarsel_FemPlatte_KTA_FlachenLast>) {
        CKTA_Color colour = drawnColour ? *drawnColour : DocumentColour(database, element.Colour);
        colour.Alpha = kAreaLoadFillAlpha;
        items.push_back({ClosedPlanOutline(element.Polygon), colour});
    }
    if constexpr (requires { element.CreateGeoPoint2DVectorArrows(); }) {
        for (CKTA_GeoPoint2DList& arrow : element.CreateGeoPoint2DVectorArrows()) {
            items.push_back({std::move(arrow), std::nullopt});
        }
    }
    return items;
}

// The element's macro from the given body; `previous` as for AssembleMacro,
// `drawnColour` as for PlanItemsOf.
template <class E>
CKTA_SmartPtr<CKTA_BIE_Macro>
BuildElementMacro(const CKTA_SmartPtr<CKTA_Database>& database, const E& element,
                  const CKTA_SmartPtr<CKTA_GeoPolyhedron3D>& body,
                  const CKTA_SmartPtr<CKTA_GeoPoint3D>& insertionPoint,
                  const CKTA_BIE_Macro* previous,
                  const std::optional<CKTA_Color>& drawnColour = std::nullopt) {
    MacroParts parts;
    parts.bodies.push_back(body);
    if constexpr (HasLoadSymbol<E>) {
        parts.bodies.push_back(element.CreatePolyhedron());
    }
    parts.plan = PlanItemsOf(database, element, drawnColour);
    return AssembleMacro(database, kElementKind<E>, parts, insertionPoint, previous);
}

} // namespace femplt
