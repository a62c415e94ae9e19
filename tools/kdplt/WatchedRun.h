#pragma once

#include "kdplt/SolverArguments.h"
#include "kdplt/SolverRun.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace femplt::kdplt {

// How a watched child ended: its exit code, or the signal that ended it, the exception that
// escaped it (by std::terminate, as one thrown in Gmsh's parallel loops does), the last phase
// it reported, and what it wrote for standard output and standard error.
struct ChildEnd {
    int exitCode = -1;
    int signal = 0;
    std::string thrown;
    char phase = 0; // a RunPhase, 0 before the first
    std::string summary;
    std::string errors;
};

using ChildWork = std::function<int(const PhaseReport&, std::ostream& summary, std::ostream&)>;

// Runs `work` in a forked child and waits for it. The child dies with this process.
ChildEnd RunInChild(const ChildWork& work);

// RunSolver in a watched child: a crash, abort or exception that ends the child still leaves
// the error file of the run, with code kSolverErrorMesherCrashed (or, in a results run's plate
// analysis, kSolverErrorAnalysisCrashed) and the reason on `errors`.
int RunSolverWatched(const SolverArguments& arguments, std::ostream& summary, std::ostream& errors);

// The error file for a child that ended without finishing; returns kExitFailed.
int ReportChildEnd(const SolverArguments& arguments, const ChildEnd& end, std::ostream& errors);

} // namespace femplt::kdplt
