/*
 * Deletes a replaced macro and the objects a rebuild stopped owning, but only those that the
 * drawing's links table shows are referenced by nothing beyond the expected parents. LinkedBeyond
 * reads the parents of every link to an object and reports whether any parent lies outside an
 * allowed set. RemoveReplacedMacro first collects the slides linked only from the macro and the
 * slide objects linked only from those slides, then deletes the macro and everything collected.
 * RemoveDroppedOwnedObjects compares the caller's earlier list with what the owner owns now.
 */
#include "hostdb/ReplacedObjects.h"

#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/Drawing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace femplt {

namespace {

using kta::Drawing;

// Whether a link from anything but `parents` leads to the stored object.
bool LinkedBeyond(Drawing& drawing, std::int64_t id, const std::vector<std::int64_t>& parents) {
    std::vector<std::int64_t> linking;
    {
        kta::Statement query = drawing.Prepare("SELECT parent FROM links WHERE child = ?1");
        query.Bind(1, id);
        while (query.Step()) {
            linking.push_back(query.Int(0));
        }
    }
    // Example: with allowed parents {7}, links from {7, 7} give false and links from {7, 9} give
    // true; an object with no links gives false.
    return std::any_of(linking.begin(), linking.end(), [&](std::int64_t parent) {
        return std::find(parents.begin(), parents.end(), parent) == parents.end();
    });
}

} // namespace

void RemoveReplacedMacro(const CKTA_SmartPtr<CKTA_Database>& database,
                         const CKTA_SmartPtr<CKTA_BIE_Macro>& macro, const CKTA_DBObject& holder) {
    if (!macro) {
        return;
    }
    Drawing& drawing = database->GetDrawing();
    const std::int64_t macroId = drawing.StoredId(*macro);
    // A stored id of 0 counts as not stored, and the whole macro stays when anything besides the
    // holder links to it.
    if (macroId == 0 || LinkedBeyond(drawing, macroId, {drawing.StoredId(holder)})) {
        return;
    }
    // Decided before anything goes: a deletion takes the links to and from
    // the object with it.
    CKTA_DBObjectList doomed;
    // The kept slide ids become the allowed parents for slide objects, so an object shared by two
    // collected slides still goes, while one also linked from a kept slide stays.
    std::vector<std::int64_t> doomedSlides;
    for (const auto& slide : macro->GetMacroSlides()) {
        const std::int64_t id = drawing.StoredId(*slide);
        if (id != 0 && !LinkedBeyond(drawing, id, {macroId})) {
            doomed.push_back(slide);
            doomedSlides.push_back(id);
        }
    }
    // A second pass over the slides, because the slide collection is only complete after the first
    // loop.
    for (const auto& slide : macro->GetMacroSlides()) {
        if (std::find(doomed.begin(), doomed.end(), slide) == doomed.end()) {
            continue;
        }
        for (const auto& object : slide->GetObjects()) {
            const std::int64_t id = drawing.StoredId(*object);
            // The duplicate check keeps an object that appears in two collected slides from being
            // listed twice.
            if (id != 0 && !LinkedBeyond(drawing, id, doomedSlides) &&
                std::find(doomed.begin(), doomed.end(), object) == doomed.end()) {
                doomed.push_back(object);
            }
        }
    }
    // The macro goes first, then the slides and objects collected before any deletion changed the
    // links.
    database->DeleteObject(macro);
    for (const auto& object : doomed) {
        database->DeleteObject(object);
    }
}

void RemoveDroppedOwnedObjects(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_DBObjectList& before, const CKTA_DBObject& owner) {
    Drawing& drawing = database->GetDrawing();
    // The current list is read once, and each earlier object is looked up in it.
    const CKTA_DBObjectList& now = owner.GetOwnedObjects();
    const std::int64_t ownerId = drawing.StoredId(owner);
    for (const auto& object : before) {
        if (std::find(now.begin(), now.end(), object) != now.end()) {
            continue;
        }
        const std::int64_t id = drawing.StoredId(*object);
        // The owner is the only allowed parent: a dropped object still linked from anything else
        // stays.
        if (id != 0 && !LinkedBeyond(drawing, id, {ownerId})) {
            database->DeleteObject(object);
        }
    }
}

} // namespace femplt
