/*
 * Resolves what the user typed to listed FEM placements, and deletes placements together with what
 * hangs on them. SelectPlacement maps "#N" or an identifier to an element, and WithSlabMeshes adds
 * the meshes of chosen slabs. RemovePlacements deletes each placement and the objects owned only
 * by leaving placements. It also deletes macros that no staying placement shows and the results
 * tied to slabs or their meshes. It then forgets mesh figures and updates element keys. The set of
 * macros in use is taken once, before any deletion, so it reflects only the placements that stay.
 */
#include "femplt/PlacementEditing.h"

#include "femplt/CommandErrors.h"
#include "femplt/ElementKeys.h"
#include "femplt/MeshFigures.h"
#include "femplt/RunErrorStore.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include <algorithm>
#include <charconv>

namespace femplt {

namespace {

std::string Id(const CKTA_SmartPtr<CKTA_DBObject>& object) {
    return object->GetKTA_UUID().ToString();
}

// The full identifiers of the macros that placements other than `leaving` show.
std::set<std::string> MacrosInUse(const CKTA_SmartPtr<CKTA_Database>& database,
                                  const std::set<std::string>& leaving) {
    // Macros are collected by id string, so the later lookups compare identifiers, not objects.
    std::set<std::string> used;
    const CKTA_DatabaseQuery query(database);
    for (const auto& object : query.GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass())) {
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        // `leaving` holds object ids, not element identifiers. Placements in it, and placements
        // without a macro, add nothing.
        if (placement && placement->GetMacro() && !leaving.contains(Id(object))) {
            used.insert(Id(placement->GetMacro()));
        }
    }
    return used;
}

void DeleteMacro(const CKTA_SmartPtr<CKTA_Database>& database,
                 const CKTA_SmartPtr<CKTA_BIE_Macro>& macro) {
    // Each slide's objects are deleted first, then the slide, and the macro last.
    for (const auto& slide : macro->GetMacroSlides()) {
        for (const auto& object : slide->GetObjects()) {
            database->DeleteObject(object);
        }
        database->DeleteObject(slide);
    }
    database->DeleteObject(macro);
}

} // namespace

const PlacedElement& SelectPlacement(const DrawingContents& contents,
                                     const std::string& reference) {
    const int count = static_cast<int>(contents.elements.size());
    // The same range text ends both error messages, for a bad number and for an unknown
    // identifier.
    const std::string range = count == 0 ? std::string("the drawing has no FEM placement")
                                         : "the drawing lists #1 to #" + std::to_string(count);
    if (reference.starts_with("#")) {
        int number = 0;
        const char* first = reference.data() + 1;
        const char* last = reference.data() + reference.size();
        // from_chars reads the digits after '#'. The checks reject "#", "#3a", "#0", "#-1" and
        // numbers past the list, and "#2" returns elements[1].
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc() || end != last || first == last || number < 1 || number > count) {
            throw CommandFailure(reference + " names no placement (" + range + ")");
        }
        return contents.elements[static_cast<std::size_t>(number - 1)];
    }
    // Otherwise the reference is compared with each element's identifier and with its object UUID
    // string, and the first match wins.
    for (const PlacedElement& element : contents.elements) {
        if (element.Identifier() == reference ||
            element.placement->GetKTA_UUID().ToString() == reference) {
            return element;
        }
    }
    throw CommandFailure("no FEM placement has the identifier \"" + reference + "\" (" + range +
                         "; femplt list shows them)");
}

std::vector<const PlacedElement*> WithSlabMeshes(const DrawingContents& contents,
                                                 const std::vector<const PlacedElement*>& chosen) {
    std::vector<const PlacedElement*> all;
    for (const PlacedElement& element : contents.elements) {
        // An element is taken if it was chosen itself or if the slab it meshes was chosen. Walking
        // the contents keeps list order and takes each element once, even when `chosen` repeats
        // it.
        const auto taken = [&](const PlacedElement* candidate) {
            return candidate == &element || (element.meshOf && candidate == element.meshOf);
        };
        if (std::any_of(chosen.begin(), chosen.end(), taken)) {
            all.push_back(&element);
        }
    }
    return all;
}

