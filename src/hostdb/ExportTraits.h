#pragma once

#include "elements/AllElements.h"
#include "hostdb/PlateHeight.h"
#include "platform/kta/CKTA_GeoPoint.h"

#include <stdexcept>
#include <type_traits>

// What the export steps need to know of an element class, written once for
// all seventeen: where its macro is inserted, the level of its body, which
// points its slab is looked up with, and whether its geometry can be built.
namespace femplt {

template <class E>
concept HasOutline = requires(E element) {
    element.Polygon;
}
&&!requires(E element) {
    element.Start;
};
template <class E>
concept HasAxis = requires(E element) {
    element.Start;
};
template <class E>
concept HasPosition = requires(E element) {
    element.Position;
};
// Loads whose first body slide is their geometry and whose second is the symbol.
template <class E>
concept HasLoadSymbol = requires(const E element) {
    element.CreatePolyhedronForGeometry();
};
template <class E>
concept HasAttributes = requires(E element) {
    element.WriteAttributes();
};
template <class E>
concept HasShowLabel = requires(E element) {
    element.ShowLabel;
};
// Wall, downstand beam and parapet: a band around their axis.
template <class E>
concept IsBandElement = std::is_same_v<E, Tarsel_FemPlatte_KTA_Wand> ||
    std::is_same_v<E, Tarsel_FemPlatte_KTA_Unterzug> ||
    std::is_same_v<E, Tarsel_FemPlatte_KTA_Bruestung>;

using Slab = Tarsel_FemPlatte_KTA_Platte;
using Parapet = Tarsel_FemPlatte_KTA_Bruestung;

// The level of the element's body: the slab's own mid level, or the mid level
// of the slab under the element.
template <class E> double BodyLevel(const E& element) {
    if constexpr (std::is_same_v<E, Slab>) {
        return element.TopLevel - element.Thickness / 2.0;
    } else {
        return element.SlabMidLevel;
    }
}

// The mid level from the slab values the element carries (the slab has its own).
template <class E> void DeriveMidLevel(E& element) {
    if constexpr (!std::is_same_v<E, Slab>) {
        element.SlabMidLevel = element.SlabTopLevel - element.SlabThickness / 2.0;
    }
}

// Refuses geometry that gives no body: an outline of fewer than three points,
// a band whose axis has no length in plan.
template <class E> void RequireBuildableGeometry(const E& element) {
    if constexpr (HasOutline<E>) {
        if (element.Polygon.GetSize() < 3) {
            throw std::invalid_argument("An area element needs at least three outline points");
        }
    } else if constexpr (IsBandElement<E>) {
        if (element.Start.x == element.End.x && element.Start.y == element.End.y) {
            throw std::invalid_argument("The element's start and end point coincide in plan");
        }
    }
}

// x, y of the first outline point, of the position or of the start point, at
// the body's level.
template <class E> CKTA_SmartPtr<CKTA_GeoPoint3D> InsertionPointOf(const E& element) {
    CStdPoint3D anchor;
    if constexpr (HasAxis<E>) {
        anchor = element.Start;
    } else if constexpr (HasPosition<E>) {
        anchor = element.Position;
    } else {
        anchor = element.Polygon.GetAt(0);
    }
    return CKTA_GeoPoint3D::CreateObj(anchor.x, anchor.y, BodyLevel(element));
}

// The first body slide: the load's geometry where it has a symbol besides.
template <class E> CKTA_SmartPtr<CKTA_GeoPolyhedron3D> BodyOf(const E& element) {
    if constexpr (HasLoadSymbol<E>) {
        return element.CreatePolyhedronForGeometry();
    } else {
        return element.CreatePolyhedron();
    }
}

// The slab lookup of a single export: the points and the host's flag.
struct SlabQuery {
    CStdPoint3DArray points;
    bool allPointsOnSlab = false;
};

template <class E> SlabQuery SlabQueryOf(const E& element) {
    SlabQuery query;
    if constexpr (HasOutline<E>) {
        query.points = element.Polygon;
    } else if constexpr (HasAxis<E>) {
        query.points.Add(element.Start);
        query.points.Add(element.End);
        // A wall carries the slab along its whole length.
        query.allPointsOnSlab = std::is_same_v<E, Tarsel_FemPlatte_KTA_Wand>;
    } else {
        query.points.Add(element.Position);
        // A column must stand under the slab.
        query.allPointsOnSlab = std::is_same_v<E, Tarsel_FemPlatte_KTA_Stuetze>;
    }
    return query;
}

// Fills the element's slab values from the slab under the points and returns
// true; without a slab the values stay as they were and the result is false.
// slabCount gets the host's count of slabs found.
template <class E>
bool LookUpSlab(const CKTA_SmartPtr<CKTA_Database>& database, E& element, const SlabQuery& query,
                int& slabCount) {
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    return Tarsel_FemPlatte_KTA_GetPlatteHoehe(database, query.points, element.SlabThickness,
                                               element.SlabTopLevel, element.SupportHeight,
                                               slabCount, slab, query.allPointsOnSlab);
}

template <class E>
bool LookUpSlab(const CKTA_SmartPtr<CKTA_Database>& database, E& element, const SlabQuery& query) {
    int slabCount = 0;
    return LookUpSlab(database, element, query, slabCount);
}

} // namespace femplt
