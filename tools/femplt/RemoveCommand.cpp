/*
 * Removes the placements named by the references from a drawing in one transaction and prints what
 * went. All references are resolved against a single read of the contents first. The list actually
 * removed comes from WithSlabMeshes, so the count and lines printed describe that list rather than
 * the references alone.
 */
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/PlacementEditing.h"
#include "platform/kta/CKTA_Transaction.h"

#include <iostream>

namespace femplt {

void RemoveCommand(const std::string& drawing, const std::vector<std::string>& references) {
    const DrawingSession session(drawing);
    const CKTA_SmartPtr<CKTA_Database>& database = session.Database();
    const DrawingContents contents = ReadDrawingContents(database);
    // Every reference is resolved before anything changes: one that names nothing
    // leaves the drawing file as it was.
    std::vector<const PlacedElement*> chosen;
    for (const std::string& reference : references) {
        chosen.push_back(&SelectPlacement(contents, reference));
    }
    const std::vector<const PlacedElement*> removed = WithSlabMeshes(contents, chosen);

    CKTA_Transaction transaction;
    // StartTransaction is inside the try, so a failure to start, to remove or to commit aborts and
    // reports that nothing was removed.
    try {
        transaction.StartTransaction(database, 0);
        RemovePlacements(database, removed);
        transaction.Commit();
    } catch (...) {
        transaction.Abort();
        throw CommandFailure(drawing + ": nothing was removed: " + CaughtText());
    }
    // "placement" takes an s for any count but 1.
    std::cout << "removed " << removed.size() << " placement" << (removed.size() == 1 ? "" : "s")
              << " from " << drawing << ":\n";
    for (const PlacedElement* element : removed) {
        std::cout << "  " << PlacementLine(*element) << "\n";
    }
}

} // namespace femplt
