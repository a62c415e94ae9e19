#include "kdplt/SolverRun.h"

#include "kdplt/InputReader.h"
#include "kdplt/OutputFiles.h"
#include "kdplt/SlabLayout.h"
#include "kdplt/SlabMesher.h"
#include "kdplt/SolverFailure.h"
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
        WriteWholeFile(
            errorPath,
            ErrorFileText(head, codes,
                          head == kMeshErrorHead ? failure.Points() : std::vector<PlanePoint>{}));
    } catch (const std::exception& exception) {
        errors << "KDPlt.exe: " << exception.what() << '\n';
    }
    return kExitFailed;
}

int MeshRun(const SolverArguments& arguments, std::ostream& summary, std::ostream& errors) {
    const std::string errorPath = MeshErrorPathFor(arguments.meshPath);
    // Output of an earlier run must not pass for this run's.
    std::remove(arguments.meshPath.c_str());
    std::remove(errorPath.c_str());

    PlaneMesh mesh;
    const auto failure = Attempt([&] {
        SolverInput input;
        const SlabLayout layout = ReadLayout(arguments, input, errors);
        mesh = MeshSlab(layout, input.settings);
        try {
            WriteWholeFile(arguments.meshPath, MeshFileText(mesh));
        } catch (const std::exception& exception) {
            throw SolverFailure(kSolverErrorOutputUnwritable, exception.what());
        }
    });
    if (failure)
        return ReportFailure(*failure, errorPath, kMeshErrorHead, {failure->Code()}, errors);
    if (!arguments.silent)
        summary << arguments.meshPath << ": " << mesh.nodes.size() << " nodes, "
                << mesh.elements.size() << " elements\n";
    return kExitMeshWritten;
}

// There is no plate solver behind this program yet. The input is still checked, so that
// its errors are reported as in a mesh run, and the run ends with "results not available".
int ResultsRun(const SolverArguments& arguments, std::ostream& errors) {
    const std::string errorPath = ResultsErrorPathFor(*arguments.resultsPath);
    std::vector<int> codes;
    const auto inputFailure = Attempt([&] {
        SolverInput input;
        const SlabLayout layout = ReadLayout(arguments, input, errors);
        ElementKindFor(input.settings.typeOfNet);
        CheckElementSizes(input.settings, layout.area);
    });
    if (inputFailure) {
        WriteError(*inputFailure, errors);
        codes.push_back(inputFailure->Code());
    }
    codes.push_back(kSolverErrorResultsNotAvailable);
    return ReportFailure(
        SolverFailure(kSolverErrorResultsNotAvailable,
                      "results are not available: this program generates meshes only"),
        errorPath, kResultsErrorHead, codes, errors);
}

} // namespace

int RunSolver(const SolverArguments& arguments, std::ostream& summary, std::ostream& errors) {
    if (arguments.resultsPath)
        return ResultsRun(arguments, errors);
    return MeshRun(arguments, summary, errors);
}

} // namespace femplt::kdplt
