/*
 * Parses the render command's options and draws a drawing, or one slab of it, into a picture file:
 * either as a plan of its elements and loads, or as a result, meaning a contour plot of a quantity
 * or the support reactions. Option callbacks fill a RenderOptions, and PictureFor then turns the
 * paper and checks the output name before the drawing is opened. Both commands read the contents
 * once, build a PlanPicture, add notes and content to it, hand it to DrawPlanPicture and print a
 * summary line, followed by the sheet's scale and size when one was used.
 */
#include "femplt/RenderCommand.h"

#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/ContourPlan.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/PlanDrawing.h"
#include "femplt/PlanPicture.h"
#include "femplt/ReactionPlan.h"
#include "femplt/Registrations.h"
#include "femplt/RunSources.h"
#include "femplt/SlabResultsSource.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

namespace femplt {

namespace {

std::string PictureTitle(const std::string& drawing, const PlacedElement* chosen) {
    // Only the file name is kept: "plans/first" with slab "S1" gives "first - slab \"S1\"".
    std::string title = std::filesystem::path(drawing).filename().string();
    if (chosen != nullptr) {
        title += " - slab \"" + chosen->slab->name + "\"";
    }
    return title;
}

std::string ChoiceText(const ResultChoice& result) {
    // Gives "Q of load case 2", or "Q of combination \"C\"" when no load case is set.
    return result.quantity + " of " +
           (result.loadCase ? "load case " + std::to_string(*result.loadCase)
                            : "combination \"" + result.combination + "\"");
}

// A mesh that no longer shows its slab's model is drawn pale, and the picture says why.
void MarkOutOfDate(const CKTA_SmartPtr<CKTA_Database>& database, const DrawingContents& contents,
                   const PlacedElement* chosen, PlanPicture& picture) {
    bool staleMesh = false;
    for (const PlacedElement* slab : contents.Slabs()) {
        // With no chosen slab every slab is checked; otherwise only the chosen one is.
        if (!chosen || slab == chosen) {
            staleMesh = staleMesh || StalenessOf(database, contents, *slab).mesh;
        }
    }
    if (!staleMesh) {
        return;
    }
    // One stale slab makes every mesh of the picture pale, not only its own.
    for (PlanMesh& mesh : picture.meshes) {
        mesh.colour = CKTA_Color::FromARGB(0xffc8c8c8);
    }
    const std::string note = "the mesh is out of date: the slab changed after it was made";
    // An existing note is kept, and this one is appended after "; ".
    picture.note = picture.note.empty() ? note : picture.note + "; " + note;
}

// The upper bound of --width.
constexpr int kWidestPicture = 20000; // px

// A number as a whole of the text, "1e3" and "-2.5" alike.
std::optional<double> NumberOf(std::string text) {
    // All whitespace is removed, inside the text too, so " 1 000 " reads as 1000.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    double value = 0.0;
    // from_chars accepts no leading '+'; the end check makes a partial read such as "12mm" fail,
    // and isfinite rejects "inf" and "nan".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

PlanWindow ParseWindow(const std::string& text) {
    std::vector<double> values;
    std::stringstream parts(text);
    std::string part;
    // An empty part, as in "0,,5,5", reads as no number and fails.
    while (std::getline(parts, part, ',')) {
        const std::optional<double> value = NumberOf(part);
        if (!value) {
            throw CLI::ValidationError("--window",
                                       "\"" + text + "\" is not four numbers x0,y0,x1,y1 (mm)");
        }
        values.push_back(*value);
    }
    // getline yields no empty part after a trailing comma, so "0,0,5,5," would pass as four
    // numbers without the back() check; an empty text yields no parts at all.
    if (values.size() != 4 || text.empty() || text.back() == ',') {
        throw CLI::ValidationError("--window",
                                   "\"" + text + "\" is not four numbers x0,y0,x1,y1 (mm)");
    }
    // The window must have a positive width and height: "0,0,0,5" fails.
    if (values[2] <= values[0] || values[3] <= values[1]) {
        throw CLI::ValidationError("--window",
                                   "\"" + text + "\": x1 must exceed x0 and y1 exceed y0");
    }
    return {values[0], values[1], values[2], values[3]};
}

// "1:100", or the N alone.
double ParseScale(const std::string& text) {
    const std::size_t colon = text.find(':');
    std::optional<double> n;
    if (colon == std::string::npos) {
        n = NumberOf(text);
    } else if (NumberOf(text.substr(0, colon)) == 1.0) {
        n = NumberOf(text.substr(colon + 1));
    }
    if (!n || *n <= 0.0) {
        throw CLI::ValidationError("--scale", "\"" + text + "\" is not a scale 1:N with N > 0");
    }
    return *n;
}

// ISO 216, portrait: width x height in mm.
std::optional<PaperSize> PaperNamed(std::string name) {
    // Names match regardless of case: "a3" finds A3.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::pair<const char*, PaperSize> sizes[] = {{"A4", {210, 297}},
                                                       {"A3", {297, 420}},
                                                       {"A2", {420, 594}},
                                                       {"A1", {594, 841}},
                                                       {"A0", {841, 1189}}};
    for (const auto& [known, size] : sizes) {
        if (name == known) {
            return size;
        }
    }
    return std::nullopt;
}

bool EndsWithPng(const std::string& file) {
    // The match ignores case, so "plan.PNG" counts; a name shorter than four characters never
    // does.
    std::string end = file.size() >= 4 ? file.substr(file.size() - 4) : "";
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".png";
}

// The paper turned as asked; the checks that need the output's name.
PictureOptions PictureFor(const RenderOptions& options, const std::string& output) {
    PictureOptions picture = options.picture;
    // Paper sizes are stored portrait; unless --portrait is given, the longer side becomes the
    // width, so A4's 210 x 297 turns into 297 x 210.
    if (picture.paper && !options.portrait) {
        picture.paper = PaperSize{std::max(picture.paper->width, picture.paper->height),
                                  std::min(picture.paper->width, picture.paper->height)};
    }
    // --width with an output not ending in .png is rejected here.
    if (picture.width && !EndsWithPng(output)) {
        throw UsageError("--width is for a PNG picture; an SVG or PDF takes --paper or --scale");
    }
    return picture;
}

bool KnowsLoadCase(const DrawingContents& contents, int loadCase) {
    // A load case is known if a load-case registration has it as its key or if any element's
    // reading uses it.
    for (const Registration& registration : contents.settings.registrations) {
        if (registration.kind == &kLoadCaseRegistration &&
            registration.Int(registration.kind->key) == loadCase) {
            return true;
        }
    }
    return std::any_of(
        contents.elements.begin(), contents.elements.end(),
        [loadCase](const PlacedElement& element) { return element.reading.loadCase == loadCase; });
}

// A sheet's scale and size, so that the reader knows what a ruler on the print measures.
void PrintSheet(const DrawnPicture& drawn) {
    // Only a picture drawn to scale has a positive scale; the sheet sizes are rounded to whole mm.
    if (drawn.scale > 0.0) {
        std::cout << "the plan is at 1:" << drawn.scale << " on a sheet of "
                  << std::lround(drawn.sheetWidth) << " x " << std::lround(drawn.sheetHeight)
                  << " mm\n";
    }
}

} // namespace

void AddRenderOptions(CLI::App& render, RenderOptions& options) {
    // The callbacks below capture options by reference, so it must outlive the parsing.
    render.add_option("--load-case", options.loadCase, "draw only this load case's loads")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    render
        .add_option_function<std::string>(
            "--window",
            [&options](const std::string& text) { options.picture.window = ParseWindow(text); },
            "draw only this part of the drawing (mm)")
        ->type_name("X0,Y0,X1,Y1");
    render
        .add_option_function<std::string>(
            "--scale",
            [&options](const std::string& text) { options.picture.scale = ParseScale(text); },
            "draw at this scale on a sheet")
        ->type_name("1:N");
    // The option is kept so that --portrait can require --paper.
    CLI::Option* paper =
        render
            .add_option_function<std::string>(
                "--paper",
                [&options](const std::string& text) {
                    options.picture.paper = PaperNamed(text);
                    if (!options.picture.paper) {
                        throw CLI::ValidationError("--paper",
                                                   "\"" + text + "\" is not A4, A3, A2, A1 or A0");
                    }
                },
                "the sheet, landscape unless --portrait")
            ->type_name("A4|A3|A2|A1|A0");
    render.add_flag("--portrait", options.portrait, "the sheet upright")->needs(paper);
    render
        .add_option_function<int>(
            "--width", [&options](int pixels) { options.picture.width = pixels; },
            "the PNG's width in pixels")
        ->type_name("PIXELS")
        ->check(CLI::Range(1, kWidestPicture));
}

void RenderCommand(const std::string& drawing, const std::optional<std::string>& slab,
                   const std::string& output, const RenderOptions& options) {
    // Done first, so an option that does not suit the output fails before the drawing is opened.
    const PictureOptions pictureOptions = PictureFor(options, output);
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    // Without a slab, the whole drawing is drawn.
    const PlacedElement* chosen = slab ? &SelectSlab(contents, slab) : nullptr;
    if (options.loadCase && !KnowsLoadCase(contents, *options.loadCase)) {
        throw UsageError(drawing + " has no load case " + std::to_string(*options.loadCase));
    }
    std::string title = PictureTitle(drawing, chosen);
    if (options.loadCase) {
        title += " - load case " + std::to_string(*options.loadCase);
    }
    PlanPicture picture =
        BuildPlanPicture(session.Database(), contents, chosen, title, options.loadCase);
    NameLoadCases(picture);
    // MarkOutOfDate appends to picture.note, so a note set before it is kept.
    MarkOutOfDate(session.Database(), contents, chosen, picture);
    const DrawnPicture drawn = DrawPlanPicture(picture, output, pictureOptions);
    // Edges are summed over all meshes for the summary line.
    std::size_t meshEdges = 0;
    for (const PlanMesh& mesh : picture.meshes) {
        meshEdges += mesh.edges.size();
    }
    std::cout << "drew " << title << " into " << output << ": " << picture.lines.size()
              << " plan lines, " << picture.labels.size() << " labels, " << meshEdges
              << " mesh edges, " << picture.errorPoints.size() << " error points\n";
    PrintSheet(drawn);
}

void RenderResultCommand(const std::string& drawing, const std::optional<std::string>& slab,
                         const std::string& output, const ResultChoice& result,
                         const RenderOptions& options) {
    // Exactly one of --case and --combination must be given: both, or neither, fails.
    if (result.loadCase.has_value() == !result.combination.empty()) {
        throw UsageError("--result needs either --case or --combination");
    }
    if (options.loadCase) {
        throw UsageError("--load-case chooses the loads of a plan; a result takes --case");
    }
    const PictureOptions pictureOptions = PictureFor(options, output);
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const PlacedElement& chosen = SelectSlab(contents, slab);
    const SlabResultsSource source =
        SlabResultsSource::Require(session.Database(), contents, chosen);
    std::string title = PictureTitle(drawing, &chosen);
    // The plan is built with an empty title, and the result's title is set below once the result
    // is known.
    PlanPicture picture = BuildPlanPicture(session.Database(), contents, &chosen, "");
    NameLoadCases(picture);
    if (source.OutOfDate()) {
        // This assignment replaces any note set on the picture before it.
        picture.note = "these results are out of date: the slab changed after they were computed";
    }
    if (result.quantity == kReactionsQuantity) {
        // A load case is looked up by its number, otherwise the combination by its name; null
        // means neither exists.
        const results::ResultRange* range = result.loadCase
                                                ? source.CaseRange(*result.loadCase)
                                                : source.CombinationRange(result.combination);
        if (!range) {
            throw CommandFailure(drawing + ": cannot draw " + ChoiceText(result) +
                                 ": there is no such load case or combination");
        }
        auto plan = std::make_shared<ReactionPlan>(ReactionPlanOf(*range));
        picture.title = title + " - reactions, " + range->title;
        // The plan's fillings and meshes are dropped, so the reactions are drawn without them.
        picture.fillings.clear();
        picture.meshes.clear();
        picture.reactions = plan;
        const DrawnPicture drawn = DrawPlanPicture(picture, output, pictureOptions);
        std::cout << "drew the reactions of " << range->title << " into " << output << ": "
                  << plan->columns.size() << " columns and supports, " << plan->walls.size()
                  << " walls\n";
        PrintSheet(drawn);
        // The reaction picture ends here; the contour path below serves every other quantity.
        return;
    }
    std::string problem;
    // problem carries the reason that is reported when no field comes back.
    std::optional<results::MeshField> field = source.Field(
        result.quantity, result.loadCase, result.combination, contents, chosen, problem);
    if (!field) {
        throw CommandFailure(drawing + ": cannot draw " + ChoiceText(result) + ": " + problem);
    }
    if (!field->title.empty()) {
        title += " - " + field->title;
    }
    picture.title = title;
    const auto plan = std::make_shared<const ContourPlan>(
        MakeContourPlan(MeshOfResults(source.Results()), std::move(*field)));
    picture.contours = plan;
    const DrawnPicture drawn = DrawPlanPicture(picture, output, pictureOptions);
    std::cout << "drew " << LegendHeading(plan->field) << " (" << title << ") into " << output
              << ": " << plan->mesh.elements.size() << " elements, " << plan->scale.Bands()
              << " bands of " << plan->scale.Label(plan->scale.step) << " from "
              << plan->scale.Label(plan->scale.levels.front()) << " to "
              << plan->scale.Label(plan->scale.levels.back());
    // Each extreme mark's text is appended to the summary line after a comma.
    for (const ExtremeMark& mark : plan->extremes) {
        std::cout << ", " << mark.text;
    }
    std::cout << "\n";
    PrintSheet(drawn);
}

} // namespace femplt
