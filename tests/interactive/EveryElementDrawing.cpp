/*
 * Builds a drawing that holds one element of every kind, all lying on one slab, and gives tests
 * helpers to read those placements back. ExportOneElementOfEveryKind exports the slab first and
 * then each other element inside its outline, so each later export can find a slab under it.
 * PlacementsOfSubType filters the FEM placements by the sub-type of their style, and OnlyPlacement
 * narrows that to the single expected one. OutlineOf, RecordOf and Shifted then give a placement's
 * outline, its record bytes, or a point set moved in plan.
 */
#include "EveryElementDrawing.h"

#include "elements/AllElements.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementLookup.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

namespace femplt::test {

namespace {

// Returns the two given points in order, for the elements that take a polyline.
CStdPoint3DArray Line(const CStdPoint3D& a, const CStdPoint3D& b) {
    CStdPoint3DArray points;
    points.Add(a);
    points.Add(b);
    return points;
}

} // namespace

// The slab is exported first and spans 0..8000 by 0..6000. Each element below lies inside it, so
// its export finds this slab.
void ExportOneElementOfEveryKind() {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Polygon = RectangleOutline(0, 0, 8000, 6000);
    slab.TopLevel = 3000.0;
    slab.Thickness = 200.0;
    slab.SecondLevel = 2800.0;
    slab.Name = "P1";
    slab.Text1 = "S1";
    slab.ShowLabel = true;
    slab.ExportInKTA();

    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = {1000, 1000};
    wall.End = {4000, 1000};
    wall.WallThickness = 240.0;
    wall.Text1 = "W1";
    wall.ShowLabel = true;
    wall.Colour = 4;
    wall.ExportInKTA();

    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Position = {2000, 2000};
    column.B = 300.0;
    column.H = 400.0;
    column.Angle = 30.0;
    column.Text1 = "C1";
    column.ShowLabel = true;
    column.ExportInKTA();

    Tarsel_FemPlatte_KTA_Aussparung opening;
    opening.Polygon = RectangleOutline(5000, 1000, 5500, 1500);
    opening.ExportInKTA();

    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.Start = {500, 5500};
    parapet.End = {3000, 5500};
    parapet.ParapetWidth = 200.0;
    parapet.D1 = 900.0;
    parapet.ExportInKTA();

    Tarsel_FemPlatte_KTA_Dickenb thickness;
    thickness.Polygon = RectangleOutline(1000, 3000, 2000, 4000);
    thickness.Thickness = 300.0;
    thickness.ShowLabel = true;
    thickness.ExportInKTA();

    Tarsel_FemPlatte_KTA_Unterzug beam;
    beam.Start = {1000, 5000};
    beam.End = {5000, 5000};
    beam.B = 300.0;
    beam.H = 500.0;
    beam.Bm = 600.0;
    beam.FlangeThickness = 200.0;
    beam.Text1 = "U1";
    beam.ShowLabel = true;
    beam.ExportInKTA();

    Tarsel_FemPlatte_KTA_Bettungsb bedding;
    bedding.Polygon = RectangleOutline(3000, 3000, 3500, 3500);
    bedding.BeddingModulus = 50000.0;
    bedding.ExportInKTA();

    Tarsel_FemPlatte_KTA_Bewehrung reinforcement;
    reinforcement.Polygon = RectangleOutline(4000, 3000, 4500, 3500);
    reinforcement.ReinValue = 5.24;
    reinforcement.Text1 = "R1";
    reinforcement.ExportInKTA();

    Tarsel_FemPlatte_KTA_Tragrichtung span;
    span.Polygon = RectangleOutline(5000, 3000, 5500, 3500);
    span.Angle = 30.0;
    span.ExportInKTA();

    Tarsel_FemPlatte_KTA_PunktLast pointLoad;
    pointLoad.Position = {6000, 2000};
    pointLoad.Fz = 10.0;
    pointLoad.ShowLabel = true;
    pointLoad.ExportInKTA();

    Tarsel_FemPlatte_KTA_LinienLast lineLoad;
    lineLoad.Qz1 = 5.0;
    lineLoad.Qz2 = 8.0;
    lineLoad.ShowLabel = true;
    // The line load takes its points as a call argument rather than from fields.
    lineLoad.ExportInKTA(Line({6000, 4000}, {7500, 4000}));

    Tarsel_FemPlatte_KTA_FlachenLast areaLoad;
    areaLoad.Polygon = RectangleOutline(6000, 500, 7000, 1500);
    areaLoad.Uniform = true;
    areaLoad.Qz = 2.0;
    areaLoad.ExportInKTA();

    Tarsel_FemPlatte_KTA_TempLast temperature;
    temperature.Polygon = RectangleOutline(2500, 4000, 3000, 4500);
    temperature.Temp1 = 10.0;
    temperature.ExportInKTA();

    Tarsel_FemPlatte_KTA_ZwangsPunkt constraintPoint;
    constraintPoint.Position = {7000, 5000};
    constraintPoint.ExportInKTA();

    Tarsel_FemPlatte_KTA_ZwangsLinie constraintLine;
    constraintLine.Start = {4000, 4500};
    constraintLine.End = {5000, 4500};
    // Start, End and Polygon all describe the same two-point line.
    constraintLine.Polygon = Line(constraintLine.Start, constraintLine.End);
    constraintLine.ExportInKTA();

    Tarsel_FemPlatte_KTA_ZwangsPolygon constraintPolygon;
    constraintPolygon.Polygon = RectangleOutline(5500, 4500, 6000, 5000);
    constraintPolygon.ExportInKTA();
}

// Objects that are not macro placements, and placements of other sub-types, are dropped. The rest
// keep the order in which the host returned them.
std::vector<Placement> PlacementsOfSubType(const CKTA_SmartPtr<CKTA_Database>& database,
                                           int subType) {
    CKTA_DBObjectList all;
    CKTA_Service_BasisMacroPlacement::GetAllFemElements(database, all);
    std::vector<Placement> found;
    for (const auto& object : all) {
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (placement && placement->Style()->SubType() == subType) {
            found.push_back(placement);
        }
    }
    return found;
}

// Records a test failure naming the sub-type when the count is not one. It then returns a null
// placement for none, or the first for several.
Placement OnlyPlacement(const CKTA_SmartPtr<CKTA_Database>& database, int subType) {
    const std::vector<Placement> found = PlacementsOfSubType(database, subType);
    EXPECT_EQ(found.size(), 1u) << "sub-type " << subType;
    return found.empty() ? Placement() : found.front();
}

// The edge count is read but discarded; only the points are returned.
CStdPoint3DArray OutlineOf(const Placement& placement) {
    CStdPoint3DArray outline;
    int edgeCount = 0;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
    return outline;
}

// Gives an empty vector when the placement carries no element record.
std::vector<BYTE> RecordOf(const Placement& placement) {
    const auto record = FindElementRecordAttribute(*placement);
    return record ? record->Bytes() : std::vector<BYTE>{};
}

// Moves each point in plan only; z is kept as it was.
CStdPoint3DArray Shifted(const CStdPoint3DArray& points, double dx, double dy) {
    CStdPoint3DArray shifted;
    for (const CStdPoint3D& p : points) {
        shifted.Add({p.x + dx, p.y + dy, p.z});
    }
    return shifted;
}

} // namespace femplt::test
