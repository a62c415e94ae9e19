#pragma once

#include "femplt/DrawingContents.h"
#include "platform/kta/CKTA_BIE_Macro.h"

#include <set>
#include <string>
#include <vector>

// Finding placements by what the user typed, and taking them out of a drawing:
// what `remove`, `set` and `add --replace` share.
namespace femplt {

// "#N" (the number `list` gives) or an identifier: the object GUID as `list` prints
// it, or the full form "<object>@<drawing>". Throws CommandFailure naming the reference.
const PlacedElement& SelectPlacement(const DrawingContents& contents, const std::string& reference);

// The placements, each once, with the mesh of every slab among them (a mesh shows the
// slab it was made of and goes with it), in the order `list` gives them.
std::vector<const PlacedElement*> WithSlabMeshes(const DrawingContents& contents,
                                                 const std::vector<const PlacedElement*>& chosen);

// Deletes the placements inside the caller's transaction: each with the labels and
// solids only it owns, its macro (slides and their objects) unless a placement that
// stays shows it too, a slab's results and kept run errors, and the keys.
void RemovePlacements(const CKTA_SmartPtr<CKTA_Database>& database,
                      const std::vector<const PlacedElement*>& placements);

// Deletes the macro with its slides and their objects when no placement of the drawing
// shows it any more (a rebuild leaves the old macro behind).
void DeleteMacroIfUnused(const CKTA_SmartPtr<CKTA_Database>& database,
                         const CKTA_SmartPtr<CKTA_BIE_Macro>& macro);

// "slab #1 (id …)", one element per line for the command's report.
std::string PlacementLine(const PlacedElement& element);

} // namespace femplt
