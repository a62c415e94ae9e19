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

template <class E> E ReadElement(const Placement& placement) {
    E element;
    element.ReadAttributes(placement);
    return element;
}

// The outline points each kind reads: a column its two levels, a beam its
// axis; a wall or parapet the corners of its face up to the far end's other
// level (point 2); an area its outline.
int PointsNeeded(int subType) {
    return subType == subtype::kColumn || subType == subtype::kDownstandBeam ? 2 : 3;
}

Body SolidBySubType(const Placement& placement, int subType, const CStdPoint3DArray& outline) {
    switch (subType) {
    case subtype::kSlab:
        return OutlinePrism(outline, ReadElement<Tarsel_FemPlatte_KTA_Platte>(placement).Thickness);
    case subtype::kThicknessRegion:
        return OutlinePrism(outline,
                            ReadElement<Tarsel_FemPlatte_KTA_Dickenb>(placement).Thickness);
    case subtype::kWall:
        return AxisBox(outline[0], outline[2],
                       ReadElement<Tarsel_FemPlatte_KTA_Wand>(placement).WallThickness);
    case subtype::kParapet:
        return AxisBox(outline[0], outline[2],
                       ReadElement<Tarsel_FemPlatte_KTA_Bruestung>(placement).ParapetWidth);
    case subtype::kColumn: {
        auto column = ReadElement<Tarsel_FemPlatte_KTA_Stuetze>(placement);
        column.Position = outline[0];
        return ColumnBox(column, outline[0].z, outline[1].z);
    }
    case subtype::kDownstandBeam: {
        const auto beam = ReadElement<Tarsel_FemPlatte_KTA_Unterzug>(placement);
        // The beam's axis lies at the slab's mid plane; it hangs from the top.
        return BeamPrism(beam, outline[0], outline[1], outline[0].z + beam.SlabThickness / 2.0);
    }
    default:
        return {};
    }
}

} // namespace

bool HasElementSolid(int subType) {
    switch (subType) {
    case subtype::kSlab:
    case subtype::kWall:
    case subtype::kColumn:
    case subtype::kParapet:
    case subtype::kThicknessRegion:
    case subtype::kDownstandBeam:
        return true;
    default:
        return false;
    }
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D>
ElementSolidOf(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    const int subType = placement->Style()->SubType();
    if (!HasElementSolid(subType)) {
        return {};
    }
    CStdPoint3DArray outline;
    int edgeCount = 0;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
    if (outline.GetSize() < PointsNeeded(subType)) {
        return {};
    }
    return SolidBySubType(placement, subType, outline);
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
        if (Body body = ElementSolidOf(placement)) {
            solids.push_back({placement->GetKTA_UUID(), placement->Style()->SubType(),
                              placement->GetCommonStyle()->Color(), std::move(body)});
        }
    }
    return solids;
}

} // namespace femplt
