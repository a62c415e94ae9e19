#pragma once

#include "hostdb/ElementKinds.h"
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_GeoPolyline2D.h"

#include <optional>
#include <vector>

// Puts an element's body and plan symbol together into a stored macro.
namespace femplt {

// The view type of a macro's plan slide (the body slides' is kBodySlideViewType).
inline constexpr int kPlanSlideViewType = 1;
// The opacity of the area load's filling.
inline constexpr int kAreaLoadFillAlpha = 80;

// One object of the plan slide: a polyline, or a filling of that outline in
// one colour.
struct PlanItem {
    CKTA_GeoPoint2DList points;
    std::optional<CKTA_Color> fillColour;
};

struct MacroParts {
    // One view-type-7 slide per body, in order: the element's geometry first.
    std::vector<CKTA_SmartPtr<CKTA_GeoPolyhedron3D>> bodies;
    std::vector<PlanItem> plan;
};

// Creates the macro with its slides (bodies, then plan), all referred to the
// insertion point, gives it the kind's type, name and sub-type, and stores it.
// The slide objects get the host's default style, or, with a previous macro,
// the style of the object in the same place of that macro (the first object
// of the same slide for objects it did not have), so that the user's pen and
// colour survive a rebuild.
CKTA_SmartPtr<CKTA_BIE_Macro> AssembleMacro(const CKTA_SmartPtr<CKTA_Database>& database,
                                            const ElementKind& kind, const MacroParts& parts,
                                            const CKTA_SmartPtr<CKTA_GeoPoint3D>& insertionPoint,
                                            const CKTA_BIE_Macro* previous);

// Entry `colour` of the drawing's colour table. A number outside the table is
// a host error (CKTA_AppException); nothing outside the table is read.
CKTA_Color DocumentColour(const CKTA_SmartPtr<CKTA_Database>& database, int colour);

} // namespace femplt
