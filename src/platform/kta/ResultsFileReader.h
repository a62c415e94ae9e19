#pragma once

#include "platform/kta/SlabResults.h"

#include <string_view>

namespace femplt::kta {

// Parses a whole results file (docs/results.md). Throws CKTA_AppException naming
// the line on anything the format does not allow; no count is believed beyond
// what the rest of the text can hold.
SlabResults ReadResultsFile(std::string_view text);

} // namespace femplt::kta