void RemovePlacements(const CKTA_SmartPtr<CKTA_Database>& database,
                      const std::vector<const PlacedElement*>& placements) {
    // Identifiers feed the key update, object ids drive the ownership and macro tests, and mesh
    // identifiers feed the figure cleanup.
    std::set<std::string> leaving;
    std::set<std::string> leavingObjects;
    std::set<std::string> leavingMeshes;
    for (const PlacedElement* element : placements) {
        leaving.insert(element->Identifier());
        leavingObjects.insert(Id(element->placement));
        if (element->IsMesh()) {
            leavingMeshes.insert(element->Identifier());
        }
    }
    // Taken once from the placements that stay, so the deletions in the loop below cannot change
    // it.
    const std::set<std::string> macrosInUse = MacrosInUse(database, leavingObjects);
    const CKTA_DatabaseQuery query(database);
    std::set<std::string> macrosDeleted;
    for (const PlacedElement* element : placements) {
        const auto& placement = element->placement;
        for (const auto& owned : placement->GetOwnedObjects()) {
            // A slab's mesh is among the placements when it goes too.
            if (CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(owned)) {
                continue;
            }
            // An owned object is deleted only when every one of its owners is leaving; an object
            // shared with a staying placement is kept.
            const CKTA_DBObjectList owners = query.GetOwners(owned);
            if (std::all_of(owners.begin(), owners.end(), [&](const auto& owner) {
                    return leavingObjects.contains(Id(owner));
                })) {
                database->DeleteObject(owned);
            }
        }
        // The macro is fetched before its placement is deleted.
        const CKTA_SmartPtr<CKTA_BIE_Macro> macro = placement->GetMacro();
        database->DeleteObject(placement);
        // The set insert lets a macro shared by several leaving placements be deleted only once.
        if (macro && !macrosInUse.contains(Id(macro)) && macrosDeleted.insert(Id(macro)).second) {
            DeleteMacro(database, macro);
        }
        if (element->slab) {
            // Slab results are keyed by the slab's object UUID; run errors kept for the slab are
            // cleared under its identifier.
            CKTA_Service_BasisMacroPlacement::RemoveSlabResults(database, placement->GetKTA_UUID());
            ClearRunErrors(database, element->Identifier());
        } else if (element->meshOf) {
            // Results are those of one mesh: without it they describe nothing.
            const CKTA_UUID slab = element->meshOf->placement->GetKTA_UUID();
            // Results are removed only when they were computed on this very mesh; a slab whose
            // results belong to another mesh keeps them.
            if (CKTA_Service_BasisMacroPlacement::HasSlabResults(database, slab) &&
                CKTA_Service_BasisMacroPlacement::GetSlabResults(database, slab)->mesh ==
                    placement->GetKTA_UUID()) {
                CKTA_Service_BasisMacroPlacement::RemoveSlabResults(database, slab);
            }
        }
    }
    ForgetMeshFigures(database, leavingMeshes);
    // The keys of every leaving element are dropped, and none are added.
    UpdateElementKeys(database, leaving, {});
}

void DeleteMacroIfUnused(const CKTA_SmartPtr<CKTA_Database>& database,
                         const CKTA_SmartPtr<CKTA_BIE_Macro>& macro) {
    // With an empty leaving set, every placement still in the database counts. The call is
    // meaningful only after the placement that showed the old macro has been changed or deleted.
    if (macro && !MacrosInUse(database, {}).contains(Id(macro))) {
        DeleteMacro(database, macro);
    }
}

std::string PlacementLine(const PlacedElement& element) {
    // For example: slab #1 (id …) "Level 2".
    std::string line = element.Describe() + " (id " + element.Identifier() + ")";
    if (element.slab) {
        line += " \"" + element.slab->name + "\"";
    }
    return line;
}

} // namespace femplt
