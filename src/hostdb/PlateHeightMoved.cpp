/*
 * Gives every placement whose geometry touches a slab's outline the slab's new thickness, support
 * height and top level, and rebuilds it. For each placement the outline comes from
 * Tarsel_FemPlatte_KTA_GetElementPolygon. The style subtype then picks the element class and which
 * of its points are tested. The Rebuild templates read the element and set its plan geometry with
 * z at 0 and the slab values, then rebuild and store the placement. A point touches the slab when
 * the crossing test puts it inside or it lies within kSlabEdgeTolerance of an edge. The header
 * also exposes both polygon tests.
 */
#include "hostdb/PlateHeightMoved.h"

#include "elements/AllElements.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "hostdb/ExportTraits.h"

#include <algorithm>
#include <cmath>

namespace {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

// The field order matches the order of UpdateElementsWhenPlateHeightMoved's parameters, and the
// struct is filled positionally there, so reordering fields would swap thickness, support height
// and top level.
struct SlabValues {
    double thickness;
    double supportHeight;
    double topLevel;
};

// Flattens to plan: (2, 5, 300) becomes (2, 5, 0).
CStdPoint3D InPlan(const CStdPoint3D& point) {
    return {point.x, point.y, 0.0};
}

// Keeps the point count and order, so indices into the result match the input outline.
CStdPoint3DArray InPlan(const CStdPoint3DArray& points) {
    CStdPoint3DArray plan;
    for (const CStdPoint3D& point : points) {
        plan.Add(InPlan(point));
    }
    return plan;
}

// Reads the element (where it has a record), gives it its geometry and the
// slab's values, rebuilds the placement (computed springs follow the new
// support height) and stores it.
template <class E, class SetGeometry>
void Rebuild(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
             const SlabValues& slab, SetGeometry setGeometry) {
    // Starts from a default element; only types with attributes read their record first, the
    // others keep defaults apart from what is set below.
    E element;
    if constexpr (femplt::HasAttributes<E>) {
        element.ReadAttributes(placement);
    }
    // Geometry and slab values are both in place before UpdateMacroplacement, which builds the
    // placement from them.
    setGeometry(element);
    element.SlabThickness = slab.thickness;
    element.SlabTopLevel = slab.topLevel;
    element.SupportHeight = slab.supportHeight;
    element.UpdateMacroplacement(database, placement);
    if constexpr (femplt::HasAttributes<E>) {
        // Free attributes are written after the macro update, onto the same placement.
        element.UpdateFreeAttributes(placement);
    }
    // The rebuilt geometry is in drawing coordinates.
    placement->Style()->Matrix()->IdentityMatrix();
    // Stored once, after the matrix reset, so the stored placement carries the rebuilt geometry
    // with an identity transform.
    database->StoreObject(placement);
}

template <class E>
void RebuildAxis(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
                 const SlabValues& slab, const CStdPoint3DArray& outline) {
    // Takes the first two outline points as start and end; every caller of this checks axisTouches
    // first, which requires at least two points.
    Rebuild<E>(database, placement, slab, [&](E& element) {
        element.Start = InPlan(outline[0]);
        element.End = InPlan(outline[1]);
    });
}

template <class E>
void RebuildPosition(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
                     const SlabValues& slab, const CStdPoint3D& position) {
    Rebuild<E>(database, placement, slab, [&](E& element) { element.Position = InPlan(position); });
}

template <class E>
void RebuildOutline(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
                    const SlabValues& slab, const CStdPoint3DArray& outline) {
    // The polygon is flattened whole; for types with an axis, its first edge becomes start and
    // end.
    Rebuild<E>(database, placement, slab, [&](E& element) {
        element.Polygon = InPlan(outline);
        if constexpr (femplt::HasAxis<E>) {
            element.Start = element.Polygon[0];
            element.End = element.Polygon[1];
        }
    });
}

} // namespace

