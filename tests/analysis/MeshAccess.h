/*
 * Forwards each private step of an analysis run to the mesh, one static function per step, so a
 * test can call a single step instead of a whole ExportInKTA. The class holds no state: each call
 * acts on the mesh passed in and returns what that step returns.
 */
#pragma once

#include "analysis/Mesh.h"

namespace femplt {

// The private steps of an analysis run, for the tests.
class MeshAccess {
public:
    static void ClearExportArrays(Tarsel_FemPlatte_KTA_Mesh& mesh, bool all) {
        mesh.ClearExportArrays(all);
    }
    static int FindLoadCase(const Tarsel_FemPlatte_KTA_Mesh& mesh, int loadCase) {
        return mesh.FindLoadCase(loadCase);
    }
    // database may be a null pointer; the collection tests pass one, and then only the slab is
    // collected.
    static void FindAllFemElements(Tarsel_FemPlatte_KTA_Mesh& mesh,
                                   CKTA_SmartPtr<CKTA_Database>& database, bool resultsRun,
                                   CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab) {
        mesh.FindAllFemElements(database, resultsRun, slab);
    }
    static void WriteASCIIFile(Tarsel_FemPlatte_KTA_Mesh& mesh) { mesh.WriteASCIIFile(); }
    static bool GetVemtoExePath(Tarsel_FemPlatte_KTA_Mesh& mesh, char* buffer) {
        return mesh.GetVemtoExePath(buffer);
    }
    static bool StartMeshGeneration(Tarsel_FemPlatte_KTA_Mesh& mesh, bool resultsRun) {
        return mesh.StartMeshGeneration(resultsRun);
    }
    static void ReadMeshFromMeshFile(Tarsel_FemPlatte_KTA_Mesh& mesh) {
        mesh.ReadMeshFromMeshFile();
    }
    static void ReadErrorsFromAerrFile(Tarsel_FemPlatte_KTA_Mesh& mesh) {
        mesh.ReadErrorsFromAerrFile();
    }
    static void ReadResultsFromAsfFile(Tarsel_FemPlatte_KTA_Mesh& mesh,
                                       CKTA_SmartPtr<CKTA_Database>& database) {
        mesh.ReadResultsFromAsfFile(database);
    }
};

} // namespace femplt
