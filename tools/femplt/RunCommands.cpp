#include "femplt/AnalysisRun.h"
#include "femplt/CheckExplanations.h"
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/HostMessageSinks.h"
#include "femplt/MeshFigures.h"
#include "femplt/RunErrorStore.h"
#include "femplt/RunSources.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/kta/CKTA_Transaction.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace femplt {

namespace {

// The slab placement as the drawing holds it after the run (the run connected the
// new mesh to it).
CKTA_SmartPtr<CKTA_BIE_MacroPlacement> SlabPlacementNow(AnalysisRun& run) {
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    CKTA_DatabaseQuery(run.Database()).GetObjectByUUID(run.Slab().placement->GetKTA_UUID(), slab);
    if (!slab) {
        throw CKTA_AppException("the slab is no longer in the drawing");
    }
    return slab;
}

// A slab has one mesh: a new one replaces those of earlier runs, with their macros,
// so that a picture never shows two wires over each other.
void RemoveEarlierMeshes(const CKTA_SmartPtr<CKTA_Database>& database,
                         const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab,
                         const CKTA_UUID& mesh) {
    CKTA_DBObjectList kept;
    std::set<std::string> removed;
    for (const auto& owned : slab->GetOwnedObjects()) {
        const auto earlier = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(owned);
        if (!earlier || earlier->GetKTA_UUID() == mesh ||
            earlier->Style()->SubType() != subtype::kMesh) {
            kept.push_back(owned);
            continue;
        }
        const CKTA_SmartPtr<CKTA_BIE_Macro> macro = earlier->GetMacro();
        removed.insert(earlier->GetKTA_UUID().ObjectUUID().ToString());
        database->DeleteObject(earlier);
        if (macro) {
            for (const auto& slide : macro->GetMacroSlides()) {
                for (const auto& object : slide->GetObjects()) {
                    database->DeleteObject(object);
                }
                database->DeleteObject(slide);
            }
            database->DeleteObject(macro);
        }
    }
    // The slab in memory must not bring the deleted meshes back if it is stored again.
    slab->SetOwnedObjects(kept);
    ForgetMeshFigures(database, removed);
}

// Keeps what a failed mesh run left (or forgets it after a good one, and the meshes
// it replaces) in a transaction of its own: the run's own transaction has ended.
void RecordRunOutcome(AnalysisRun& run, const CKTA_UUID& mesh,
                      const std::vector<HostMessage>& messages, const MeshSettings& settings) {
    const bool meshed = !mesh.IsNull();
    RunErrors errors;
    errors.slab = run.Slab().Identifier();
    errors.messages = messages;
    // The solver gives error points in cm, the drawing is in mm.
    const CStdPoint3DArray& points = run.Model().ErrorPoints;
    for (const CStdPoint3D& point : points) {
        errors.points.emplace_back(point.x * 10.0, point.y * 10.0, point.z);
    }
    CKTA_Transaction transaction;
    try {
        transaction.StartTransaction(run.Database(), 0);
        if (meshed) {
            ClearRunErrors(run.Database(), errors.slab);
            RemoveEarlierMeshes(run.Database(), SlabPlacementNow(run), mesh);
            MeasureAndStoreMeshFigures(run.Database(), mesh);
            // Results belong to the mesh they were computed on, which is gone.
            CKTA_Service_BasisMacroPlacement::RemoveSlabResults(
                run.Database(), run.Slab().placement->GetKTA_UUID());
            StoreRunSources(run.Database(), errors.slab,
                            {ModelFingerprint(run.Contents(), run.Slab()), {}, settings});
        } else {
            StoreRunErrors(run.Database(), errors);
        }
        transaction.Commit();
    } catch (const CKTA_AppException& e) {
        transaction.Abort();
        std::cerr << "femplt: the errors of the run could not be kept in the drawing: "
                  << e.GetMessage() << "\n";
    }
}

} // namespace

bool MeshCommand(const std::string& drawing, const std::optional<std::string>& slab,
                 const MeshSettings& settings) {
    AnalysisRun run(drawing, slab);
    run.Apply(settings);

    PrintingMessageSink messages(PrintingMessageSink::Script::No);
    CKTA_UUID mesh;
    {
        const ScopedMessageSink installed(messages);
        run.Run(false, mesh, "meshing " + run.SlabName());
    }
    const bool meshed = !mesh.IsNull();
    RecordRunOutcome(run, mesh, messages.Messages(), settings);
    if (!meshed) {
        std::cerr << "femplt: no mesh for " << run.SlabName();
        if (run.Model().ErrorPoints.GetSize() > 0) {
            std::cerr << "; " << run.Model().ErrorPoints.GetSize()
                      << " error points kept in the drawing (femplt render marks them)";
        }
        std::cerr << "\n";
        return false;
    }
    std::cout << "meshed " << run.SlabName() << ": " << run.Model().NodeCount << " nodes, "
              << run.Model().ElementCount << " elements (mesh " << mesh.ObjectUUID().ToString()
              << ")\n";
    // The solver's notes count its own input sections; these name the same losses the
    // way `femplt list` numbers the elements.
    const DrawingContents& contents = run.Contents();
    for (const PlacedElement& element : contents.elements) {
        if (!IsCollectedBy(contents, element, run.Slab())) {
            continue;
        }
        for (const std::string& loss : MesherLosses(contents, element)) {
            std::cerr << "femplt: note: " << NameOf(element) << ": " << loss << "\n";
        }
    }
    return true;
}

} // namespace femplt
