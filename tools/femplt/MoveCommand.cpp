/*
 * Moves the points of FEM placements that lie inside selection boxes by an offset (dx, dy), as one
 * all-or-nothing change. MoveCommand opens the drawing and reads its contents, so that reports can
 * name placements. It then turns the boxes into corner pairs and finds the touched placements.
 * CheckOutlines may refuse the move before anything changes. Only after that does it start a
 * transaction, move the points, rebuild dependent elements and commit. Any exception aborts the
 * transaction and is rethrown as a CommandFailure, naming the failing placement when the rebuild
 * reported one.
 */
#include "femplt/CommandErrors.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/HostMessageSinks.h"
#include "femplt/InteractiveCommands.h"
#include "interactive/PlacedPointMove.h"
#include "interactive/PointModification.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Transaction.h"

#include <algorithm>
#include <iostream>

namespace femplt {

namespace {

// Lower-left and upper-right corner of each box, the form the host hands over.
CKTA_GeoPoint3DList BoxCorners(const std::vector<SelectionBox>& boxes) {
    // The list holds two points per box, in box order: entry 2k is the lower-left corner of box k
    // and 2k+1 its upper-right. min and max make the order of the box's numbers irrelevant: {500,
    // 800, 100, 200} gives (100, 200) and (500, 800), both at z 0.
    CKTA_GeoPoint3DList corners;
    for (const SelectionBox& box : boxes) {
        corners.push_back(
            CKTA_GeoPoint3D::CreateObj(std::min(box[0], box[2]), std::min(box[1], box[3]), 0.0));
        corners.push_back(
            CKTA_GeoPoint3D::CreateObj(std::max(box[0], box[2]), std::max(box[1], box[3]), 0.0));
    }
    return corners;
}

// How reports name a placement: as `femplt list` numbers it.
std::string Describe(const DrawingContents& contents, const CKTA_UUID& placement) {
    // A linear search over the listed elements; a placement that is not among them is named by its
    // raw object UUID instead.
    for (const PlacedElement& element : contents.elements) {
        if (element.placement->GetKTA_UUID() == placement) {
            return element.Describe();
        }
    }
    return "the placement " + placement.ObjectUUID().ToString();
}

// The host asks the outline check before it moves anything; one refusal stops the
// whole move.
void CheckOutlines(const DrawingContents& contents, const CKTA_DBObjectList& touched,
                   const CKTA_GeoPoint3DList& corners, double dx, double dy) {
    // The sink records host messages only while this function runs. A message from the outline
    // check means the check itself could not be done, and that is reported apart from a refusal.
    RecordingMessageSink messages;
    ScopedMessageSink shown(messages);
    const int document = CKTA_RuntimeSystem::GetActiveDocument();
    for (const auto& object : touched) {
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        // Only outline element subtypes are checked; other touched placements move without this
        // test.
        if (!IsOutlineElementSubType(placement->Style()->SubType())) {
            continue;
        }
        const CKTA_UUID id = placement->GetKTA_UUID();
        // The check receives every box corner, the offset, the placement and the active document;
        // false means the moved outline would cross itself.
        const bool staysFree = Fem_CorrectPolygonCheck(corners, dx, dy, id, document);
        // Messages are looked at before the result, so a result given together with a message is
        // not taken as an answer.
        if (!messages.Messages().empty()) {
            throw CommandFailure("cannot check the outline of " + Describe(contents, id) + ": " +
                                 messages.Messages().front().Format() + "; nothing was moved");
        }
        if (!staysFree) {
            throw CommandFailure("the move would make the outline of " + Describe(contents, id) +
                                 " cross itself; nothing was moved");
        }
    }
}

} // namespace

void MoveCommand(const std::string& drawing, const std::vector<SelectionBox>& boxes, double dx,
                 double dy) {
    // The contents are read before any change, so reports name placements as `femplt list`
    // numbered them before the move.
    DrawingSession session(drawing);
    const CKTA_SmartPtr<CKTA_Database>& database = session.Database();
    const DrawingContents contents = ReadDrawingContents(database);
    const CKTA_GeoPoint3DList corners = BoxCorners(boxes);

    // An empty result stops the command before any check or transaction, so the drawing is left
    // untouched.
    const CKTA_DBObjectList touched = PlacementsWithPointsInBoxes(database, corners);
    if (touched.empty()) {
        throw CommandFailure("no point of any element lies inside the boxes; nothing was moved");
    }
    CheckOutlines(contents, touched, corners, dx, dy);

    CKTA_Transaction transaction;
    transaction.StartTransaction(database, 0);
    // `failed` stays null unless the rebuild names the element it failed on; it is read only in
    // the handler, to prefix the message.
    CKTA_UUID failed;
    CKTA_DBObjectList rebuilt;
    try {
        MovePlacedPointsInBoxes(database, corners, dx, dy);
        // The rebuild runs inside the same transaction as the move, so a failed rebuild undoes the
        // moved points too.
        rebuilt = UpdateElementsAfterPointModification(database, dx, dy, &failed);
        transaction.Commit();
    } catch (...) {
        transaction.Abort();
        const std::string where = failed.IsNull() ? "" : Describe(contents, failed) + ": ";
        throw CommandFailure("nothing was moved: " + where + CaughtText());
    }
    // The two counts can differ: `touched` counts placements with points in the boxes, `rebuilt`
    // counts what the update returned.
    std::cout << "moved points of " << touched.size() << " element(s); rebuilt " << rebuilt.size()
              << " element(s)\n";
}

} // namespace femplt
