#include "analysis/Mesh.h"
#include "analysis/ResultNames.h"
#include "elements/Platte.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ExportScope.h"
#include "platform/hostui/HostMessages.h"
#include "platform/hostui/MessageNumbers.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_GeoMatrix_4x4.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/kta/CKTA_Service_Drawing.h"
#include "platform/os/Files.h"

#include <sys/stat.h>

namespace {

bool IsRegularFile(const char* path) {
    struct stat status {};
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// Places the mesh read back and ties it to its slab; returns the mesh placement.
CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
PlaceMesh(Tarsel_FemPlatte_KTA_Mesh& mesh, const CKTA_SmartPtr<CKTA_Database>& database,
          const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab) {
    const CKTA_SmartPtr<CKTA_GeoPolyhedron3D> body = mesh.CreatePolyhedron();
    // The macro is inserted at the mesh's first node, where the body has it.
    const CKTA_SmartPtr<CKTA_GeoPoint3D> insertionPoint = body->GetPoint(0);
    const CKTA_SmartPtr<CKTA_GeoMatrix_4x4> matrix = CKTA_GeoMatrix_4x4::CreateObj();
    matrix->IdentityMatrix();
    const CKTA_SmartPtr<CKTA_BIE_Macro> macro = mesh.CreateBIEmacro(database, body, insertionPoint);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement =
        mesh.CreateBIEmacroPlacement(database, macro, matrix);
    CKTA_Service_BasisMacroPlacement::SetConnection(database, slab, placement);
    CKTA_Service_Drawing::MDIDrawObject(database, placement);
    CKTA_Service_Drawing::MDIFlush(database);
    return placement;
}

} // namespace

int Tarsel_FemPlatte_KTA_Mesh::ExportInKTA(bool resultsRun, CKTA_UUID& slab, CKTA_UUID& mesh) {
    if (!GetVemtoExePath(ExeDir)) {
        fehlerBox(femplt::kSolverNotStartableMessage, 0);
        return 0;
    }
    // An error on the way out aborts the run's changes and closes the drawing.
    femplt::ExportScope scope;
    CKTA_SmartPtr<CKTA_Database> database = scope.Database();
    bool commit = false;
    const int result = ExportInKTA(resultsRun, slab, mesh, database, commit);
    if (commit) {
        scope.Commit();
    }
    return result;
}

int Tarsel_FemPlatte_KTA_Mesh::ExportInKTA(bool resultsRun, CKTA_UUID& slab, CKTA_UUID& mesh,
                                           CKTA_SmartPtr<CKTA_Database>& database, bool& commit) {
    int result = 0;
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slabPlacement;
    CKTA_DatabaseQuery(database).GetObjectByUUID(slab, slabPlacement);
    if (slabPlacement.IsValid() && slabPlacement->Style()->SubType() == femplt::subtype::kSlab) {
        Tarsel_FemPlatte_KTA_Platte plate;
        plate.ReadAttributes(slabPlacement);
        SlabThickness = plate.Thickness;
        SlabTopLevel = plate.TopLevel;
        MidPlaneLevel = SlabTopLevel - SlabThickness / 2.0;

        const femplt::ResultNames names =
            femplt::DeriveResultNames(database->GetDescriptor().Get(), plate.Name);
        // A name that does not fit is cut; its path then reaches the path limit
        // and the solver start refuses the run.
        femplt::CopyToPathField(ResultsName, names.results.c_str());
        femplt::CopyToPathField(ResultsErrorName, names.errors.c_str());

        FindAllFemElements(database, resultsRun, slabPlacement);
        if (resultsRun && MeshMissing) {
            if (frageBox(femplt::kNoMeshQuestion, 0) == 0) {
                result = -1;
            }
        } else {
            // An input file left by an earlier failed start must not be solved
            // in place of this slab's when the new one cannot be written.
            const bool inputPathMade = femplt::MakeInterchangePath(InputPath, WorkDir, InputName);
            if (inputPathMade) {
                femplt::DeleteFile(InputPath);
            }
            WriteASCIIFile();
            if ((inputPathMade && !IsRegularFile(InputPath)) || !StartMeshGeneration(resultsRun)) {
                return result;
            }
            if (resultsRun) {
                ReadResultsFromAsfFile(database);
            } else {
                ReadMeshFromMeshFile();
                if (NodeCount != 0 && ElementCount != 0) {
                    mesh = PlaceMesh(*this, database, slabPlacement)->GetKTA_UUID();
                }
            }
        }
    }
    commit = result != -1 && !resultsRun;
    return result;
}
