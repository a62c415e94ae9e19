#include "femplt/RenderCommand.h"

#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/ContourPlan.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/PlanDrawing.h"
#include "femplt/PlanPicture.h"
#include "femplt/ReactionPlan.h"
#include "femplt/RunSources.h"
#include "femplt/SlabResultsSource.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace femplt {

namespace {

std::string PictureTitle(const std::string& drawing, const PlacedElement* chosen) {
    std::string title = std::filesystem::path(drawing).filename().string();
    if (chosen != nullptr) {
        title += " - slab \"" + chosen->slab->name + "\"";
    }
    return title;
}

std::string ChoiceText(const ResultChoice& result) {
    return result.quantity + " of " +
           (result.loadCase ? "load case " + std::to_string(*result.loadCase)
                            : "combination \"" + result.combination + "\"");
}

// A mesh that no longer shows its slab's model is drawn pale, and the picture says why.
void MarkOutOfDate(const CKTA_SmartPtr<CKTA_Database>& database, const DrawingContents& contents,
                   const PlacedElement* chosen, PlanPicture& picture) {
    bool staleMesh = false;
    for (const PlacedElement* slab : contents.Slabs()) {
        if (!chosen || slab == chosen) {
            staleMesh = staleMesh || StalenessOf(database, contents, *slab).mesh;
        }
    }
    if (!staleMesh) {
        return;
    }
    for (PlanMesh& mesh : picture.meshes) {
        mesh.colour = CKTA_Color::FromARGB(0xffc8c8c8);
    }
    const std::string note = "the mesh is out of date: the slab changed after it was made";
    picture.note = picture.note.empty() ? note : picture.note + "; " + note;
}

} // namespace

void RenderCommand(const std::string& drawing, const std::optional<std::string>& slab,
                   const std::string& output) {
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const PlacedElement* chosen = slab ? &SelectSlab(contents, slab) : nullptr;
    const std::string title = PictureTitle(drawing, chosen);
    PlanPicture picture = BuildPlanPicture(session.Database(), contents, chosen, title);
    MarkOutOfDate(session.Database(), contents, chosen, picture);
    DrawPlanPicture(picture, output);
    std::size_t meshEdges = 0;
    for (const PlanMesh& mesh : picture.meshes) {
        meshEdges += mesh.edges.size();
    }
    std::cout << "drew " << title << " into " << output << ": " << picture.lines.size()
              << " plan lines, " << picture.labels.size() << " labels, " << meshEdges
              << " mesh edges, " << picture.errorPoints.size() << " error points\n";
}

void RenderResultCommand(const std::string& drawing, const std::optional<std::string>& slab,
                         const std::string& output, const ResultChoice& result) {
    if (result.loadCase.has_value() == !result.combination.empty()) {
        throw UsageError("--result needs either --case or --combination");
    }
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const PlacedElement& chosen = SelectSlab(contents, slab);
    const SlabResultsSource source =
        SlabResultsSource::Require(session.Database(), contents, chosen);
    std::string title = PictureTitle(drawing, &chosen);
    PlanPicture picture = BuildPlanPicture(session.Database(), contents, &chosen, "");
    if (source.OutOfDate()) {
        picture.note = "these results are out of date: the slab changed after they were computed";
    }
    if (result.quantity == kReactionsQuantity) {
        const results::ResultRange* range = result.loadCase
                                                ? source.CaseRange(*result.loadCase)
                                                : source.CombinationRange(result.combination);
        if (!range) {
            throw CommandFailure(drawing + ": cannot draw " + ChoiceText(result) +
                                 ": there is no such load case or combination");
        }
        auto plan = std::make_shared<ReactionPlan>(ReactionPlanOf(*range));
        picture.title = title + " - reactions, " + range->title;
        picture.fillings.clear();
        picture.meshes.clear();
        picture.reactions = plan;
        DrawPlanPicture(picture, output);
        std::cout << "drew the reactions of " << range->title << " into " << output << ": "
                  << plan->columns.size() << " columns and supports, " << plan->walls.size()
                  << " walls\n";
        return;
    }
    std::string problem;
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
    DrawPlanPicture(picture, output);
    std::cout << "drew " << LegendHeading(plan->field) << " (" << title << ") into " << output
              << ": " << plan->mesh.elements.size() << " elements, " << plan->scale.Bands()
              << " bands of " << plan->scale.Label(plan->scale.step) << " from "
              << plan->scale.Label(plan->scale.levels.front()) << " to "
              << plan->scale.Label(plan->scale.levels.back());
    for (const ExtremeMark& mark : plan->extremes) {
        std::cout << ", " << mark.text;
    }
    std::cout << "\n";
}

} // namespace femplt
