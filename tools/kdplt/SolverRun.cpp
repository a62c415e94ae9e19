#include "kdplt/SolverRun.h"

#include "kdplt/InputReader.h"
#include "kdplt/MeshQuality.h"
#include "kdplt/OutputFiles.h"
#include "kdplt/SlabLayout.h"
#include "kdplt/SlabMesher.h"
#include "kdplt/SolverFailure.h"
#include "kdplt/plate/PlateAnalysis.h"
#include "kdplt/plate/PlateInput.h"
#include "kdplt/plate/PlateModel.h"
#include "kdplt/plate/ResultsFile.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <cstdio>
#include <exception>
#include <ostream>

namespace femplt::kdplt {

namespace {

SlabLayout ReadLayout(const SolverArguments& arguments, SolverInput& input, std::ostream& errors) {
    input = ReadSolverInputFile(arguments.inputPath);
    SlabLayout layout = BuildSlabLayout(input);
    for (const std::string& note : layout.notes)
        errors << "KDPlt.exe: note: " << note << '\n';
    return layout;
}

// Runs `work`; a failure of any kind comes back as a SolverFailure.
template <typename Work> std::optional<SolverFailure> Attempt(Work work) {
    try {
        work();
        return std::nullopt;
    } catch (const SolverFailure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return SolverFailure(kSolverErrorMeshingFailed, "out of memory");
    } catch (const std::exception& exception) {
        return SolverFailure(kSolverErrorMeshingFailed, exception.what());
    }
}

void WriteError(const SolverFailure& failure, std::ostream& errors) {
    errors << "KDPlt.exe: error " << failure.Code() << ": " << failure.what() << '\n';
}

int ReportFailure(const SolverFailure& failure, const std::string& errorPath, std::string_view head,
                  std::vector<int> codes, std::ostream& errors) {
    WriteError(failure, errors);
    try {
        WriteWholeFile(errorPath, ErrorFileText(head, codes, failure.Points()));
    } catch (const std::exception& exception) {
        errors << "KDPlt.exe: " << exception.what() << '\n';
    }
    return kExitFailed;
}

void Report(const PhaseReport& report, RunPhase phase) {
    if (report)
        report(phase);
}

int MeshRun(const SolverArguments& arguments, std::ostream& summary, std::ostream& errors,
            const PhaseReport& report) {
    const std::string errorPath = MeshErrorPathFor(arguments.meshPath);
    // Output of an earlier run must not pass for this run's.
    std::remove(arguments.meshPath.c_str());
    std::remove(errorPath.c_str());

    PlaneMesh mesh;
    const auto failure = Attempt([&] {
        SolverInput input;
        const SlabLayout layout = ReadLayout(arguments, input, errors);
        Report(report, RunPhase::meshing);
        mesh = MeshSlab(layout, input.settings);
        try {
            WriteWholeFile(arguments.meshPath, MeshFileText(mesh));
        } catch (const std::exception& exception) {
            throw SolverFailure(kSolverErrorOutputUnwritable, exception.what());
        }
    });
    if (failure)
        return ReportFailure(*failure, errorPath, kMeshErrorHead, {failure->Code()}, errors);
    // The elements' shapes: a second summary line, and the worst elements on standard error.
    const MeshQuality quality = MeasureMesh(mesh);
    if (!arguments.silent)
        summary << arguments.meshPath << ": " << mesh.nodes.size() << " nodes, "
                << mesh.elements.size() << " elements\n"
                << arguments.meshPath << ": " << QualitySummary(quality, mesh.elements.size())
                << '\n';
    for (const std::string& note : DistortionNotes(quality))
        errors << "KDPlt.exe: note: " << note << '\n';
    return kExitMeshWritten;
}

// Meshes exactly as a mesh run does, so that the results belong to the mesh the drawing
// holds, then computes the plate. A failed run leaves only the error file.
int ResultsRun(const SolverArguments& arguments, std::ostream& summary, std::ostream& errors,
               const PhaseReport& report) {
    const std::string& resultsPath = *arguments.resultsPath;
    const std::string errorPath = ResultsErrorPathFor(resultsPath);
    for (const std::string& stale : {resultsPath, errorPath, arguments.meshPath})
        std::remove(stale.c_str());

    plate::PlateResults results;
    std::size_t nodes = 0;
    std::size_t elements = 0;
    const auto failure = Attempt([&] {
        SolverInput input;
        const SlabLayout layout = ReadLayout(arguments, input, errors);
        Report(report, RunPhase::meshing);
        const PlaneMesh mesh = MeshSlab(layout, input.settings);
        Report(report, RunPhase::analysis);
        nodes = mesh.nodes.size();
        elements = mesh.elements.size();
        const plate::PlateModel model = plate::BuildPlateModel(plate::ReadPlateInput(input), mesh);
        for (const std::string& note : model.notes)
            errors << "KDPlt.exe: note: " << note << '\n';
        results = plate::AnalysePlate(model);
        try {
            WriteWholeFile(arguments.meshPath, MeshFileText(mesh));
            WriteWholeFile(resultsPath, plate::ResultsFileParts(mesh, results));
        } catch (const std::exception& exception) {
            throw SolverFailure(kSolverErrorOutputUnwritable, exception.what());
        }
    });
    if (failure) {
        std::remove(arguments.meshPath.c_str());
        std::remove(resultsPath.c_str());
        return ReportFailure(*failure, errorPath, kResultsErrorHead, {failure->Code()}, errors);
    }
    if (!arguments.silent)
        summary << resultsPath << ": " << nodes << " nodes, " << elements << " elements, "
                << results.cases.size() << " load cases, " << results.unknowns << " unknowns\n";
    return kExitMeshWritten;
}

} // namespace

int RunSolver(const SolverArguments& arguments, std::ostream& summary, std::ostream& errors,
              const PhaseReport& report) {
    if (arguments.resultsPath)
        return ResultsRun(arguments, summary, errors, report);
    return MeshRun(arguments, summary, errors, report);
}

} // namespace femplt::kdplt
