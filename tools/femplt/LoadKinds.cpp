// The loads: each belongs to the load case named by its LoadCase.
#include "elements/FlachenLast.h"
#include "elements/LinienLast.h"
#include "elements/PunktLast.h"
#include "elements/TempLast.h"
#include "femplt/SceneKindParts.h"

#include <cmath>

namespace femplt {

namespace {

struct PointLoadSpec {
    using Element = Tarsel_FemPlatte_KTA_PunktLast;
    static constexpr const char* name = "point_load";
    static constexpr const char* description = "a force and two moments at a point";
    static constexpr GeometryForm form = GeometryForm::Position;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        return {AnyValue("Fz", &Element::Fz),
                AnyValue("Mx", &Element::Mx),
                AnyValue("My", &Element::My),
                AnyValue("Angle", &Element::Angle),
                NotNegative("LoadCase", &Element::LoadCase),
                ColourField(&Element::Colour),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static void Export(Element& load, const std::vector<ScenePoint>& points,
                       const CKTA_SmartPtr<CKTA_Database>&) {
        load.Position = ToPoint(points[0]);
        load.ExportInKTA();
    }
};

struct LineLoadSpec {
    using Element = Tarsel_FemPlatte_KTA_LinienLast;
    static constexpr const char* name = "line_load";
    static constexpr const char* description =
        "a line load and line moment along a polyline, one placement per segment";
    static constexpr GeometryForm form = GeometryForm::Polyline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        return {AnyValue("ConstantLoad", &Element::ConstantLoad),
                AnyValue("Qz1", &Element::Qz1),
                AnyValue("M1", &Element::M1),
                AnyValue("Qz2", &Element::Qz2),
                AnyValue("M2", &Element::M2),
                NotNegative("LoadCase", &Element::LoadCase),
                ColourField(&Element::Colour),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static constexpr auto Export = ExportAlongPolyline<Element>;
};

struct AreaLoadSpec {
    using Element = Tarsel_FemPlatte_KTA_FlachenLast;
    static constexpr const char* name = "area_load";
    static constexpr const char* description =
        "an area load: uniform (Qz) or varying over the area (Q1, Q2, Q3)";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        return {AnyValue("Qz", &Element::Qz),           AnyValue("ValueA", &Element::ValueA),
                AnyValue("ValueB", &Element::ValueB),   AnyValue("Uniform", &Element::Uniform),
                AnyValue("Q1", &Element::Q1),           AnyValue("Q2", &Element::Q2),
                AnyValue("Q3", &Element::Q3),           AnyValue("PointAX", &Element::PointAX),
                AnyValue("PointBX", &Element::PointBX), AnyValue("PointAY", &Element::PointAY),
                AnyValue("PointBY", &Element::PointBY), NotNegative("LoadCase", &Element::LoadCase),
                ColourField(&Element::Colour),          AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static void Check(const Element& load) {
        // The labels of a varying load divide by the distance from A to B.
        if (!load.Uniform && std::hypot(load.PointBX - load.PointAX, load.PointBY - load.PointAY) <
                                 kSamePointDistance) {
            throw FieldError("PointBX", "the reference points A and B of a varying load must not "
                                        "coincide");
        }
    }
    static constexpr auto Export = ExportWithOutline<Element>;
};

struct TemperatureLoadSpec {
    using Element = Tarsel_FemPlatte_KTA_TempLast;
    static constexpr const char* name = "temperature_load";
    static constexpr const char* description = "two temperature values over an area";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        return {AnyValue("Temp1", &Element::Temp1), AnyValue("Temp2", &Element::Temp2),
                NotNegative("LoadCase", &Element::LoadCase), ColourField(&Element::Colour),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static constexpr auto Export = ExportWithOutline<Element>;
};

} // namespace

const SceneKind& PointLoadSceneKind() {
    static const TypedSceneKind<PointLoadSpec> kind;
    return kind;
}
const SceneKind& LineLoadSceneKind() {
    static const TypedSceneKind<LineLoadSpec> kind;
    return kind;
}
const SceneKind& AreaLoadSceneKind() {
    static const TypedSceneKind<AreaLoadSpec> kind;
    return kind;
}
const SceneKind& TemperatureLoadSceneKind() {
    static const TypedSceneKind<TemperatureLoadSpec> kind;
    return kind;
}

} // namespace femplt
