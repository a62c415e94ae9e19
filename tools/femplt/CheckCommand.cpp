#include "femplt/AnalysisReadings.h"
#include "femplt/CheckExplanations.h"
#include "femplt/Commands.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/MeshFigures.h"
#include "femplt/OutlineSummary.h"
#include "femplt/Plausibility.h"
#include "femplt/RunSources.h"
#include "geometry/PolygonCheck.h"
#include "hostdb/ElementKinds.h"

#include <cstdio>
#include <iostream>
#include <set>

// What the analysis of a slab drops without a word, found before the run.
namespace femplt {

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Where(const PlacedElement& element) {
    return NameOf(element);
}

std::set<int> RegisteredLoadCases(const DrawingContents& contents) {
    std::set<int> numbers;
    for (const Registration& registration : contents.settings.registrations) {
        if (registration.kind == &kLoadCaseRegistration) {
            numbers.insert(registration.Int("number"));
        }
    }
    return numbers;
}

void Report(int& findings, const std::string& text) {
    ++findings;
    std::cout << text << "\n";
}

void CheckSlabTie(const DrawingContents& contents, const PlacedElement& element, int& findings) {
    if (element.kind == nullptr || element.kind->Tie() == SlabTie::IsSlab) {
        return;
    }
    if (CollectingSlabs(contents, element).empty()) {
        const std::string why = WhyNoSlabCollects(contents, element);
        if (!why.empty()) {
            Report(findings, Where(element) + ": " + why);
        }
        return;
    }
    for (const std::string& loss : MesherLosses(contents, element)) {
        Report(findings, Where(element) + ": " + loss);
    }
}

void CheckLoadCase(const std::set<int>& registered, const PlacedElement& element, int& findings) {
    if (element.reading.loadCase && registered.count(*element.reading.loadCase) == 0) {
        Report(findings, Where(element) + ": its load case " +
                             std::to_string(*element.reading.loadCase) +
                             " is not registered; the analysis drops the load");
    }
}

bool IsAreaElement(const PlacedElement& element) {
    return element.kind != nullptr && element.kind->Form() == GeometryForm::Outline;
}

void CheckOutline(const PlacedElement& element, int& findings) {
    if (IsAreaElement(element) && !CorrectPolygon(element.Outline())) {
        Report(findings, Where(element) + ": its outline crosses itself; the mesher refuses it");
    }
}

void CheckConstraintCounts(const PlacedElement& element, int& findings) {
    if (element.subType == subtype::kConstraintLineOrPolygon && element.kind == nullptr) {
        Report(findings, Where(element) + ": " + std::to_string(element.Outline().GetSize()) +
                             " points and " + std::to_string(element.EdgeCount()) +
                             " edges fit neither a constraint line nor a polygon; the analysis "
                             "drops it");
    }
}

void CheckMeshShapes(const std::string& drawing, const PlacedElement& element, int& findings) {
    if (!element.IsMesh()) {
        return;
    }
    const MeshShapes shapes =
        element.figures ? element.figures->shapes : MeasureMeshShapes(element, kListedMeshElements);
    const double largest = element.reading.fields.value("FemSizeMax", 0.0);
    if (largest > 0.0 && shapes.longestEdge > kLongestEdgeFactor * largest) {
        Report(findings, Where(element) + ": its longest element edge, " +
                             Number(shapes.longestEdge) + ", exceeds " +
                             Number(kLongestEdgeFactor) + " times its largest size " +
                             Number(largest));
    }
    if (shapes.distorted == 0) {
        return;
    }
    Report(findings,
           Where(element) + ": " + std::to_string(shapes.distorted) + " of " +
               std::to_string(shapes.elements) + " elements distorted (an angle outside " +
               Number(kSmallestElementAngle) + " to " + Number(kLargestElementAngle) +
               " degrees or longest/shortest edge above " + Number(kLargestAspectRatio) + ")");
    for (const DistortedMeshElement& worst : shapes.worst) {
        char measures[128];
        std::snprintf(
            measures, sizeof measures, "angles %.1f to %.1f degrees, longest/shortest edge %.1f",
            worst.shape.smallestAngle, worst.shape.largestAngle, worst.shape.AspectRatio());
        std::cout << drawing << ": note: " << element.Describe() << " element " << worst.number
                  << " at (" << Number(worst.x) << ", " << Number(worst.y) << "): " << measures
                  << "\n";
    }
}

} // namespace

int CheckCommand(const std::string& drawing) {
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const std::set<int> registered = RegisteredLoadCases(contents);
    int findings = 0;
    for (const PlacedElement& element : contents.elements) {
        if (!element.readProblem.empty()) {
            Report(findings, Where(element) + ": cannot be read: " + element.readProblem);
            continue;
        }
        CheckSlabTie(contents, element, findings);
        CheckLoadCase(registered, element, findings);
        CheckOutline(element, findings);
        CheckConstraintCounts(element, findings);
        CheckMeshShapes(drawing, element, findings);
    }
    const AnalysisReadings readings = ReadingsOf(contents);
    for (const std::string& finding : readings.findings)
        Report(findings, drawing + ": " + finding);
    for (const std::string& note : readings.notes)
        std::cout << drawing << ": note: " << note << "\n";
    // Warnings leave the exit status alone: the analysis drops nothing for them.
    const std::vector<std::string> warnings = PlausibilityWarnings(contents);
    for (const std::string& warning : warnings)
        std::cout << drawing << ": warning: " << warning << "\n";
    for (const std::string& note : StalenessNotes(session.Database(), contents))
        std::cout << drawing << ": note: " << note << "\n";
    if (findings == 0) {
        std::cout << drawing << ": nothing that the analysis would drop ("
                  << contents.elements.size() << " FEM placements checked)\n";
    } else {
        std::cout << drawing << ": " << findings << " finding" << (findings == 1 ? "" : "s")
                  << "\n";
    }
    if (!warnings.empty()) {
        std::cout << drawing << ": " << warnings.size() << " warning"
                  << (warnings.size() == 1 ? "" : "s") << "\n";
    }
    return findings;
}

} // namespace femplt
