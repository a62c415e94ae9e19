#pragma once

#include "analysis/Mesh.h"
#include "elements/AllElements.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "support/TestDrawing.h"

// A slab with one element of every kind, placed the way the element export
// places them (bodies at the slab's mid level, attributes from WriteAttributes),
// plus the load cases and materials that the host registers before a run.
// The solver input written from it is checked in as
// tests/analysis/data/sample_slab_input.asc.
namespace femplt::test {

// The three values that tie an element to its slab (mm).
struct SlabLevels {
    double thickness = 250.0;
    double topLevel = 3000.0;
    double secondLevel = 2750.0;

    double Mid() const { return topLevel - thickness / 2.0; }
    // Foot of the walls and columns below the slab.
    double Foot() const { return topLevel - secondLevel; }
};

template <class Element> void SetSlabLevels(Element& element, const SlabLevels& levels) {
    element.SlabThickness = levels.thickness;
    element.SlabTopLevel = levels.topLevel;
    element.SupportHeight = levels.secondLevel;
    element.SlabMidLevel = levels.Mid();
}

inline CStdPoint3DArray AtLevel(const CStdPoint3DArray& plan, double z) {
    CStdPoint3DArray points;
    for (const CStdPoint3D& p : plan) {
        points.Add(CStdPoint3D(p.x, p.y, z));
    }
    return points;
}

// The element bodies of the export, whose points the collection reads back.
inline CStdPoint3DArray WallBody(const CStdPoint3D& start, const CStdPoint3D& end,
                                 const SlabLevels& levels) {
    CStdPoint3DArray body;
    body.Add(CStdPoint3D(start.x, start.y, levels.Mid()));
    body.Add(CStdPoint3D(end.x, end.y, levels.Mid()));
    body.Add(CStdPoint3D(end.x, end.y, levels.Foot()));
    body.Add(CStdPoint3D(start.x, start.y, levels.Foot()));
    return body;
}

inline CStdPoint3DArray ColumnBody(const CStdPoint3D& position, const SlabLevels& levels) {
    CStdPoint3DArray body;
    body.Add(CStdPoint3D(position.x, position.y, levels.Mid()));
    body.Add(CStdPoint3D(position.x, position.y, levels.Foot()));
    return body;
}

inline CStdPoint3DArray AxisBody(const CStdPoint3D& start, const CStdPoint3D& end, double z) {
    CStdPoint3DArray body;
    body.Add(CStdPoint3D(start.x, start.y, z));
    body.Add(CStdPoint3D(end.x, end.y, z));
    return body;
}

// The parapet's face: along its axis at zA, back at zB.
inline CStdPoint3DArray ParapetBody(const Tarsel_FemPlatte_KTA_Bruestung& parapet,
                                    const SlabLevels& levels) {
    const double m = levels.Mid();
    const double t = levels.thickness;
    double zA = m;
    double zB = m + t / 2.0 + parapet.D1;
    if (parapet.ParapetKind == 2) {
        zB = m + parapet.D0 - t / 2.0;
    } else if (parapet.ParapetKind == 3) {
        zA = m + t / 2.0 + parapet.D1;
        zB = zA - parapet.D0;
    }
    CStdPoint3DArray body = AxisBody(parapet.Start, parapet.End, zA);
    body.Add(CStdPoint3D(parapet.End.x, parapet.End.y, zB));
    body.Add(CStdPoint3D(parapet.Start.x, parapet.Start.y, zB));
    return body;
}

// The point load's symbol starts at the load position; the arrow rises from it.
inline CStdPoint3DArray PointLoadBody(const CStdPoint3D& position, const SlabLevels& levels) {
    CStdPoint3DArray body;
    body.Add(CStdPoint3D(position.x, position.y, levels.Mid()));
    body.Add(CStdPoint3D(position.x, position.y, levels.Mid() + 500.0));
    return body;
}

// The constraint point's cross, arms of 100 on either side.
inline CStdPoint3DArray ConstraintCross(const CStdPoint3D& position, double z) {
    CStdPoint3DArray body;
    body.Add(CStdPoint3D(position.x - 100.0, position.y, z));
    body.Add(CStdPoint3D(position.x + 100.0, position.y, z));
    body.Add(CStdPoint3D(position.x, position.y - 100.0, z));
    body.Add(CStdPoint3D(position.x, position.y + 100.0, z));
    return body;
}

// Stores a placement for the element with the given body, its sub-type and
// macro type, and the element's attributes (the constraint elements have none).
template <class Element>
CKTA_SmartPtr<CKTA_BIE_MacroPlacement> PlaceElement(const CKTA_SmartPtr<CKTA_Database>& database,
                                                    Element& element, const CStdPoint3DArray& body,
                                                    bool closed) {
    OutlinePlacement request;
    request.subType = kElementKind<Element>.subType;
    request.macroType = kElementKind<Element>.macroType;
    request.outline = body;
    request.closed = closed;
    if constexpr (requires { element.WriteAttributes(); }) {
        request.attributes = element.WriteAttributes();
    }
    return PlaceOutline(database, request);
}

// The sample's load case numbers as the host registers them.
inline constexpr int kSampleDeadLoad = 10;
inline constexpr int kSampleLiveLoad = 20;

inline void RegisterSampleLoadCases(Tarsel_FemPlatte_KTA_Mesh& mesh) {
    int number = kSampleDeadLoad;
    int category = 1;
    int norm = 0;
    double factor = 1.35;
    mesh.AddLoadCase(number, true, category, norm, true, factor, true, "Dead load");
    number = kSampleLiveLoad;
    category = 0;
    factor = 1.5;
    mesh.AddLoadCase(number, false, category, norm, false, factor, true, "Live load");
}

// Concrete under norm 30 (class 130, second code 45) and timber under timber norm 1.
inline void RegisterSampleMaterials(Tarsel_FemPlatte_KTA_Mesh& mesh) {
    mesh.AddMaterial(0, 30, "C30/37", 1, 130, 45, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0,
                     0.0, 33000.0, 0.0, 13750.0, 0.0, 0.2, 0.0, 25.0, 1.0e-5, 0.0, 0.0, 0.0);
    mesh.AddMaterial(0, 0, "C24", 3, 0, 0, false, false, 0, 1, 24, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0,
                     11000.0, 370.0, 690.0, 50.0, 0.3, 0.4, 4.2, 5.0e-6, 4.0e-6, 90.0, 1.3);
}

// The sample: a slab (10 m x 8 m, 250 thick, top 3000, walls and columns
// 2750 high) with its elements, then a second slab with a column of its own,
// which the collection of the first must leave out. Each element is handed to
// visit(element, body, closed) in placing order, with its geometry fields set
// and the body that its export builds.
template <class Visit> void ForEachSampleElement(Visit&& visit) {
    const SlabLevels levels;
    const double mid = levels.Mid();
    auto area = [&](double x0, double y0, double x1, double y1) {
        return RectangleOutline(x0, y0, x1, y1, mid);
    };

    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Name = "Sample";
    slab.SlabCode = 2;
    slab.Thickness = levels.thickness;
    slab.TopLevel = levels.topLevel;
    slab.SecondLevel = levels.secondLevel;
    slab.SlabParam1 = 30.0;
    slab.SlabParam2 = 40.0;
    slab.SlabParam3 = 50.0;
    slab.SlabParam4 = 60.0;
    slab.SlabParam5 = 25000.0;
    slab.SlabParam6 = 35000.0;
    slab.Bedding = true;
    slab.BeddingModulus = 50000.0;
    slab.Polygon = area(0, 0, 10000, 8000);
    visit(slab, slab.Polygon, true);

    Tarsel_FemPlatte_KTA_Aussparung opening;
    SetSlabLevels(opening, levels);
    opening.Polygon = area(1000, 1000, 2000, 1500);
    visit(opening, opening.Polygon, true);

    Tarsel_FemPlatte_KTA_Dickenb thickness;
    SetSlabLevels(thickness, levels);
    thickness.Thickness = 300.0;
    thickness.Polygon = area(3000, 1000, 5000, 3000);
    visit(thickness, thickness.Polygon, true);

    Tarsel_FemPlatte_KTA_Bettungsb bedding;
    SetSlabLevels(bedding, levels);
    bedding.BeddingModulus = 20000.0;
    bedding.Polygon = area(6000, 1000, 8000, 3000);
    visit(bedding, bedding.Polygon, true);

    Tarsel_FemPlatte_KTA_Bewehrung reinforcement;
    SetSlabLevels(reinforcement, levels);
    reinforcement.ReinIndex = 2;
    reinforcement.ReinValue = 5.65;
    reinforcement.ReinDist1 = 35.0;
    reinforcement.ReinDist2 = 45.0;
    reinforcement.ReinMode = 1;
    reinforcement.ReinCodeOffset = 3;
    reinforcement.ReinValue1 = 1.5;
    reinforcement.ReinValue2 = 2.5;
    reinforcement.Polygon = area(1000, 5000, 3000, 7000);
    visit(reinforcement, reinforcement.Polygon, true);

    Tarsel_FemPlatte_KTA_Tragrichtung span;
    SetSlabLevels(span, levels);
    span.Angle = 30.0;
    span.Polygon = area(4000, 5000, 6000, 7000);
    visit(span, span.Polygon, true);

    Tarsel_FemPlatte_KTA_Wand wall;
    SetSlabLevels(wall, levels);
    wall.Start = CStdPoint3D(0, 4000);
    wall.End = CStdPoint3D(3000, 4000);
    wall.WallThickness = 240.0;
    wall.FederZ = 50000.0;
    wall.FederRot1 = -1.0;
    wall.FederRot2 = 0.0;
    wall.WallFlag = true;
    visit(wall, WallBody(wall.Start, wall.End, levels), true);

    // One column of each section form, in form order.
    const double columnX[] = {5000, 6000, 7000, 8000};
    for (int shape = 0; shape < 4; ++shape) {
        Tarsel_FemPlatte_KTA_Stuetze column;
        SetSlabLevels(column, levels);
        column.Shape = shape;
        column.Position = CStdPoint3D(columnX[shape], 4000);
        switch (shape) {
        case 0:
            column.B = 300.0;
            column.H = 400.0;
            column.Angle = 15.0;
            column.FederZ = 1000.0;
            column.FederRot1 = -1.0;
            column.FederRot2 = 2.5;
            break;
        case 1:
            column.H = 350.0;
            break;
        case 2:
            column.B = 400.0;
            column.H = 500.0;
            column.Bi = 200.0;
            column.Hi = 300.0;
            break;
        default:
            column.H = 400.0;
            column.Hi = 250.0;
            break;
        }
        visit(column, ColumnBody(column.Position, levels), false);
    }

    // Beam kinds 0 (flange on top) and 1 (flange at the bottom).
    Tarsel_FemPlatte_KTA_Unterzug beam;
    SetSlabLevels(beam, levels);
    beam.Start = CStdPoint3D(1000, 2500);
    beam.End = CStdPoint3D(9000, 2500);
    beam.BeamKind = 0;
    beam.B = 300.0;
    beam.H = 600.0;
    beam.Bm = 1200.0;
    beam.FlangeThickness = 250.0;
    beam.BeamFactor = 1.0;
    beam.LayerDist1 = 40.0;
    beam.LayerDist2 = 50.0;
    visit(beam, AxisBody(beam.Start, beam.End, mid), false);
    beam.Start = CStdPoint3D(9000, 500);
    beam.End = CStdPoint3D(9000, 7500);
    beam.BeamKind = 1;
    beam.B = 250.0;
    beam.H = 500.0;
    beam.Bm = 800.0;
    beam.FlangeThickness = 200.0;
    beam.BeamFactor = 0.5;
    beam.LayerDist1 = 30.0;
    beam.LayerDist2 = 35.0;
    visit(beam, AxisBody(beam.Start, beam.End, mid), false);

    // One parapet of each kind along the upper edge.
    for (int kind = 0; kind < 4; ++kind) {
        Tarsel_FemPlatte_KTA_Bruestung parapet;
        SetSlabLevels(parapet, levels);
        parapet.Start = CStdPoint3D(2000.0 * kind, 8000);
        parapet.End = CStdPoint3D(2000.0 * kind + 2000.0, 8000);
        parapet.ParapetKind = kind;
        parapet.ParapetWidth = 200.0;
        parapet.D0 = 1000.0;
        parapet.D1 = 100.0;
        parapet.Bm = 150.0;
        parapet.Fac = 1.2;
        parapet.dso = 30.0;
        parapet.dsu = 40.0;
        visit(parapet, ParapetBody(parapet, levels), true);
    }

    Tarsel_FemPlatte_KTA_PunktLast pointLoad;
    SetSlabLevels(pointLoad, levels);
    pointLoad.Position = CStdPoint3D(5000, 6000);
    pointLoad.Fz = 25.0;
    pointLoad.Mx = 10.0;
    pointLoad.My = -4.0;
    pointLoad.Angle = 450.0;
    pointLoad.LoadCase = kSampleDeadLoad;
    visit(pointLoad, PointLoadBody(pointLoad.Position, levels), false);

    Tarsel_FemPlatte_KTA_LinienLast lineLoad;
    SetSlabLevels(lineLoad, levels);
    lineLoad.Start = CStdPoint3D(2000, 3500);
    lineLoad.End = CStdPoint3D(6000, 3500);
    lineLoad.Qz1 = 15.0;
    lineLoad.Qz2 = 25.0;
    lineLoad.M1 = 2.0;
    lineLoad.M2 = 3.0;
    lineLoad.LoadCase = kSampleLiveLoad;
    visit(lineLoad, AxisBody(lineLoad.Start, lineLoad.End, mid), false);

    Tarsel_FemPlatte_KTA_FlachenLast uniformLoad;
    SetSlabLevels(uniformLoad, levels);
    uniformLoad.Polygon = area(6500, 5000, 8500, 7000);
    uniformLoad.Uniform = true;
    uniformLoad.Qz = 5.0;
    uniformLoad.LoadCase = kSampleDeadLoad;
    visit(uniformLoad, uniformLoad.Polygon, true);

    Tarsel_FemPlatte_KTA_FlachenLast varyingLoad;
    SetSlabLevels(varyingLoad, levels);
    varyingLoad.Polygon = area(500, 500, 2500, 2000);
    varyingLoad.Uniform = false;
    varyingLoad.Q1 = 2.0;
    varyingLoad.Q2 = 4.0;
    varyingLoad.Q3 = 6.0;
    varyingLoad.LoadCase = kSampleLiveLoad;
    visit(varyingLoad, varyingLoad.Polygon, true);

    Tarsel_FemPlatte_KTA_TempLast temperature;
    SetSlabLevels(temperature, levels);
    temperature.Polygon = area(3000, 5500, 5000, 6500);
    temperature.Temp1 = 10.0;
    temperature.Temp2 = -5.0;
    temperature.LoadCase = kSampleLiveLoad;
    visit(temperature, temperature.Polygon, true);

    Tarsel_FemPlatte_KTA_ZwangsPunkt constraintPoint;
    SetSlabLevels(constraintPoint, levels);
    constraintPoint.Position = CStdPoint3D(9500, 500, mid);
    visit(constraintPoint, ConstraintCross(constraintPoint.Position, mid), false);

    Tarsel_FemPlatte_KTA_ZwangsLinie constraintLine;
    SetSlabLevels(constraintLine, levels);
    constraintLine.Start = CStdPoint3D(500, 7500, mid);
    constraintLine.End = CStdPoint3D(2500, 7500, mid);
    constraintLine.Polygon = AxisBody(constraintLine.Start, constraintLine.End, mid);
    visit(constraintLine, constraintLine.Polygon, false);

    Tarsel_FemPlatte_KTA_ZwangsPolygon constraintPolygon;
    SetSlabLevels(constraintPolygon, levels);
    constraintPolygon.Polygon = area(6000, 3200, 7000, 3800);
    visit(constraintPolygon, constraintPolygon.Polygon, true);

    // A second slab elsewhere, lower and thinner, with a column of its own.
    SlabLevels other;
    other.thickness = 200.0;
    other.topLevel = 6000.0;
    other.secondLevel = 3000.0;
    Tarsel_FemPlatte_KTA_Platte otherSlab;
    otherSlab.Thickness = other.thickness;
    otherSlab.TopLevel = other.topLevel;
    otherSlab.SecondLevel = other.secondLevel;
    otherSlab.Polygon = RectangleOutline(20000, 0, 25000, 5000, other.Mid());
    visit(otherSlab, otherSlab.Polygon, true);
    Tarsel_FemPlatte_KTA_Stuetze otherColumn;
    SetSlabLevels(otherColumn, other);
    otherColumn.Position = CStdPoint3D(22000, 2000);
    visit(otherColumn, ColumnBody(otherColumn.Position, other), false);
}

// Places the sample as outline placements; returns the first slab.
inline CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
PlaceSampleSlab(const CKTA_SmartPtr<CKTA_Database>& database) {
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    ForEachSampleElement([&](auto& element, const CStdPoint3DArray& body, bool closed) {
        const auto placed = PlaceElement(database, element, body, closed);
        if (!slab) {
            slab = placed;
        }
    });
    return slab;
}

// Exports the sample through the elements' own ExportInKTA into the active
// drawing, which must be `database`; returns the first slab.
inline CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
ExportSampleSlab(const CKTA_SmartPtr<CKTA_Database>& database) {
    ForEachSampleElement([](auto& element, const CStdPoint3DArray&, bool) {
        if constexpr (requires { element.ExportInKTA(); }) {
            element.ExportInKTA();
        } else {
            CStdPoint3DArray points; // the line load is exported by its points
            points.Add(element.Start);
            points.Add(element.End);
            element.ExportInKTA(points);
        }
    });
    CKTA_DBObjectList placements;
    CKTA_Service_BasisMacroPlacement::GetAllFemElements(database, placements);
    for (const auto& object : placements) {
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (placement && placement->Style()->SubType() == subtype::kSlab) {
            return placement;
        }
    }
    return {};
}

} // namespace femplt::test
