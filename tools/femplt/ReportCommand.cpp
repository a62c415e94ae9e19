/*
 * Builds the PDF calculation report of one slab. It opens the drawing, picks the slab and requires
 * its results. It then fills ReportPages in a fixed order: title lines, the model with its
 * materials, load cases and combinations, the mesh, one section per chosen result field, and the
 * support reactions. Each section builds its own copy of the plan picture and strips the parts it
 * does not show. The command returns the number of pages written.
 */
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/ContourPlan.h"
#include "femplt/DesignSections.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/Isobands.h"
#include "femplt/PlanDrawing.h"
#include "femplt/PlanPicture.h"
#include "femplt/ReportPages.h"
#include "femplt/ResultsPrintout.h"
#include "femplt/SlabResultsSource.h"
#include "femplt/Windows1252.h"
#include "results/LoadCombinations.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

// The calculation report of one slab: what an engineer files with the calculation.
namespace femplt {

namespace {

// Height in points of every plan picture; ReportPages::Picture shrinks it when less room is left
// on a page.
constexpr double kPlanHeight = 330.0; // pt

// Local date as YYYY-MM-DD for the line under the title; 32 bytes hold it with room to spare.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

void ModelPages(ReportPages& pages, const CKTA_SmartPtr<CKTA_Database>& database,
                const DrawingContents& contents, const PlacedElement& slab,
                const SlabResultsSource& source) {
    pages.Heading("Model");
    const SlabData& data = *slab.slab;
    pages.Line("Slab \"" + data.name + "\": thickness " + FormatResult(data.thickness) +
               " mm, top level " + FormatResult(data.topLevel) + " mm, support height " +
               FormatResult(data.secondLevel) + " mm");
    PlanPicture model = BuildPlanPicture(database, contents, &slab, "");
    // Clearing the meshes keeps what BuildPlanPicture drew for the slab but leaves out the element
    // lines.
    model.meshes.clear();
    // The painter captures `model` by reference; Picture calls it before returning, so the local
    // is still alive.
    pages.Picture(kPlanHeight,
                  [&](cairo_t* cr, double left, double top, double width, double height) {
                      DrawPlanPictureInBox(cr, model, left, top, width, height);
                  });

    std::vector<std::vector<std::string>> materials{
        {"material", "kind", "E [N/mm²]", "Poisson", "unit weight [kN/m³]"}};
    std::vector<std::vector<std::string>> loadCases{
        {"load case", "name", "category", "factor", "self-weight"}};
    // Each registration goes into at most one of the two tables, chosen by comparing its kind
    // pointer with the two descriptors; registrations of any other kind are skipped. Names are
    // converted from Windows-1252.
    for (const Registration& registration : contents.settings.registrations) {
        if (registration.kind == &kMaterialRegistration) {
            materials.push_back({Windows1252ToUtf8(registration.Text("name")),
                                 std::to_string(registration.Int("kind")),
                                 FormatResult(registration.Number("eModul")),
                                 FormatResult(registration.Number("nue1")),
                                 FormatResult(registration.Number("unitWeight"))});
        } else if (registration.kind == &kLoadCaseRegistration) {
            loadCases.push_back({std::to_string(registration.Int("number")),
                                 Windows1252ToUtf8(registration.Text("name")),
                                 std::to_string(registration.Int("category")),
                                 FormatResult(registration.Number("value")),
                                 registration.Int("switch1") ? "yes" : "no"});
        }
    }
    pages.Heading("Materials");
    // The widths place five columns at 50, 160, 210, 290 and 350 pt from the page's left edge; the
    // last column has no width of its own.
    pages.Table(materials, {110, 50, 80, 60});
    pages.Heading("Load cases");
    pages.Table(loadCases, {60, 190, 60, 60});

    pages.Heading("Combinations");
    // With no combinations the note stands alone: the table below keeps only its head row, and the
    // check at 213 then leaves it out.
    if (source.Combinations().empty()) {
        pages.Line("none: no combination is defined and no load case has a known category");
    }
    std::vector<std::vector<std::string>> combinations{{"combination", "kind", "load cases"}};
    for (const results::LoadCombination& combination : source.Combinations()) {
        std::string cases;
        for (const results::CombinationCase& entry : combination.cases) {
            // Each case joins the list as its number plus "G" when permanent, or plus "Q" and its
            // three psi factors. A permanent case 1 and a variable case 2 read "1 G, 2 Q (psi
            // …/…/…)".
            cases += (cases.empty() ? "" : ", ") + std::to_string(entry.loadCase) +
                     (entry.role == results::ActionRole::Permanent
                          ? " G"
                          : " Q (psi " + FormatResult(entry.psi0) + "/" + FormatResult(entry.psi1) +
                                "/" + FormatResult(entry.psi2) + ")");
        }
        combinations.push_back(
            {combination.name, results::CombinationKindName(combination.kind), cases});
    }
    // One row is the head alone, meaning there are no combinations to list.
    if (combinations.size() > 1) {
        pages.Table(combinations, {120, 90});
    }
}

void MeshPage(ReportPages& pages, const CKTA_SmartPtr<CKTA_Database>& database,
              const DrawingContents& contents, const PlacedElement& slab,
              const SlabResultsSource& source) {
    pages.Heading("Mesh");
    const auto& results = source.Results();
    pages.Line(std::to_string(results.nodes.size()) + " nodes, " +
               std::to_string(results.elements.size()) + " elements, " +
               (results.theory == "THICK" ? "thick plate elements (with shear deformation)"
                                          : "thin plate elements"));
    PlanPicture mesh = BuildPlanPicture(database, contents, &slab, "");
    // The mesh picture keeps the element lines but drops labels and fillings.
    mesh.labels.clear();
    mesh.fillings.clear();
    pages.Picture(kPlanHeight,
                  [&](cairo_t* cr, double left, double top, double width, double height) {
                      DrawPlanPictureInBox(cr, mesh, left, top, width, height);
                  });
}

void ResultPage(ReportPages& pages, const CKTA_SmartPtr<CKTA_Database>& database,
                const DrawingContents& contents, const PlacedElement& slab,
                const SlabResultsSource& source, const FieldMesh& fieldMesh,
                const std::string& quantity, std::optional<int> loadCase,
                const std::string& combination) {
    std::string problem;
    // A field that cannot be had comes back empty, with `problem` filled in. The section then only
    // states why, so one missing quantity does not stop the report.
    auto field = source.Field(quantity, loadCase, combination, contents, slab, problem);
    if (!field) {
        pages.Heading(quantity);
        pages.Line("not available: " + problem);
        return;
    }
    pages.Heading(LegendHeading(*field) + ", " + field->title);
    PlanPicture picture = BuildPlanPicture(database, contents, &slab, "");
    // The contour picture drops the mesh lines and fillings and keeps the rest of the plan over
    // the contours.
    picture.meshes.clear();
    picture.fillings.clear();
    // The plan is shared: the picture holds it for drawing, and the loop below reads its extremes
    // afterwards.
    const auto plan = std::make_shared<const ContourPlan>(MakeContourPlan(fieldMesh, *field));
    picture.contours = plan;
    pages.Picture(kPlanHeight,
                  [&](cairo_t* cr, double left, double top, double width, double height) {
                      DrawPlanPictureInBox(cr, picture, left, top, width, height);
                  });
    // One line per extreme mark, giving the value in the field's unit and its plan position in mm.
    for (const ExtremeMark& mark : plan->extremes) {
        pages.Line(mark.text + " " + field->unit + " at (" + FormatResult(mark.at.x) + ", " +
                   FormatResult(mark.at.y) + ") mm");
    }
}

void ReactionPages(ReportPages& pages, const SlabResultsSummary& summary) {
    // A range without reactions gets no section at all.
    for (const RangeSummary& range : summary.ranges) {
        if (range.reactions.empty()) {
            continue;
        }
        pages.Heading("Reactions, " + range.title);
        // For an envelope range every force column shows a max / min pair, and its head says so.
        const std::string both = range.envelope ? " max / min" : "";
        std::vector<std::vector<std::string>> rows{{"support", "Fz [kN]" + both, "Mx [kNm]" + both,
                                                    "My [kNm]" + both,
                                                    "line force [kN/m] max / min"}};
        for (const ReactionRow& row : range.reactions) {
            rows.push_back({row.label, FormatRange(row.fzMax, row.fzMin, range.envelope),
                            FormatRange(row.mxMax, row.mxMin, range.envelope),
                            FormatRange(row.myMax, row.myMin, range.envelope),
                            row.kind == "WALL" ? FormatResult(row.lineForceMax) + " / " +
                                                     FormatResult(row.lineForceMin)
                                               : ""});
        }
        pages.Table(rows, {140, 90, 90, 90});
        // The equilibrium line is optional; when present it sets the sum of applied loads beside
        // the sum of reactions.
        if (range.equilibrium) {
            pages.Line("equilibrium: loads " + FormatResult(range.equilibrium->applied) +
                       " kN, reactions " + FormatResult(range.equilibrium->reacted) + " kN");
        }
    }
}

// Without a choice: the design moments and reinforcement of the first ULS combination
// and the deflection of the first quasi-permanent one; with no combination, the first
// load case.
std::vector<ReportResult> DefaultResults(const SlabResultsSource& source) {
    const results::LoadCombination* uls = nullptr;
    const results::LoadCombination* deflection = nullptr;
    // The first combination of each kind wins; later ones of the same kind are ignored.
    for (const results::LoadCombination& combination : source.Combinations()) {
        if (!uls && combination.kind == results::CombinationKind::Uls) {
            uls = &combination;
        }
        if (!deflection && combination.kind == results::CombinationKind::QuasiPermanent) {
            deflection = &combination;
        }
    }
    std::vector<ReportResult> chosen;
    // Both kinds are needed for the combination choice. Otherwise the report shows w, mx and my of
    // the first load case, or of case number 1 when the results hold no cases: three sections.
    if (!uls || !deflection) {
        const int first = source.Results().cases.empty() ? 1 : source.Results().cases[0].number;
        for (const char* quantity : {"w", "mx", "my"}) {
            chosen.push_back({quantity, first, ""});
        }
        return chosen;
    }
    // With both kinds present there are nine sections: w of the quasi-permanent combination and
    // eight moments and reinforcement amounts of the ULS one.
    chosen.push_back({"w", std::nullopt, deflection->name});
    for (const char* quantity :
         {"mx", "mx:min", "my", "my:min", "as-bottom-x", "as-bottom-y", "as-top-x", "as-top-y"}) {
        chosen.push_back({quantity, std::nullopt, uls->name});
    }
    return chosen;
}

} // namespace

int ReportCommand(const std::string& drawing, const std::optional<std::string>& slab,
                  const std::string& output, const std::vector<ReportResult>& chosen) {
    // The session stays open until the end of the command, because every later step reads its
    // database.
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const PlacedElement& theSlab = SelectSlab(contents, slab);
    const SlabResultsSource source =
        SlabResultsSource::Require(session.Database(), contents, theSlab);
    const SlabResultsSummary summary = source.Summary(contents, theSlab);

    const FontCaches caches;
    ReportPages pages(output);
    pages.Title("Slab \"" + theSlab.slab->name + "\": plate analysis");
    pages.Line("drawing " + std::filesystem::path(drawing).filename().string() + ", " + Today());
    pages.Line("units: lengths and deflections mm, moments kNm/m, shear and line forces kN/m, "
               "forces kN, reinforcement cm²/m");
    // Stale results are still reported, but the first page carries a warning.
    if (summary.outOfDate) {
        pages.Line("NOTE: these results are out of date: the slab changed after they were "
                   "computed.");
    }
    ModelPages(pages, session.Database(), contents, theSlab, source);
    MeshPage(pages, session.Database(), contents, theSlab, source);
    // The field mesh is built once and shared by every result section.
    const FieldMesh fieldMesh = MeshOfResults(source.Results());
    // An empty choice falls back to DefaultResults.
    for (const ReportResult& result : chosen.empty() ? DefaultResults(source) : chosen) {
        ResultPage(pages, session.Database(), contents, theSlab, source, fieldMesh, result.quantity,
                   result.loadCase, result.combination);
    }
    ReactionPages(pages, summary);
    // Finish emits the last page and throws if cairo could not write the file. The count is read
    // after Finish, so it includes that page.
    pages.Finish();
    std::cout << "wrote the report of slab \"" << theSlab.slab->name << "\" to " << output << ": "
              << pages.Pages() << " pages\n";
    return pages.Pages();
}

} // namespace femplt
