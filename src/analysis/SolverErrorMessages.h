#pragma once

#include <vector>

namespace femplt {

// Shows one message per solver error code, in order: code n as host message
// 601754 + n. Codes without a message number of their own (negative, or above
// the catalogue's range) get the catalogue's general text in a plain box, so
// that no unrelated host message is shown. Code 0 and the codes in `silent`
// show nothing.
void ShowSolverErrors(const std::vector<int>& codes, const std::vector<int>& silent = {});

} // namespace femplt
