#pragma once

#include "platform/kta/SlabResults.h"

#include <array>
#include <string>
#include <vector>

// One scalar result over the mesh, given at every element corner so that it may jump
// between elements (across a wall axis, a beam, a thickness edge).
namespace femplt::results {

struct MeshField {
    std::string quantity; // "w", "mx", "as-bottom-x", ...
    std::string unit;     // as shown to the engineer: "mm", "kNm/m", "kN/m", "cm²/m"
    std::string title;    // what is shown: "Load case 1 'Dead load'", "Combination ULS (max)"
    // Per element, in its node order; corners beyond the element's count are unused.
    std::vector<std::array<double, kta::kResultCorners>> corners;
};

} // namespace femplt::results
