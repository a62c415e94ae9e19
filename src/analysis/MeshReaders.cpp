#include "analysis/AnalysisTexts.h"
#include "analysis/ErrorFileFormat.h"
#include "analysis/Mesh.h"
#include "analysis/MeshFileFormat.h"
#include "analysis/SolverErrorMessages.h"
#include "platform/framework/MessageBox.h"
#include "platform/os/Files.h"

#include <cstdio>

void Tarsel_FemPlatte_KTA_Mesh::ReadMeshFromMeshFile() {
    // Whatever this run yields replaces an earlier read: a failed meshing must
    // not leave the previous mesh behind to be placed again.
    ReleaseMesh();
    NodeCount = 0;
    ElementCount = 0;

    FILE* file = nullptr;
    if (femplt::MakeInterchangePath(MeshPath, WorkDir, MeshName)) {
        file = std::fopen(MeshPath, "r");
    }
    if (file == nullptr) {
        ReadErrorsFromMerrFile();
        return;
    }
    femplt::MeshFileContent content;
    const std::string problem = femplt::ReadMeshFile(file, content);
    std::fclose(file);
    femplt::DeleteFile(MeshPath);

    if (!problem.empty()) {
        AfxMessageBox(femplt::kInvalidMeshFileText + problem);
        return;
    }
    NodeCount = content.nodeCount;
    ElementCount = content.elementCount;
    MeshNodes = std::move(content.nodes);
    MeshElements = std::move(content.elements);
}

void Tarsel_FemPlatte_KTA_Mesh::ReadErrorsFromMerrFile() {
    char path[femplt::kPathFieldSize] = {};
    FILE* file = nullptr;
    if (femplt::MakeInterchangePath(path, WorkDir, MeshErrorName)) {
        file = std::fopen(path, "r");
    }
    if (file == nullptr) {
        AfxMessageBox(femplt::kCannotOpenMeshErrorFileText);
        return;
    }
    const femplt::ErrorFileContent content = femplt::ReadErrorFile(file, true);
    std::fclose(file);
    femplt::DeleteFile(path);

    // Code 3 only announces the error points; they are shown in the drawing.
    femplt::ShowSolverErrors(content.codes, {femplt::kErrorCodeWithPoints});
    for (const CStdPoint3D& point : content.points) {
        ErrorPoints.Add(CStdPoint3D(point.x, point.y, MidPlaneLevel));
    }
}

void Tarsel_FemPlatte_KTA_Mesh::ReadErrorsFromAerrFile() {
    char path[femplt::kPathFieldSize] = {};
    FILE* file = nullptr;
    if (femplt::MakeInterchangePath(path, WorkDir, ResultsErrorName)) {
        file = std::fopen(path, "r");
    }
    if (file == nullptr) {
        AfxMessageBox(femplt::kCannotOpenResultsErrorFileText);
        return;
    }
    const femplt::ErrorFileContent content = femplt::ReadErrorFile(file, false);
    std::fclose(file);
    femplt::DeleteFile(path);
    femplt::ShowSolverErrors(content.codes);
}
