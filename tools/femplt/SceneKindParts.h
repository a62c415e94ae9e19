#pragma once

#include "femplt/SceneKindTemplate.h"
#include "platform/stdgeo/CStdPoint3D.h"

// What the kind specs of the element groups share.
namespace femplt {

const SceneKind& SlabSceneKind();
const SceneKind& WallSceneKind();
const SceneKind& ColumnSceneKind();
const SceneKind& OpeningSceneKind();
const SceneKind& ParapetSceneKind();
const SceneKind& ThicknessRegionSceneKind();
const SceneKind& DownstandBeamSceneKind();
const SceneKind& BeddingRegionSceneKind();
const SceneKind& ReinforcementRegionSceneKind();
const SceneKind& SpanDirectionSceneKind();
const SceneKind& PointLoadSceneKind();
const SceneKind& LineLoadSceneKind();
const SceneKind& AreaLoadSceneKind();
const SceneKind& TemperatureLoadSceneKind();
const SceneKind& ConstraintPointSceneKind();
const SceneKind& ConstraintLineSceneKind();
const SceneKind& ConstraintPolygonSceneKind();

template <class E> SceneField<E> ColourField(int E::*member) {
    return InRange("Colour", member, 0, kColourTableSize - 1);
}

// The two ways most elements are exported: an outline and the single export, or one
// placement per segment of a polyline.
template <class E>
void ExportWithOutline(E& element, const std::vector<ScenePoint>& points,
                       const CKTA_SmartPtr<CKTA_Database>&) {
    element.Polygon = ToPointArray(points);
    element.ExportInKTA();
}
template <class E>
void ExportAlongPolyline(E& element, const std::vector<ScenePoint>& points,
                         const CKTA_SmartPtr<CKTA_Database>&) {
    element.ExportInKTA(ToPointArray(points));
}

// A support-condition code: 0 rigid, 1 computed, 2 given, 3 free.
template <class E> SceneField<E> SupportCode(const char* name, int E::*member) {
    return InRange(name, member, 0, 3);
}

// The slab values under the points as the export will find them. The support springs
// depend on the support height, so they are computed from these before the export.
// Without a slab there the element keeps its values.
void TakeSlabValuesFromDrawing(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CStdPoint3DArray& points, bool allPointsOnSlab,
                               double& thickness, double& topLevel, double& supportHeight);

// The same from the slabs of the drawing as the scene's export reads them.
void TakeSlabValues(CKTA_FemSlabs& slabs, const CStdPoint3DArray& points, bool allPointsOnSlab,
                    double& thickness, double& topLevel, double& supportHeight);

// The mid-plane level of the slab under a plan point; without a slab there, that of
// the slab an element assumes until it finds one.
double SlabMidLevelAt(const CKTA_SmartPtr<CKTA_Database>& database, double x, double y);

// Springs with code 1 are computed from the material: without a modulus of
// elasticity they would come out as 0 (free) instead of stiff.
template <class E> void RequireModulusForComputedSprings(const E& element) {
    if ((element.LagerbedZ == 1 || element.LagerbedRot1 == 1 || element.LagerbedRot2 == 1) &&
        element.EModul <= 0.0) {
        throw FieldError("EModul", "must be greater than 0 when a support condition is 1 "
                                   "(computed from the section and the material)");
    }
}

} // namespace femplt
