#include "analysis/Mesh.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/os/Files.h"

#include <cstdio>

void Tarsel_FemPlatte_KTA_Mesh::ReadResultsFromAsfFile(CKTA_SmartPtr<CKTA_Database>& database) {
    FILE* file = femplt::OpenInterchangeFile(ResultsPath, WorkDir, ResultsName);
    if (file == nullptr) {
        ReadErrorsFromAerrFile();
        return;
    }
    std::fclose(file); // opened only to learn that the solver wrote it
    CKTA_Service_BasisMacroPlacement::FemImportAsfFile(database, ResultsPath);
    // The solver writes the mesh file in a results run as well.
    femplt::DeleteFile(MeshPath);
    femplt::DeleteFile(ResultsPath);
}