bool IsPointInPolygon(const CStdPoint3DArray& outline, const CStdPoint3D& point) {
    bool inside = false;
    const int count = outline.GetSize();
    for (int i = 0; i < count; ++i) {
        const CStdPoint3D& a = outline[i];
        const CStdPoint3D& b = outline[i + 1 < count ? i + 1 : 0];
        if ((a.y < point.y && point.y <= b.y) || (b.y < point.y && point.y <= a.y)) {
            const double x = a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (point.x > x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// Uses the perpendicular distance to each edge's infinite line, then checks the position along the
// edge. Example: edge (0,0)-(10,0), point (5,0.05), tolerance 0.1: distance = |0.05*10 - 5*0| / 10
// = 0.05 < 0.1, and x = 5 lies in [-0.1, 10.1], so the result is true. Empty or one-point outlines
// give false.
bool IsPointOnPolygonEdge(const CStdPoint3DArray& outline, const CStdPoint3D& point,
                          double tolerance) {
    const int count = outline.GetSize();
    for (int i = 0; i < count; ++i) {
        const CStdPoint3D& a = outline[i];
        const CStdPoint3D& b = outline[i + 1 < count ? i + 1 : 0];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // Repeated points give zero-length edges, which are skipped so the division below has a
        // nonzero length.
        if (length == 0.0) {
            continue;
        }
        const double distance = std::abs((point.y - a.y) * dx - (point.x - a.x) * dy) / length;
        if (distance >= tolerance) {
            continue;
        }
        // Checking the extent along the larger coordinate difference keeps the range test
        // meaningful for vertical edges, whose x range has no width; a tie (|dx| = |dy|) uses y.
        const bool alongX = std::abs(dx) > std::abs(dy);
        const double p = alongX ? point.x : point.y;
        const double from = alongX ? a.x : a.y;
        const double to = alongX ? b.x : b.y;
        if (p >= std::min(from, to) - tolerance && p <= std::max(from, to) + tolerance) {
            return true;
        }
    }
    return false;
}

void UpdateElementsWhenPlateHeightMoved(const CKTA_SmartPtr<CKTA_Database>& database,
                                        const CStdPoint3DArray& slabOutline,
                                        const CKTA_DBObjectList& placements,
                                        const double& thickness, const double& supportHeight,
                                        const double& topLevel) {
    namespace subtype = femplt::subtype;
    // Positional initialisation in SlabValues' field order: thickness, supportHeight, topLevel.
    const SlabValues slab{thickness, supportHeight, topLevel};
    // The edge test picks up points on the boundary, which the crossing test may count either way.
    const auto touches = [&](const CStdPoint3D& point) {
        return IsPointInPolygon(slabOutline, point) ||
               IsPointOnPolygonEdge(slabOutline, point, femplt::kSlabEdgeTolerance);
    };
    const auto anyTouches = [&](const CStdPoint3DArray& points) {
        return std::any_of(points.begin(), points.end(), touches);
    };

    for (const auto& object : placements) {
        // Objects that are not macro placements are passed over.
        const Placement placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (!placement) {
            continue;
        }
        CStdPoint3DArray outline;
        int edgeCount = 0;
        Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
        // Skipping empty outlines means each outline[0] read below has a point to read.
        if (outline.GetSize() == 0) {
            continue;
        }
        // A one-point outline gives false, so the axis types below are left alone for it.
        const bool axisTouches =
            outline.GetSize() >= 2 && (touches(outline[0]) || touches(outline[1]));
        switch (placement->Style()->SubType()) {
        case subtype::kWall:
            if (axisTouches)
                RebuildAxis<Tarsel_FemPlatte_KTA_Wand>(database, placement, slab, outline);
            break;
        case subtype::kParapet:
            if (axisTouches)
                RebuildAxis<Tarsel_FemPlatte_KTA_Bruestung>(database, placement, slab, outline);
            break;
        case subtype::kDownstandBeam:
            if (axisTouches)
                RebuildAxis<Tarsel_FemPlatte_KTA_Unterzug>(database, placement, slab, outline);
            break;
        case subtype::kLineLoad:
            if (axisTouches)
                RebuildAxis<Tarsel_FemPlatte_KTA_LinienLast>(database, placement, slab, outline);
            break;
        case subtype::kColumn:
            // Columns and point loads are tested by their single position only.
            if (touches(outline[0]))
                RebuildPosition<Tarsel_FemPlatte_KTA_Stuetze>(database, placement, slab,
                                                              outline[0]);
            break;
        case subtype::kPointLoad:
            if (touches(outline[0]))
                RebuildPosition<Tarsel_FemPlatte_KTA_PunktLast>(database, placement, slab,
                                                                outline[0]);
            break;
        case subtype::kOpening:
            if (anyTouches(outline))
                RebuildOutline<Tarsel_FemPlatte_KTA_Aussparung>(database, placement, slab, outline);
            break;
        case subtype::kThicknessRegion:
            if (anyTouches(outline))
                RebuildOutline<Tarsel_FemPlatte_KTA_Dickenb>(database, placement, slab, outline);
            break;
        case subtype::kBeddingRegion:
            if (anyTouches(outline))
                RebuildOutline<Tarsel_FemPlatte_KTA_Bettungsb>(database, placement, slab, outline);
            break;
        case subtype::kReinforcementRegion:
            if (anyTouches(outline))
                RebuildOutline<Tarsel_FemPlatte_KTA_Bewehrung>(database, placement, slab, outline);
            break;
        case subtype::kSpanDirectionRegion:
            if (anyTouches(outline))
                RebuildOutline<Tarsel_FemPlatte_KTA_Tragrichtung>(database, placement, slab,
                                                                  outline);
            break;
        case subtype::kAreaLoad:
            if (anyTouches(outline))
                RebuildOutline<Tarsel_FemPlatte_KTA_FlachenLast>(database, placement, slab,
                                                                 outline);
            break;
        case subtype::kTemperatureLoad:
            if (anyTouches(outline))
                RebuildOutline<Tarsel_FemPlatte_KTA_TempLast>(database, placement, slab, outline);
            break;
        // The constraint point is placed at the midpoint of the first two outline points, e.g.
        // (0,0) and (4,2) give (2,1), and only that midpoint is tested.
        case subtype::kConstraintPoint: {
            if (outline.GetSize() < 2)
                break;
            const CStdPoint3D centre((outline[0].x + outline[1].x) / 2.0,
                                     (outline[0].y + outline[1].y) / 2.0);
            if (touches(centre))
                RebuildPosition<Tarsel_FemPlatte_KTA_ZwangsPunkt>(database, placement, slab,
                                                                  centre);
            break;
        }
        case subtype::kConstraintLineOrPolygon:
            if (!anyTouches(outline))
                break;
            // Area-type constraints become polygons; any other type becomes a line, and only when
            // it has at least two points for its axis.
            if (placement->Style()->Type() == femplt::macrotype::kArea)
                RebuildOutline<Tarsel_FemPlatte_KTA_ZwangsPolygon>(database, placement, slab,
                                                                   outline);
            else if (outline.GetSize() >= 2)
                RebuildOutline<Tarsel_FemPlatte_KTA_ZwangsLinie>(database, placement, slab,
                                                                 outline);
            break;
        // Any subtype not listed above keeps its placement unchanged.
        default:
            // The mesh is rebuilt by its run.
            break;
        }
    }
}
