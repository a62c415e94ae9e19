#pragma once

#include "elements/Platte.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/KTA.h"
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace femplt::test {

// The stored placements of that sub-type, in storage order.
inline std::vector<CKTA_SmartPtr<CKTA_BIE_MacroPlacement>>
PlacementsOfSubType(const CKTA_SmartPtr<CKTA_Database>& database, int subType) {
    std::vector<CKTA_SmartPtr<CKTA_BIE_MacroPlacement>> found;
    for (const auto& object : CKTA_DatabaseQuery(database).GetAllObjects(
             CKTA_BIE_MacroPlacement::ExtractRuntimeClass())) {
        auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (placement && placement->Style()->SubType() == subType) {
            found.push_back(placement);
        }
    }
    return found;
}

// A 5 m x 4 m slab "Slab A", top at 3000, 200 thick: mid-plane 2900.
inline Tarsel_FemPlatte_KTA_Platte SlabA() {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Polygon.Add(CStdPoint3D(0, 0, 0));
    slab.Polygon.Add(CStdPoint3D(5000, 0, 0));
    slab.Polygon.Add(CStdPoint3D(5000, 4000, 0));
    slab.Polygon.Add(CStdPoint3D(0, 4000, 0));
    slab.Name = "Slab A";
    slab.TopLevel = 3000.0;
    slab.Thickness = 200.0;
    slab.SecondLevel = 2800.0;
    return slab;
}

// Exports the slab into the active drawing and returns its placement's identifier.
inline CKTA_UUID PlaceSlab(const CKTA_SmartPtr<CKTA_Database>& database,
                           Tarsel_FemPlatte_KTA_Platte slab = SlabA()) {
    const std::size_t before = PlacementsOfSubType(database, subtype::kSlab).size();
    slab.ExportInKTA();
    return PlacementsOfSubType(database, subtype::kSlab).at(before)->GetKTA_UUID();
}

} // namespace femplt::test
