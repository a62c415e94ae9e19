/*
 * Gathers what the bending design needs for each result node of one slab. It reads concrete and
 * steel strengths from the drawing's material registrations, with notes where a strength could not
 * be read. It collects the reinforcement, span-direction and thickness regions that the slab takes
 * in, with their outlines converted to cm. Each node then gets the section picked at its position,
 * in the order of the results' nodes.
 */
#include "femplt/DesignSections.h"

#include "analysis/ExportUnits.h"
#include "results/BendingDesign.h"

#include <algorithm>

namespace femplt {

namespace {

constexpr int kConcreteKind = 1;
constexpr int kSteelKind = 2;

std::vector<kta::PlanPoint> OutlineInCm(const PlacedElement& element) {
    std::vector<kta::PlanPoint> outline;
    for (const CStdPoint3D& point : element.Outline()) {
        // Each outline point is converted with units::Cm; its z is dropped.
        outline.push_back({units::Cm(point.x), units::Cm(point.y)});
    }
    return outline;
}

double Field(const PlacedElement& element, const char* name, double otherwise = 0.0) {
    const auto found = element.reading.fields.find(name);
    // A missing or non-numeric field gives `otherwise`, 0 by default, so a span direction without
    // "Angle" gets angle 0.
    return found != element.reading.fields.end() && found->is_number() ? found->get<double>()
                                                                       : otherwise;
}

// The analysis computes the slab with the first concrete material (else the first
// material); the design takes its concrete from the same one and its steel from the
// first steel material, when there is one.
void ReadStrengths(const DrawingContents& contents, results::SectionInput& section,
                   std::vector<std::string>& notes) {
    const Registration* concrete = nullptr;
    const Registration* steel = nullptr;
    for (const Registration& registration : contents.settings.registrations) {
        if (registration.kind != &kMaterialRegistration) {
            continue;
        }
        // The first material is taken until a concrete one turns up, and later concrete ones do
        // not replace it. With materials [steel, concrete A, concrete B], concrete ends at A and
        // steel at the first.
        if (!concrete ||
            (registration.Int("kind") == kConcreteKind && concrete->Int("kind") != kConcreteKind)) {
            concrete = &registration;
        }
        if (!steel && registration.Int("kind") == kSteelKind) {
            steel = &registration;
        }
    }
    std::string note;
    // Without any material, class 0 is passed, and whatever note comes back is kept.
    section.fck = results::ConcreteStrength(concrete ? concrete->Int("concreteClass") : 0, &note);
    if (!note.empty()) {
        notes.push_back(note);
        // Cleared so that the steel call starts from an empty note and the concrete note is not
        // reported twice.
        note.clear();
    }
    section.fyk = results::SteelStrength(steel ? steel->Int("steelGrade") : 0, &note);
    if (!note.empty()) {
        notes.push_back(note);
    }
}

} // namespace

DesignSections SectionsForDesign(const DrawingContents& contents, const PlacedElement& slab,
                                 const kta::SlabResults& results) {
    DesignSections design;
    results::SectionRegions regions;
    regions.slab.thickness = slab.slab->thickness;
    ReadStrengths(contents, regions.slab, design.notes);
    for (const PlacedElement& element : contents.elements) {
        // Mesh placements are skipped, as are elements the slab does not collect.
        if (element.IsMesh() || !IsCollectedBy(contents, element, slab)) {
            continue;
        }
        if (element.kindName == "reinforcement_region") {
            regions.reinforcement.push_back(
                {OutlineInCm(element), Field(element, "ReinDist1"), Field(element, "ReinDist2")});
        } else if (element.kindName == "span_direction") {
            regions.spanDirections.push_back({OutlineInCm(element), Field(element, "Angle")});
        } else if (element.kindName == "thickness_region") {
            regions.thicknesses.push_back({OutlineInCm(element), Field(element, "Thickness")});
        }
    }
    // One section per result node, at the same index as results.nodes.
    design.nodes.reserve(results.nodes.size());
    for (const kta::ResultNode& node : results.nodes) {
        design.nodes.push_back(results::PickSection(regions, node.x, node.y));
    }
    return design;
}

} // namespace femplt
