/*
 * Implements every SceneKind member once, from a KindTraits description of one element class. Read
 * parses the geometry, then passes each other key through the field table into a fresh element,
 * runs the optional Check, and wraps the element and its points in a Pending that exports later
 * inside the caller's transaction. Requires-expressions decide at compile time whether the class
 * has LoadCase, ReadAttributes, UpdateFreeAttributes or CountLagerbedValues, and whether its
 * Export takes the slabs. KindTraits::Fields is called afresh by each method that needs the table.
 */
#pragma once

#include "femplt/SceneField.h"
#include "femplt/SceneKind.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementKinds.h"

#include <string_view>

// The one implementation of SceneKind, filled per element class by a description:
//
//   struct KindTraits {
//       using Element = <class>;
//       static constexpr const char* name, *description;
//       static constexpr GeometryForm form;
//       static constexpr SlabTie tie;
//       static std::vector<SceneField<Element>> Fields();
//       static void Check(const Element&);   // optional: cross-field rules; throws FieldError
//       static void Export(Element&, const std::vector<ScenePoint>&,
//                          const CKTA_SmartPtr<CKTA_Database>&);
//   };
// An Export that looks up the slab itself may take the scene's CKTA_FemSlabs& as well.
namespace femplt {

template <class KindTraits> class TypedSceneKind : public SceneKind {
public:
    using Element = typename KindTraits::Element;

    const char* Name() const override { return KindTraits::name; }
    const char* ClassName() const override { return Element::GetThisClass()->m_lpszClassName; }
    const char* Description() const override { return KindTraits::description; }
    int SubType() const override { return kElementKind<Element>.subType; }
    GeometryForm Form() const override { return KindTraits::form; }
    SlabTie Tie() const override { return KindTraits::tie; }
    // True exactly when Element has a member named LoadCase; this is decided at compile time.
    bool IsLoad() const override {
        return requires(Element e) {
            e.LoadCase;
        };
    }

    // Geometry is read first, so a bad geometry key is reported before any field error.
    // nlohmann::json keeps object keys sorted, so the first bad field in alphabetical order is the
    // one reported. Fields the entry omits keep the default-constructed element's values. Check
    // runs only once all fields are set, so cross-field rules see final values.
    std::unique_ptr<PendingElement> Read(const nlohmann::json& entry) const override {
        auto element = std::make_unique<Element>();
        std::vector<ScenePoint> points = ReadSceneGeometry(KindTraits::form, entry);
        const std::vector<SceneField<Element>> fields = KindTraits::Fields();
        const std::vector<const char*> geometryKeys = GeometryKeys(KindTraits::form);
        for (const auto& [key, value] : entry.items()) {
            if (key == "kind" || IsOneOf(key, geometryKeys)) {
                continue;
            }
            // The pointer refers into `fields`, which outlives the loop.
            const SceneField<Element>* field = FindField(fields, key);
            if (field == nullptr) {
                throw FieldError(key, UnknownFieldReason(fields, geometryKeys));
            }
            if (std::string reason = ReadSceneField(*field, value, *element); !reason.empty()) {
                throw FieldError(key, reason);
            }
        }
        if constexpr (requires { KindTraits::Check(*element); }) {
            KindTraits::Check(*element);
        }
        // Nothing is exported yet; Pending owns the element until its Export runs.
        return std::make_unique<Pending>(std::move(element), std::move(points));
    }

    // For classes without ReadAttributes, fields stays an empty object, and any slab values or
    // load case come from a default-constructed element.
    ElementReading
    ReadPlaced(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) const override {
        ElementReading reading;
        Element element;
        if constexpr (requires { element.ReadAttributes(placement); }) {
            element.ReadAttributes(placement);
            for (const SceneField<Element>& field : KindTraits::Fields()) {
                // The record does not keep the colour; the placement shows it.
                if (std::string_view(field.name) != "Colour") {
                    reading.fields[field.name] = SceneFieldValue(field, element);
                }
            }
        }
        // Slab values are filled only for ByValues kinds; the analysis compares exactly these
        // three.
        if constexpr (KindTraits::tie == SlabTie::ByValues) {
            reading.slabValues = CarriedSlabValues{element.SlabThickness, element.SlabTopLevel,
                                                   element.SupportHeight};
        }
        if constexpr (requires { element.LoadCase; }) {
            reading.loadCase = element.LoadCase;
        }
        return reading;
    }

    std::vector<SceneFieldDescription> Fields() const override {
        std::vector<SceneFieldDescription> descriptions;
        for (const SceneField<Element>& field : KindTraits::Fields()) {
            descriptions.push_back({field.name, SceneFieldTypeName(field), LimitsText(field)});
        }
        return descriptions;
    }

    // Only keys the field table knows are applied; other keys in changes are passed over. Each
    // value is checked as Read checks it. CountLagerbedValues recomputes the springs from the new
    // values before WriteAttributes builds the sets. A class without UpdateFreeAttributes returns
    // false and its placement is left as it was.
    bool WriteChangedRecord(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement,
                            const nlohmann::json& changes) const override {
        if constexpr (requires(Element e) { e.UpdateFreeAttributes(placement); }) {
            Element element;
            LoadElementRecord(element, placement);
            const std::vector<SceneField<Element>> fields = KindTraits::Fields();
            for (const auto& [key, value] : changes.items()) {
                if (const SceneField<Element>* field = FindField(fields, key)) {
                    if (std::string reason = ReadSceneField(*field, value, element);
                        !reason.empty()) {
                        throw FieldError(key, reason);
                    }
                }
            }
            if constexpr (requires { element.CountLagerbedValues(); }) {
                element.CountLagerbedValues();
            }
            ReplaceAttributeSets(placement, element.WriteAttributes());
            return true;
        } else {
            return false;
        }
    }

private:
    // Holds the checked element and its points between Read and the export.
    class Pending : public PendingElement {
    public:
        Pending(std::unique_ptr<Element> element, std::vector<ScenePoint> points)
            : m_element(std::move(element)), m_points(std::move(points)) {}
        // The slabs are passed only when the traits' Export accepts them; otherwise the
        // three-argument form is called.
        void Export(const CKTA_SmartPtr<CKTA_Database>& database, CKTA_FemSlabs& slabs) override {
            if constexpr (requires { KindTraits::Export(*m_element, m_points, database, slabs); }) {
                KindTraits::Export(*m_element, m_points, database, slabs);
            } else {
                KindTraits::Export(*m_element, m_points, database);
            }
        }

    private:
        std::unique_ptr<Element> m_element;
        std::vector<ScenePoint> m_points;
    };

    static bool IsOneOf(const std::string& key, const std::vector<const char*>& keys) {
        for (const char* candidate : keys) {
            if (key == candidate) {
                return true;
            }
        }
        return false;
    }

    static const SceneField<Element>* FindField(const std::vector<SceneField<Element>>& fields,
                                                const std::string& key) {
        for (const SceneField<Element>& field : fields) {
            if (key == field.name) {
                return &field;
            }
        }
        return nullptr;
    }

    // For a Segment kind whose only field is Colour, this gives "is not a field of a <name> (its
    // fields: Start, End, Colour)": the geometry keys come first, then the fields in table order.
    static std::string UnknownFieldReason(const std::vector<SceneField<Element>>& fields,
                                          const std::vector<const char*>& geometryKeys) {
        std::string known;
        for (const char* key : geometryKeys) {
            known += std::string(known.empty() ? "" : ", ") + key;
        }
        for (const SceneField<Element>& field : fields) {
            known += std::string(", ") + field.name;
        }
        return std::string("is not a field of a ") + KindTraits::name + " (its fields: " + known +
               ")";
    }

    // AnyValue gives "", Positive "> 0", NotNegative ">= 0", and InRange from 0 to 3 gives "0 ..
    // 3".
    static std::string LimitsText(const SceneField<Element>& field) {
        if (field.min == -kNoLimit && field.max == kNoLimit) {
            return {};
        }
        if (field.max == kNoLimit) {
            return (field.aboveMin ? "> " : ">= ") + detail::FormatNumber(field.min);
        }
        return detail::FormatNumber(field.min) + " .. " + detail::FormatNumber(field.max);
    }
};

} // namespace femplt
