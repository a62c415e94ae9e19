// The mesh constraint elements: places where the mesh must have a node or an edge.
// They keep no record; the analysis ties them to a slab by their level alone.
#include "elements/ZwangsLinie.h"
#include "elements/ZwangsPolygon.h"
#include "elements/ZwangsPunkt.h"
#include "femplt/SceneKindParts.h"

namespace femplt {

namespace {

// A point without a level of its own takes the mid-plane of the slab under it, as the
// host's input would put it.
CStdPoint3D AtLevel(const ScenePoint& point, const CKTA_SmartPtr<CKTA_Database>& database) {
    if (point.z) {
        return ToPoint(point);
    }
    return ToPoint(point, SlabMidLevelAt(database, point.x, point.y));
}

struct ConstraintPointSpec {
    using Element = Tarsel_FemPlatte_KTA_ZwangsPunkt;
    static constexpr const char* name = "constraint_point";
    static constexpr const char* description = "mesh nodes at the given points";
    static constexpr GeometryForm form = GeometryForm::PointList;
    static constexpr SlabTie tie = SlabTie::ByLevel;
    static std::vector<SceneField<Element>> Fields() { return {ColourField(&Element::Colour)}; }
    static void Export(Element& constraint, const std::vector<ScenePoint>& points,
                       const CKTA_SmartPtr<CKTA_Database>& database) {
        CStdPoint3DArray placed;
        for (const ScenePoint& point : points) {
            placed.Add(AtLevel(point, database));
        }
        constraint.ExportInKTA(database, placed);
    }
};

struct ConstraintLineSpec {
    using Element = Tarsel_FemPlatte_KTA_ZwangsLinie;
    static constexpr const char* name = "constraint_line";
    static constexpr const char* description =
        "mesh edges along a polyline, one placement per segment";
    static constexpr GeometryForm form = GeometryForm::Polyline;
    static constexpr SlabTie tie = SlabTie::ByLevel;
    static std::vector<SceneField<Element>> Fields() { return {ColourField(&Element::Colour)}; }
    static void Export(Element& constraint, const std::vector<ScenePoint>& points,
                       const CKTA_SmartPtr<CKTA_Database>& database) {
        // The whole line lies at the level of its first point.
        const double level = AtLevel(points.front(), database).z;
        constraint.Polygon = ToPointArray(points, level);
        constraint.ExportInKTA(database, constraint.Polygon);
    }
};

struct ConstraintPolygonSpec {
    using Element = Tarsel_FemPlatte_KTA_ZwangsPolygon;
    static constexpr const char* name = "constraint_polygon";
    static constexpr const char* description = "mesh edges along a closed outline";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByLevel;
    static std::vector<SceneField<Element>> Fields() { return {ColourField(&Element::Colour)}; }
    static void Export(Element& constraint, const std::vector<ScenePoint>& points,
                       const CKTA_SmartPtr<CKTA_Database>& database) {
        constraint.Polygon = ToPointArray(points);
        constraint.ExportInKTA(database);
    }
};

} // namespace

const SceneKind& ConstraintPointSceneKind() {
    static const TypedSceneKind<ConstraintPointSpec> kind;
    return kind;
}
const SceneKind& ConstraintLineSceneKind() {
    static const TypedSceneKind<ConstraintLineSpec> kind;
    return kind;
}
const SceneKind& ConstraintPolygonSceneKind() {
    static const TypedSceneKind<ConstraintPolygonSpec> kind;
    return kind;
}

} // namespace femplt
