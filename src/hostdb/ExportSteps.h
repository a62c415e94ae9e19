#pragma once

#include "hostdb/ElementPlacement.h"
#include "hostdb/ExportScope.h"
#include "hostdb/FemSettings.h"
#include "platform/kta/CKTA_Service_Drawing.h"

// The export sequence, written once for every element class.
namespace femplt {

enum class Redraw { Now, Later };

// Body, macro and placement at the element's insertion point with the identity
// matrix, inside the caller's transaction; drawn at once unless the caller
// redraws later.
template <class E>
CKTA_SmartPtr<CKTA_BIE_MacroPlacement> PlaceElement(const CKTA_SmartPtr<CKTA_Database>& database,
                                                    E& element, Redraw redraw = Redraw::Now) {
    RequireBuildableGeometry(element);
    const CKTA_SmartPtr<CKTA_GeoMatrix_4x4> matrix = CKTA_GeoMatrix_4x4::CreateObj();
    matrix->IdentityMatrix();
    const CKTA_SmartPtr<CKTA_BIE_Macro> macro =
        element.CreateBIEmacro(database, BodyOf(element), InsertionPointOf(element));
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement =
        element.CreateBIEmacroPlacement(database, macro, matrix);
    if (redraw == Redraw::Now) {
        CKTA_Service_Drawing::MDIDrawObject(database, placement);
        CKTA_Service_Drawing::MDIFlush(database);
    }
    return placement;
}

// The slab under the element (the slab itself looks up nothing) and the mid
// level derived from it.
template <class E> void TakeSlabLevels(const CKTA_SmartPtr<CKTA_Database>& database, E& element) {
    if constexpr (!std::is_same_v<E, Slab>) {
        LookUpSlab(database, element, SlabQueryOf(element));
        DeriveMidLevel(element);
    }
}

// A single export into the active drawing in its own transaction: slab
// lookup, placement, commit. An error aborts the transaction and passes on.
template <class E> CKTA_SmartPtr<CKTA_BIE_MacroPlacement> ExportSingle(E& element) {
    ExportScope scope;
    TakeSlabLevels(scope.Database(), element);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement = PlaceElement(scope.Database(), element);
    scope.Commit();
    return placement;
}

// As ExportSingle for an element whose slab values the caller has just taken with the
// same points and flag: a second lookup in the same drawing would find the same slab.
template <class E> CKTA_SmartPtr<CKTA_BIE_MacroPlacement> ExportSingleWithSlabValues(E& element) {
    ExportScope scope;
    DeriveMidLevel(element);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement = PlaceElement(scope.Database(), element);
    scope.Commit();
    return placement;
}

// As ExportSingle, then the shared settings group; returns the placement's
// identifier.
template <class E>
CKTA_UUID ExportSingleWithSettings(E& element, const CKTA_FreeAttributeSetList& sets) {
    ExportScope scope;
    const CKTA_SmartPtr<CKTA_Database>& database = scope.Database();
    TakeSlabLevels(database, element);
    if constexpr (std::is_same_v<E, Tarsel_FemPlatte_KTA_FlachenLast>) {
        // A uniform load's reference line is its first edge, so that a later
        // switch to a varying load starts from a line that exists.
        if (element.Uniform && element.Polygon.GetSize() >= 2) {
            element.PointAX = element.Polygon[0].x;
            element.PointAY = element.Polygon[0].y;
            element.PointBX = element.Polygon[1].x;
            element.PointBY = element.Polygon[1].y;
        }
    }
    const CKTA_UUID identifier = PlaceElement(database, element)->GetKTA_UUID();
    WriteFemSettings(database, sets);
    CKTA_Service_Drawing::MDIFlush(database);
    scope.Commit();
    return identifier;
}

// The consecutive pairs of points; pairs that coincide in plan are skipped
// when `skipEmpty` (a band needs a length), kept otherwise.
template <class OnSegment>
void ForEachSegment(const CStdPoint3DArray& points, bool skipEmpty, OnSegment onSegment) {
    for (int i = 0; i + 1 < points.GetSize(); ++i) {
        const CStdPoint3D& start = points[i];
        const CStdPoint3D& end = points[i + 1];
        if (skipEmpty && start.x == end.x && start.y == end.y) {
            continue;
        }
        onSegment(start, end);
    }
}

} // namespace femplt
