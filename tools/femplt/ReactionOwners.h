#pragma once

#include "femplt/DrawingContents.h"
#include "platform/kta/SlabResults.h"

#include <string>

// Which element of the drawing a support reaction of the results belongs to: the results
// number supports by their place in the solver input, the engineer knows them by the
// numbers and labels of `femplt list`. Found by geometry: a column by its point, a wall
// by its axis.
namespace femplt {

// nullptr when no column or wall of the slab is where the reaction's nodes are.
const PlacedElement* ReactionOwner(const DrawingContents& contents, const PlacedElement& slab,
                                   const kta::ResultReaction& reaction);

// "column #4 S1", or "support 3 at (1200, 400)" when no element owns it.
std::string ReactionLabel(const PlacedElement* owner, const kta::ResultReaction& reaction);

} // namespace femplt
