// The slab and the elements that carry or stiffen it along points and lines.
#include "elements/Bruestung.h"
#include "elements/Platte.h"
#include "elements/Stuetze.h"
#include "elements/Unterzug.h"
#include "elements/Wand.h"
#include "femplt/SceneKindParts.h"
#include "hostdb/ExportSteps.h"

namespace femplt {

namespace {

// A spec gives a scene kind its name, description, geometry form, slab tie and fields, and
// optionally Check and Export. TypedSceneKind<Spec> is instantiated from it below.
struct SlabSpec {
    using Element = Tarsel_FemPlatte_KTA_Platte;
    static constexpr const char* name = "slab";
    static constexpr const char* description = "the slab: the outline every other element lies on";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::IsSlab;
    // Among these fields, SecondLevel and Thickness are checked as positive and BeddingModulus as
    // not negative.
    static std::vector<SceneField<Element>> Fields() {
        return {AnyValue("Name", &Element::Name),
                AnyValue("SlabCode", &Element::SlabCode),
                AnyValue("TopLevel", &Element::TopLevel),
                Positive("SecondLevel", &Element::SecondLevel),
                Positive("Thickness", &Element::Thickness),
                AnyValue("SlabParam1", &Element::SlabParam1),
                AnyValue("SlabParam2", &Element::SlabParam2),
                AnyValue("SlabParam3", &Element::SlabParam3),
                AnyValue("SlabParam4", &Element::SlabParam4),
                AnyValue("SlabParam5", &Element::SlabParam5),
                AnyValue("SlabParam6", &Element::SlabParam6),
                AnyValue("SlabOption", &Element::SlabOption),
                AnyValue("Bedding", &Element::Bedding),
                AnyValue("BeddingValue", &Element::BeddingValue),
                NotNegative("BeddingModulus", &Element::BeddingModulus),
                AnyValue("SlabFlag", &Element::SlabFlag),
                ColourField(&Element::Colour),
                AnyValue("Text1", &Element::Text1),
                AnyValue("Text2", &Element::Text2),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    // The slab's outline form is exported through ExportWithOutline rather than a hand-written
    // Export.
    static constexpr auto Export = ExportWithOutline<Element>;
};

struct WallSpec {
    using Element = Tarsel_FemPlatte_KTA_Wand;
    static constexpr const char* name = "wall";
    static constexpr const char* description = "a wall below the slab: a line support";
    static constexpr GeometryForm form = GeometryForm::Segment;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        return {Positive("WallThickness", &Element::WallThickness),
                SupportCode("LagerbedZ", &Element::LagerbedZ),
                AnyValue("FederZ", &Element::FederZ),
                SupportCode("LagerbedRot1", &Element::LagerbedRot1),
                AnyValue("FederRot1", &Element::FederRot1),
                SupportCode("LagerbedRot2", &Element::LagerbedRot2),
                AnyValue("FederRot2", &Element::FederRot2),
                AnyValue("WallOption", &Element::WallOption),
                NotNegative("EModul", &Element::EModul),
                ColourField(&Element::Colour),
                AnyValue("WallFlag", &Element::WallFlag),
                AnyValue("Text1", &Element::Text1),
                AnyValue("Text2", &Element::Text2),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    // The wall's only extra check is RequireModulusForComputedSprings.
    static void Check(const Element& wall) { RequireModulusForComputedSprings(wall); }
    // The segment form gives two points: points[0] is the start and points[1] the end.
    // TakeSlabValues fills the slab thickness, top level and support height from the slabs at
    // those points. The bearing counts are then set before the single export.
    static void Export(Element& wall, const std::vector<ScenePoint>& points,
                       const CKTA_SmartPtr<CKTA_Database>&, CKTA_FemSlabs& slabs) {
        wall.Start = ToPoint(points[0]);
        wall.End = ToPoint(points[1]);
        TakeSlabValues(slabs, ToPointArray(points), true, wall.SlabThickness, wall.SlabTopLevel,
                       wall.SupportHeight);
        wall.CountLagerbedValues();
        femplt::ExportSingleWithSlabValues(wall);
    }
};

struct ColumnSpec {
    using Element = Tarsel_FemPlatte_KTA_Stuetze;
    static constexpr const char* name = "column";
    static constexpr const char* description = "a column below the slab: a point support";
    static constexpr GeometryForm form = GeometryForm::Position;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        // Shape must lie in 0 to 3, and B, H, Bi and Hi must each be positive.
        return {InRange("Shape", &Element::Shape, 0, 3),
                Positive("B", &Element::B),
                Positive("H", &Element::H),
                Positive("Bi", &Element::Bi),
                Positive("Hi", &Element::Hi),
                AnyValue("Angle", &Element::Angle),
                AnyValue("ColumnOption", &Element::ColumnOption),
                AnyValue("ColumnFlag", &Element::ColumnFlag),
                SupportCode("LagerbedZ", &Element::LagerbedZ),
                AnyValue("FederZ", &Element::FederZ),
                SupportCode("LagerbedRot1", &Element::LagerbedRot1),
                AnyValue("FederRot1", &Element::FederRot1),
                SupportCode("LagerbedRot2", &Element::LagerbedRot2),
                AnyValue("FederRot2", &Element::FederRot2),
                NotNegative("EModul", &Element::EModul),
                ColourField(&Element::Colour),
                AnyValue("Text1", &Element::Text1),
                AnyValue("Text2", &Element::Text2),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static void Check(const Element& column) {
        RequireModulusForComputedSprings(column);
        // A hollow section with no wall left has no area and no stiffness.
        if (column.Shape == Element::kHollowRectangle && column.Bi >= column.B) {
            throw FieldError("Bi", "must be smaller than B for a hollow rectangle");
        }
        if ((column.Shape == Element::kHollowRectangle || column.Shape == Element::kHollowCircle) &&
            column.Hi >= column.H) {
            throw FieldError("Hi", "must be smaller than H for a hollow section");
        }
    }
    static void Export(Element& column, const std::vector<ScenePoint>& points,
                       const CKTA_SmartPtr<CKTA_Database>&, CKTA_FemSlabs& slabs) {
        // The position form uses only points[0]. Slab values are taken at that single point before
        // the export.
        column.Position = ToPoint(points[0]);
        TakeSlabValues(slabs, ToPointArray(points), true, column.SlabThickness, column.SlabTopLevel,
                       column.SupportHeight);
        column.CountLagerbedValues();
        femplt::ExportSingleWithSlabValues(column);
    }
};

struct DownstandBeamSpec {
    using Element = Tarsel_FemPlatte_KTA_Unterzug;
    static constexpr const char* name = "downstand_beam";
    static constexpr const char* description =
        "a downstand beam under the slab along a polyline, one placement per segment";
    static constexpr GeometryForm form = GeometryForm::Polyline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        // BeamKind must be 0 or 1. Bm, FlangeThickness and the layer distances may be 0.
        return {InRange("BeamKind", &Element::BeamKind, 0, 1),
                Positive("B", &Element::B),
                Positive("H", &Element::H),
                NotNegative("Bm", &Element::Bm),
                NotNegative("FlangeThickness", &Element::FlangeThickness),
                AnyValue("BeamFactor", &Element::BeamFactor),
                AnyValue("BeamValue", &Element::BeamValue),
                NotNegative("LayerDist1", &Element::LayerDist1),
                NotNegative("LayerDist2", &Element::LayerDist2),
                ColourField(&Element::Colour),
                AnyValue("Text1", &Element::Text1),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static void Check(const Element& beam) {
        // The defaults are 0: a beam without a section would reach the solver as nothing.
        if (beam.B <= 0.0) {
            throw FieldError("B", "is missing: a downstand beam needs its web width (mm)");
        }
        if (beam.H <= 0.0) {
            throw FieldError("H", "is missing: a downstand beam needs its height (mm)");
        }
    }
    // ExportAlongPolyline writes the polyline as one placement per segment, as the description
    // says.
    static constexpr auto Export = ExportAlongPolyline<Element>;
};

struct ParapetSpec {
    using Element = Tarsel_FemPlatte_KTA_Bruestung;
    static constexpr const char* name = "parapet";
    static constexpr const char* description =
        "a parapet (upstand wall) along the slab edge, one placement per segment";
    static constexpr GeometryForm form = GeometryForm::Polyline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        // ParapetKind must lie in 0 to 3. A parapet has no Check, so only these field checks apply
        // to it.
        return {InRange("ParapetKind", &Element::ParapetKind, 0, 3),
                Positive("ParapetWidth", &Element::ParapetWidth),
                NotNegative("D0", &Element::D0),
                NotNegative("Bm", &Element::Bm),
                NotNegative("D1", &Element::D1),
                AnyValue("Fac", &Element::Fac),
                AnyValue("ParapetValue", &Element::ParapetValue),
                NotNegative("dso", &Element::dso),
                NotNegative("dsu", &Element::dsu),
                AnyValue("ParapetOption", &Element::ParapetOption),
                ColourField(&Element::Colour)};
    }
    static constexpr auto Export = ExportAlongPolyline<Element>;
};

} // namespace

// Each accessor returns a function-local static that is built on the first call and is the same
// object on every later call.
const SceneKind& SlabSceneKind() {
    static const TypedSceneKind<SlabSpec> kind;
    return kind;
}
const SceneKind& WallSceneKind() {
    static const TypedSceneKind<WallSpec> kind;
    return kind;
}
const SceneKind& ColumnSceneKind() {
    static const TypedSceneKind<ColumnSpec> kind;
    return kind;
}
const SceneKind& DownstandBeamSceneKind() {
    static const TypedSceneKind<DownstandBeamSpec> kind;
    return kind;
}
const SceneKind& ParapetSceneKind() {
    static const TypedSceneKind<ParapetSpec> kind;
    return kind;
}

} // namespace femplt
