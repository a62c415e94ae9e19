// The openings and regions inside the slab outline.
#include "elements/Aussparung.h"
#include "elements/Bettungsb.h"
#include "elements/Bewehrung.h"
#include "elements/Dickenb.h"
#include "elements/Tragrichtung.h"
#include "femplt/SceneKindParts.h"

namespace femplt {

namespace {

// Each spec below ties one element type to its scene name and description, gives it an outline as
// its geometry with SlabTie::ByValues, lists the fields a scene may set with the check each value
// must pass, and exports through ExportWithOutline; TypedSceneKind builds a scene kind from it.
struct OpeningSpec {
    using Element = Tarsel_FemPlatte_KTA_Aussparung;
    static constexpr const char* name = "opening";
    static constexpr const char* description = "an opening cut out of the slab";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        // OpeningOption takes any value; no range is checked on it here.
        return {AnyValue("OpeningOption", &Element::OpeningOption), ColourField(&Element::Colour)};
    }
    static constexpr auto Export = ExportWithOutline<Element>;
};

struct ThicknessRegionSpec {
    using Element = Tarsel_FemPlatte_KTA_Dickenb;
    static constexpr const char* name = "thickness_region";
    static constexpr const char* description = "a region of another slab thickness";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        // Thickness must be positive, and the error below gives its unit as mm.
        return {Positive("Thickness", &Element::Thickness), ColourField(&Element::Colour),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    // Unlike the other specs here, this one has a Check on the element as a whole, which throws a
    // FieldError naming Thickness.
    static void Check(const Element& region) {
        // The default is 0: a region without its thickness would make a hole of no kind.
        if (region.Thickness <= 0.0) {
            throw FieldError("Thickness",
                             "is missing: a thickness region needs its thickness (mm)");
        }
    }
    static constexpr auto Export = ExportWithOutline<Element>;
};

struct BeddingRegionSpec {
    using Element = Tarsel_FemPlatte_KTA_Bettungsb;
    static constexpr const char* name = "bedding_region";
    static constexpr const char* description = "a region of elastic bedding";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        // The bedding modulus may be 0 but not negative, unlike a region's thickness, which must
        // be positive.
        return {NotNegative("BeddingModulus", &Element::BeddingModulus),
                ColourField(&Element::Colour), AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static constexpr auto Export = ExportWithOutline<Element>;
};

struct ReinforcementRegionSpec {
    using Element = Tarsel_FemPlatte_KTA_Bewehrung;
    static constexpr const char* name = "reinforcement_region";
    static constexpr const char* description = "a region of given reinforcement";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        return {AnyValue("ReinIndex", &Element::ReinIndex),
                AnyValue("ReinValue", &Element::ReinValue),
                NotNegative("ReinDist1", &Element::ReinDist1),
                NotNegative("ReinDist2", &Element::ReinDist2),
                InRange("ReinMode", &Element::ReinMode, 0, 1),
                AnyValue("ReinCodeOffset", &Element::ReinCodeOffset),
                AnyValue("ReinValue1", &Element::ReinValue1),
                AnyValue("ReinValue2", &Element::ReinValue2),
                ColourField(&Element::Colour),
                AnyValue("Text1", &Element::Text1),
                AnyValue("Text2", &Element::Text2),
                AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static constexpr auto Export = ExportWithOutline<Element>;
};

struct SpanDirectionSpec {
    using Element = Tarsel_FemPlatte_KTA_Tragrichtung;
    static constexpr const char* name = "span_direction";
    static constexpr const char* description = "a region with its main span direction";
    static constexpr GeometryForm form = GeometryForm::Outline;
    static constexpr SlabTie tie = SlabTie::ByValues;
    static std::vector<SceneField<Element>> Fields() {
        // The angle takes any value; no range is imposed on it here.
        return {AnyValue("Angle", &Element::Angle), ColourField(&Element::Colour),
                AnyValue("Text1", &Element::Text1), AnyValue("ShowLabel", &Element::ShowLabel)};
    }
    static constexpr auto Export = ExportWithOutline<Element>;
};

} // namespace

// Each accessor builds its kind once, on the first call, as a function-local static; C++ makes
// that initialisation thread-safe, and the returned reference stays valid for the rest of the
// program.
const SceneKind& OpeningSceneKind() {
    static const TypedSceneKind<OpeningSpec> kind;
    return kind;
}
const SceneKind& ThicknessRegionSceneKind() {
    static const TypedSceneKind<ThicknessRegionSpec> kind;
    return kind;
}
const SceneKind& BeddingRegionSceneKind() {
    static const TypedSceneKind<BeddingRegionSpec> kind;
    return kind;
}
const SceneKind& ReinforcementRegionSceneKind() {
    static const TypedSceneKind<ReinforcementRegionSpec> kind;
    return kind;
}
const SceneKind& SpanDirectionSceneKind() {
    static const TypedSceneKind<SpanDirectionSpec> kind;
    return kind;
}

} // namespace femplt
