#include "elements/Platte.h"
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/DrawingSession.h"
#include "femplt/ElementMatching.h"
#include "femplt/FemSettingsStore.h"
#include "femplt/HostMessageSinks.h"
#include "femplt/PlacementEditing.h"
#include "femplt/Scene.h"
#include "platform/framework/CException.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/kta/CKTA_Transaction.h"

#include <iostream>

namespace femplt {

namespace {

// Counted without reading the placements: the whole drawing's would be read for each element.
std::size_t CountFemPlacements(const CKTA_SmartPtr<CKTA_Database>& database) {
    return CKTA_Service_BasisMacroPlacement::CountFemElements(database);
}

// The parapet's exports catch their own failures and only show them; any message
// during an export therefore means that the export did not do its work.
void ExportElement(SceneElement& element, const CKTA_SmartPtr<CKTA_Database>& database,
                   CKTA_FemSlabs& slabs) {
    RecordingMessageSink messages;
    const ScopedMessageSink installed(messages);
    try {
        element.element->Export(database, slabs);
    } catch (const CKTA_AppException& e) {
        throw CommandFailure(element.Describe() + ": cannot be exported: " + e.GetMessage());
    } catch (const CException& e) {
        throw CommandFailure(element.Describe() + ": cannot be exported: " + e.GetErrorMessage());
    } catch (const std::exception& e) {
        throw CommandFailure(element.Describe() + ": cannot be exported: " + e.what());
    }
    if (!messages.Messages().empty()) {
        throw CommandFailure(element.Describe() +
                             ": cannot be exported: " + messages.Messages().front().Format());
    }
}

// The scene's load cases and materials join those the drawing has; one that is
// there already (same load case number, same material name) takes the scene's values.
void StoreRegistrations(const Scene& scene, const CKTA_SmartPtr<CKTA_Database>& database) {
    FemSettingsContent settings = ReadFemSettings(database);
    for (const Registration& registration : scene.registrations) {
        if (MergeRegistration(settings, registration)) {
            std::cout << "replaced " << registration.Describe() << "\n";
        }
    }
    for (const results::LoadCombination& combination : scene.combinations) {
        if (MergeCombination(settings, combination)) {
            std::cout << "replaced combination \"" << combination.name << "\"\n";
        }
    }
    Tarsel_FemPlatte_KTA_Platte().ExportCommonDataInKTA(database, FemSettingsSets(settings));
}

} // namespace

void AddCommand(const std::string& drawing, const std::string& sceneFile, bool replace) {
    // Every element is checked before the drawing is opened: a scene with a fault
    // leaves the drawing file as it was, byte for byte.
    Scene scene = ReadScene(sceneFile);

    const DrawingSession session(drawing);
    const CKTA_SmartPtr<CKTA_Database>& database = session.Database();
    const DrawingContents contents = ReadDrawingContents(database);
    const std::vector<SceneMatch> matches =
        FindSceneInDrawing(scene, contents, ReadElementKeys(database));
    if (!matches.empty() && !replace) {
        throw CommandFailure(drawing + ": the drawing holds elements of " + sceneFile +
                             " already (--replace replaces them): " + DescribeMatches(matches));
    }

    // One transaction for the whole scene; each element's own export nests inside it.
    CKTA_Transaction transaction;
    try {
        transaction.StartTransaction(database, 0);
    } catch (const CKTA_AppException& e) {
        throw CommandFailure(drawing + ": " + e.GetMessage());
    }
    std::vector<const PlacedElement*> replaced;
    for (const SceneMatch& match : matches) {
        replaced.insert(replaced.end(), match.placed.begin(), match.placed.end());
    }
    replaced = WithSlabMeshes(contents, replaced);
    if (!replaced.empty()) {
        try {
            RemovePlacements(database, replaced);
        } catch (...) {
            transaction.Abort();
            throw CommandFailure(drawing +
                                 ": the scene could not replace its elements: " + CaughtText());
        }
    }
    const std::size_t placementsBefore = CountFemPlacements(database);
    ElementKeys keys;
    CKTA_FemSlabs slabs(database);
    for (SceneElement& element : scene.elements) {
        if (element.key.empty()) {
            ExportElement(element, database, slabs);
            continue;
        }
        // The export returns no placement: the new ones are those after the last.
        const std::size_t before = CountFemPlacements(database);
        ExportElement(element, database, slabs);
        CKTA_DBObjectList placed;
        CKTA_Service_BasisMacroPlacement::GetFemElementsFrom(database, before, placed);
        for (const auto& placement : placed) {
            keys[placement->GetKTA_UUID().ObjectUUID().ToString()] = element.key;
        }
    }
    if (!keys.empty()) {
        UpdateElementKeys(database, {}, keys);
    }
    if (!scene.registrations.empty() || !scene.combinations.empty()) {
        StoreRegistrations(scene, database);
    }
    const std::size_t placements = CountFemPlacements(database) - placementsBefore;
    try {
        transaction.Commit();
    } catch (const CKTA_AppException& e) {
        transaction.Abort();
        throw CommandFailure(drawing + ": the scene could not be stored: " + e.GetMessage());
    }

    for (const PlacedElement* element : replaced) {
        std::cout << "replaced " << PlacementLine(*element) << "\n";
    }
    std::size_t loadCases = 0;
    for (const Registration& registration : scene.registrations) {
        loadCases += registration.kind == &kLoadCaseRegistration ? 1 : 0;
    }
    std::cout << "added " << scene.elements.size() << " elements (" << placements
              << " placements), " << loadCases << " load cases and "
              << scene.registrations.size() - loadCases << " materials to " << drawing << "\n";
}

} // namespace femplt
