// The solids of the 3D views fed from the drawing's own placements.

#include "EveryElementDrawing.h"
#include "SolidChecks.h"

#include "elements/Platte.h"
#include "hostdb/ElementKinds.h"
#include "interactive/DrawingSolids.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace femplt {
namespace {

using namespace femplt::test;

TEST(DrawingSolids, SlabsSupportsBeamsParapetsAndThicknessRegionsAppearAsSolids) {
    ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
    // The elements are exported into the drawing that ScopedDrawing holds, and the solids are then
    // collected from that drawing's database.
    ExportOneElementOfEveryKind();

    const std::vector<ElementSolid> solids = CollectElementSolids(db);
    std::vector<int> subTypes;
    for (const ElementSolid& solid : solids) {
        subTypes.push_back(solid.subType);
        CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
        // Each solid's source UUID must resolve to a placement whose sub-type and common-style
        // colour match those of the solid.
        CKTA_DatabaseQuery(db).GetObjectByUUID(solid.source, placement);
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->Style()->SubType(), solid.subType);
        EXPECT_EQ(solid.colour, placement->GetCommonStyle()->Color());
        EXPECT_TRUE(EveryEdgeRunOnceEachWay(*solid.body));
        EXPECT_GT(SignedVolume(*solid.body), 0.0) << solid.subType;
    }
    // In the order the elements were exported.
    EXPECT_EQ(subTypes,
              (std::vector<int>{subtype::kSlab, subtype::kWall, subtype::kColumn, subtype::kParapet,
                                subtype::kThicknessRegion, subtype::kDownstandBeam}));

    // The volumes are listed in export order. Wall and column run from the slab's mid level 2900
    // down to the wall foot 200, which gives 2700. The beam's section is 300 by 300 plus 600 by
    // 200, taken over a length of 4000.
    const double volumes[] = {8000.0 * 6000.0 * 200.0, // slab
                              3000.0 * 240.0 * 2700.0, // wall, mid plane to foot
                              300.0 * 400.0 * 2700.0,  // column
                              2500.0 * 200.0 * 1000.0, // parapet, mid plane to top
                              1000.0 * 1000.0 * 300.0, // thickness region
                              (300.0 * 300.0 + 600.0 * 200.0) * 4000.0}; // beam
    for (std::size_t i = 0; i < solids.size(); ++i) {
        EXPECT_NEAR(SignedVolume(*solids[i].body), volumes[i], volumes[i] * 1e-9) << i;
    }
    // The slab solid spans the full thickness 200 below the top level 3000, and is not centred on
    // the mid level 2900.
    const Bounds slab = BoundsOf(*solids[0].body);
    EXPECT_EQ(slab.min[2], 2800.0);
    EXPECT_EQ(slab.max[2], 3000.0);
}

TEST(DrawingSolids, ClockwiseAndCounterClockwiseSlabGiveTheSameSolid) {
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> solids[2];
    for (const bool clockwise : {true, false}) {
        ScopedDrawing drawing;
        Tarsel_FemPlatte_KTA_Platte slab;
        const CStdPoint3DArray ccw = RectangleOutline(0, 0, 6000, 4000);
        for (int i = 0; i < 4; ++i) {
            // Taking clockwise ? 3 - i : i reverses RectangleOutline's four corners, so the same
            // rectangle is exported once in each winding, each time into a fresh ScopedDrawing.
            slab.Polygon.Add(ccw[clockwise ? 3 - i : i]);
        }
        slab.ExportInKTA();
        const std::vector<ElementSolid> found = CollectElementSolids(drawing.Database());
        ASSERT_EQ(found.size(), 1u);
        solids[clockwise ? 0 : 1] = found[0].body;
    }
    // The two polyhedra must compare equal whichever way the outline was entered.
    EXPECT_TRUE(*solids[0] == *solids[1]);
}

} // namespace
} // namespace femplt
