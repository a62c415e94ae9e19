/*
 * Runs the analysis of one slab and prints a summary of its results, as text or JSON. `results`
 * runs the analysis: it checks that results arrived, records which model they came from, and then
 * summarises them. `results show` only summarises what the drawing already holds. The run's
 * questions are answered by a PrintingMessageSink scripted from the command's answer. Points given
 * with --at are parsed before any drawing is opened, so bad points fail first.
 */
#include "femplt/AnalysisRun.h"
#include "femplt/CommandErrors.h"
#include "femplt/CommandNumbers.h"
#include "femplt/Commands.h"
#include "femplt/DrawingSession.h"
#include "femplt/HostMessageSinks.h"
#include "femplt/ResultsPrintout.h"
#include "femplt/RunSources.h"
#include "femplt/SlabResultsSource.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/kta/CKTA_Transaction.h"

#include <algorithm>
#include <iostream>

namespace femplt {

namespace {

// Yes and No answer every question alike; any other answer leaves each question to be asked.
PrintingMessageSink::Script ScriptFor(QuestionAnswer answer) {
    switch (answer) {
    case QuestionAnswer::Yes:
        return PrintingMessageSink::Script::Yes;
    case QuestionAnswer::No:
        return PrintingMessageSink::Script::No;
    default:
        return PrintingMessageSink::Script::Ask;
    }
}

bool HasMesh(const DrawingContents& contents, const PlacedElement& slab) {
    // An element is this slab's mesh when its meshOf points at this very object, so the slab must
    // come from the same contents.
    return std::any_of(contents.elements.begin(), contents.elements.end(),
                       [&](const PlacedElement& element) { return element.meshOf == &slab; });
}

// The results now belong to the model the run read; kept in a transaction of its own,
// as the run's has ended.
void RecordResultsSource(AnalysisRun& run) {
    const std::string slab = run.Slab().Identifier();
    // Without stored sources a default RunSources is used, so only its results fingerprint gets
    // set.
    RunSources sources = ReadRunSources(run.Database(), slab).value_or(RunSources{});
    sources.results = ModelFingerprint(run.Contents(), run.Slab());
    CKTA_Transaction transaction;
    // A failure here is printed but not thrown, because the results are already in the drawing and
    // the command goes on.
    try {
        transaction.StartTransaction(run.Database(), 0);
        StoreRunSources(run.Database(), slab, sources);
        transaction.Commit();
    } catch (const CKTA_AppException& e) {
        transaction.Abort();
        std::cerr << "femplt: what the results were made from could not be kept: " << e.GetMessage()
                  << "\n";
    }
}

std::vector<PlanPointMm> ParsePoints(const std::vector<std::string>& texts) {
    std::vector<PlanPointMm> points;
    for (const std::string& text : texts) {
        // Each --at text is read as two numbers, X and Y.
        const std::vector<double> xy = ParseNumberList(text, 2, "--at", "X,Y");
        points.push_back({xy[0], xy[1]});
    }
    return points;
}

void Show(const SlabResultsSummary& summary, bool json) {
    if (json) {
        std::cout << SummaryJson(summary).dump(2) << "\n";
    } else {
        PrintSummary(summary, std::cout);
    }
}

} // namespace

bool ResultsCommand(const std::string& drawing, const std::optional<std::string>& slab,
                    QuestionAnswer answer, bool json, const std::vector<std::string>& points) {
    const std::vector<PlanPointMm> at = ParsePoints(points);
    // Only an answer of Yes checks for a mesh. The block closes that session before MeshCommand
    // opens the drawing again.
    if (answer == QuestionAnswer::Yes) {
        // Asked to go on, a slab without a mesh is meshed first as `femplt mesh` would.
        bool meshed = true;
        {
            const DrawingSession session(drawing);
            const DrawingContents contents = ReadDrawingContents(session.Database());
            meshed = HasMesh(contents, SelectSlab(contents, slab));
        }
        if (!meshed && !MeshCommand(drawing, slab, MeshSettings{})) {
            return false;
        }
    }

    AnalysisRun run(drawing, slab);
    const auto sources = ReadRunSources(run.Database(), run.Slab().Identifier());
    // The run meshes again; only the mesh the drawing holds takes the results.
    run.Apply(sources && sources->settings ? *sources->settings : MeshSettings{});

    PrintingMessageSink messages(ScriptFor(answer));
    CKTA_UUID mesh;
    int result = 0;
    {
        // The sink is installed only for the run and removed when this scope ends.
        const ScopedMessageSink installed(messages);
        result = run.Run(true, mesh, "computing results of " + run.SlabName());
    }
    // -1 stands for a run declined because the slab has no mesh, as the message says.
    if (result == -1) {
        std::cerr << "femplt: the results run of " << run.SlabName()
                  << " was declined: the slab has no mesh (femplt results --yes meshes it "
                     "first)\n";
        return false;
    }
    if (!CKTA_Service_BasisMacroPlacement::LastImportProblem().empty()) {
        std::cerr << "femplt: the results of " << run.SlabName()
                  << " were not imported: " << CKTA_Service_BasisMacroPlacement::LastImportProblem()
                  << "\n";
        return false;
    }
    // A run that reported an error imported nothing: what the drawing holds is older.
    const auto& reported = messages.Messages();
    // Any message that is not a question counts as a failed run.
    const bool failed = std::any_of(reported.begin(), reported.end(),
                                    [](const HostMessage& message) { return !message.question; });
    // The drawing must also hold results for this slab's placement.
    if (failed || !CKTA_Service_BasisMacroPlacement::HasSlabResults(
                      run.Database(), run.Slab().placement->GetKTA_UUID())) {
        std::cerr << "femplt: no results for " << run.SlabName() << "\n";
        return false;
    }
    RecordResultsSource(run);
    // Loading can still come back empty, and that case is reported the same way.
    const auto source = SlabResultsSource::Load(run.Database(), run.Contents(), run.Slab());
    if (!source) {
        std::cerr << "femplt: no results for " << run.SlabName() << "\n";
        return false;
    }
    // The heading line is left out of JSON output, so stdout holds only the JSON.
    if (!json) {
        std::cout << "results of " << run.SlabName() << " imported from "
                  << source->Results().fileName << "\n\n";
    }
    Show(source->Summary(run.Contents(), run.Slab(), at), json);
    return true;
}

void ResultsShowCommand(const std::string& drawing, const std::optional<std::string>& slab,
                        bool json, const std::vector<std::string>& points) {
    const std::vector<PlanPointMm> at = ParsePoints(points);
    const DrawingSession session(drawing);
    const DrawingContents contents = ReadDrawingContents(session.Database());
    const PlacedElement& chosen = SelectSlab(contents, slab);
    Show(SlabResultsSource::Require(session.Database(), contents, chosen)
             .Summary(contents, chosen, at),
         json);
}

} // namespace femplt
