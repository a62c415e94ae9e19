#pragma once

#include "kdplt/SolverInput.h"

#include <string>
#include <string_view>

namespace femplt::kdplt {

// Reads the solver input file as docs/solver-input.md describes it (CR LF or LF line ends).
// Throws SolverFailure: code "input unreadable" when the file cannot be read, "input
// invalid" (with the line number in the message) when it does not follow the format.
SolverInput ReadSolverInputFile(const std::string& path);
SolverInput ReadSolverInput(std::string_view text);

} // namespace femplt::kdplt
