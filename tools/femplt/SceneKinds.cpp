/*
 * Registers every scene kind and finds a kind either by its scene name or by the sub-type and
 * shape of a placed element. Each kind is a function-returned object, and AllSceneKinds gathers
 * them once into a list in sub-type order that the lookups search.
 */
#include "femplt/SceneKindParts.h"

namespace femplt {

// A function-local static, so it is built on the first call and the returned reference stays valid
// afterwards.
const std::vector<const SceneKind*>& AllSceneKinds() {
    static const std::vector<const SceneKind*> kinds = {&SlabSceneKind(),
                                                        &WallSceneKind(),
                                                        &ColumnSceneKind(),
                                                        &OpeningSceneKind(),
                                                        &ParapetSceneKind(),
                                                        &ThicknessRegionSceneKind(),
                                                        &DownstandBeamSceneKind(),
                                                        &BeddingRegionSceneKind(),
                                                        &ReinforcementRegionSceneKind(),
                                                        &SpanDirectionSceneKind(),
                                                        &PointLoadSceneKind(),
                                                        &LineLoadSceneKind(),
                                                        &AreaLoadSceneKind(),
                                                        &TemperatureLoadSceneKind(),
                                                        &ConstraintPointSceneKind(),
                                                        &ConstraintLineSceneKind(),
                                                        &ConstraintPolygonSceneKind()};
    return kinds;
}

// The comparison is exact and case-sensitive; unknown names give nullptr.
const SceneKind* FindSceneKind(std::string_view name) {
    for (const SceneKind* kind : AllSceneKinds()) {
        if (name == kind->Name()) {
            return kind;
        }
    }
    return nullptr;
}

// For the shared sub-type, 2 points always make a line. With 4 points, 3 edges make a line, 4
// edges a polygon, and 2 edges fit neither, giving nullptr. Any other sub-type returns the first
// kind with a matching SubType.
const SceneKind* KindOfPlacement(int subType, int pointCount, int edgeCount) {
    if (subType == subtype::kConstraintLineOrPolygon) {
        if (pointCount < 3 || pointCount == edgeCount + 1) {
            return &ConstraintLineSceneKind();
        }
        if (pointCount == edgeCount) {
            return &ConstraintPolygonSceneKind();
        }
        return nullptr;
    }
    for (const SceneKind* kind : AllSceneKinds()) {
        if (kind->SubType() == subType) {
            return kind;
        }
    }
    return nullptr;
}

} // namespace femplt
