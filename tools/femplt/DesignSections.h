#pragma once

#include "femplt/DrawingContents.h"
#include "results/ReinforcementDesign.h"

#include <string>
#include <vector>

// The sections the required reinforcement is designed for, read from the drawing: the
// slab's thickness and concrete, thickness regions, the reinforcement regions' axis
// distances and the span-direction regions' angles (docs/results.md, "Required
// reinforcement").
namespace femplt {

struct DesignSections {
    std::vector<results::SectionInput> nodes; // one per node of the results
    std::vector<std::string> notes;           // readings worth saying (default strengths)
};

DesignSections SectionsForDesign(const DrawingContents& contents, const PlacedElement& slab,
                                 const kta::SlabResults& results);

} // namespace femplt
