#pragma once

#include "femplt/DrawingContents.h"

#include <string>
#include <vector>

// Why the analysis loses an element, said the way an engineer looks for it: where it
// lies against the slab in plan, or by how much its values miss the slab's.
namespace femplt {

// "column #4 (at (9000, 2000)) <identifier>": the list number, the plan position and
// the identifier, so that a report line leads back to `femplt list` and to `set`.
std::string NameOf(const PlacedElement& element);

// For an element that no slab collects: outside the nearest slab by how much, over its
// edge by how much, or on it in plan with carried values that miss the slab's.
std::string WhyNoSlabCollects(const DrawingContents& contents, const PlacedElement& element);

// For an element that a slab collects but the mesher leaves out or clips: outside the
// slab, over its edge, a point inside one of its openings. One line each.
std::vector<std::string> MesherLosses(const DrawingContents& contents,
                                      const PlacedElement& element);

} // namespace femplt
