#pragma once

#include "kdplt/SolverArguments.h"

#include <functional>
#include <iosfwd>

namespace femplt::kdplt {

// Exit codes of the program. The library does not read them; they serve scripts and tests.
inline constexpr int kExitMeshWritten = 0;
inline constexpr int kExitFailed = 1; // an error file was written, if at all possible
inline constexpr int kExitUsage = 2;  // the arguments do not fit; no file written

// What a run is busy with, for a watcher that must say what failed should the run die.
enum class RunPhase : char { reading = 'r', meshing = 'm', analysis = 'a' };
using PhaseReport = std::function<void(RunPhase)>;

// One run: a mesh run writes the mesh file or the mesh error file; a results run writes the
// results error file (this program computes no results). Diagnostics go to `errors`, a
// summary to `summary` unless the arguments ask for silence.
int RunSolver(const SolverArguments& arguments, std::ostream& summary, std::ostream& errors,
              const PhaseReport& report = {});

} // namespace femplt::kdplt
