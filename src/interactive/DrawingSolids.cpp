/*
 * Builds the 3D solids of placed FEM elements for the host's views. CollectElementSolids walks the
 * drawing's active, non-deleted FEM placements. For each one, ElementSolidOf looks up the sub-type
 * in kSolidKinds and reads the outline through Tarsel_FemPlatte_KTA_GetElementPolygon. It then
 * checks that the outline has as many points as the kind needs and hands placement and outline to
 * that kind's builder. Each builder reads the element record from the placement for its sizes and
 * passes outline points and sizes to the shape functions of ElementSolids. Unknown kinds and short
 * outlines yield an empty handle, which the collector drops.
 */
#include "interactive/DrawingSolids.h"

#include "elements/AllElements.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "interactive/ElementSolids.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

namespace femplt {

namespace {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;
using Body = CKTA_SmartPtr<CKTA_GeoPolyhedron3D>;

// A default-constructed element filled from the placement's attributes; the builders below take
// their sizes from it.
template <class E> E ReadElement(const Placement& placement) {
    E element;
    element.ReadAttributes(placement);
    return element;
}

Body SlabSolid(const Placement& placement, const CStdPoint3DArray& outline) {
    return OutlinePrism(outline, ReadElement<Tarsel_FemPlatte_KTA_Platte>(placement).Thickness);
}

Body ThicknessRegionSolid(const Placement& placement, const CStdPoint3DArray& outline) {
    return OutlinePrism(outline, ReadElement<Tarsel_FemPlatte_KTA_Dickenb>(placement).Thickness);
}

Body WallSolid(const Placement& placement, const CStdPoint3DArray& outline) {
    return AxisBox(outline[0], outline[2],
                   ReadElement<Tarsel_FemPlatte_KTA_Wand>(placement).WallThickness);
}

Body ParapetSolid(const Placement& placement, const CStdPoint3DArray& outline) {
    return AxisBox(outline[0], outline[2],
                   ReadElement<Tarsel_FemPlatte_KTA_Bruestung>(placement).ParapetWidth);
}

Body ColumnSolid(const Placement& placement, const CStdPoint3DArray& outline) {
    auto column = ReadElement<Tarsel_FemPlatte_KTA_Stuetze>(placement);
    // The record's own position is replaced by the outline's first point, so the box stands where
    // the drawn geometry is; the two outline levels give the box's bottom and top.
    column.Position = outline[0];
    return ColumnBox(column, outline[0].z, outline[1].z);
}

Body BeamSolid(const Placement& placement, const CStdPoint3DArray& outline) {
    // Example: an axis at level 3.0 under a slab of SlabThickness 0.24 gives a top level of 3.12,
    // from which the section of height H hangs.
    const auto beam = ReadElement<Tarsel_FemPlatte_KTA_Unterzug>(placement);
    // The beam's axis lies at the slab's mid plane; it hangs from the top.
    return BeamPrism(beam, outline[0], outline[1], outline[0].z + beam.SlabThickness / 2.0);
}

// The kinds that appear as solids, with the outline points each reads: a
// column its two levels, a beam its axis; a wall or parapet the corners of
// its face up to the far end's other level (point 2); an area its outline.
struct SolidKind {
    int subType;
    // Checked in ElementSolidOf before build runs, so each builder can index outline[0] up to this
    // count minus one without checking the size itself.
    int outlinePointsNeeded;
    Body (*build)(const Placement&, const CStdPoint3DArray&);
};

// Six kinds, searched front to back by FindSolidKind; a sub-type missing here has no solid and
// HasElementSolid answers false for it.
constexpr SolidKind kSolidKinds[] = {
    {subtype::kSlab, 3, SlabSolid},
    {subtype::kWall, 3, WallSolid},
    {subtype::kColumn, 2, ColumnSolid},
    {subtype::kParapet, 3, ParapetSolid},
    {subtype::kThicknessRegion, 3, ThicknessRegionSolid},
    {subtype::kDownstandBeam, 2, BeamSolid},
};

const SolidKind* FindSolidKind(int subType) {
    for (const SolidKind& kind : kSolidKinds) {
        if (kind.subType == subType) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

bool HasElementSolid(int subType) {
    return FindSolidKind(subType) != nullptr;
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D>
ElementSolidOf(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    // The sub-type comes from the placement's style; no table entry means an empty handle before
    // any outline is read.
    const SolidKind* kind = FindSolidKind(placement->Style()->SubType());
    if (kind == nullptr) {
        return {};
    }
    CStdPoint3DArray outline;
    int edgeCount = 0;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
    // Example: a column placement whose outline shows only one point returns empty here instead of
    // ColumnSolid reading outline[1].
    if (outline.GetSize() < kind->outlinePointsNeeded) {
        return {};
    }
    return kind->build(placement, outline);
}

std::vector<ElementSolid> CollectElementSolids(const CKTA_SmartPtr<CKTA_Database>& database) {
    CKTA_DBObjectList objects;
    CKTA_Service_BasisMacroPlacement::GetAllActiveNotDeletedFemElements(database, objects);
    std::vector<ElementSolid> solids;
    for (const auto& object : objects) {
        const Placement placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (!placement) {
            continue;
        }
        // Empty handles from other kinds, short outlines or volume-less geometry are dropped. Each
        // kept entry carries the placement's UUID, sub-type and common-style colour.
        if (Body body = ElementSolidOf(placement)) {
            solids.push_back({placement->GetKTA_UUID(), placement->Style()->SubType(),
                              placement->GetCommonStyle()->Color(), std::move(body)});
        }
    }
    return solids;
}

} // namespace femplt
