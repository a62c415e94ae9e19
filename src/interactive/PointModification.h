#pragma once

#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_DBObject.h"
#include "platform/kta/CKTA_Database.h"

// Called by the host after its point-modification tools moved points of FEM
// element placements in the document's drawing: every element is rebuilt from
// the outline its placement now shows, its other data read from its record,
// its colours and pens kept and its replaced macro deleted (UpdateMacroplacement).
// (dx, dy) is the move, used only to find a wall's axis. The opening, the
// constraint elements and the mesh are left as they are. Failures are shown in
// a message box; elements rebuilt before a failure stay rebuilt, the one that
// failed is left as it was, and nothing is redrawn.
extern "C" void FemUdate_PointModif(int document, double dx, double dy);

namespace femplt {

// Whether a placement of that sub-type is rebuilt after a point modification.
bool IsRebuiltAfterPointModification(int subType);

// Rebuilds the element behind the placement from its current outline: the
// placement gets a new macro, renewed attributes and labels, the identity
// matrix (the new body is in drawing coordinates), is erased from the view
// and stored. All of it in a transaction of its own, nested in any that is
// running: the element is rebuilt completely or not at all. False, with
// nothing done, for a sub-type that is not rebuilt. Errors pass; an outline
// with too few points for its kind is std::invalid_argument.
bool RebuildElementFromOutline(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement, double dx,
                               double dy);

// FemUdate_PointModif on an open drawing, without its failure handlers: every
// active FEM element rebuilt in the order the host lists them, then the
// rebuilt ones drawn and the drawing flushed. Returns the rebuilt placements.
// Errors pass; elements rebuilt before stay rebuilt and nothing is drawn.
// `failed`, when given, gets the placement whose rebuild failed.
CKTA_DBObjectList UpdateElementsAfterPointModification(const CKTA_SmartPtr<CKTA_Database>& database,
                                                       double dx, double dy,
                                                       CKTA_UUID* failed = nullptr);

} // namespace femplt
