#include "analysis/AnalysisTexts.h"
#include "analysis/ErrorFileFormat.h"
#include "analysis/Mesh.h"
#include "analysis/MeshFileFormat.h"
#include "analysis/SolverErrorMessages.h"
#include "platform/framework/MessageBox.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kLargestErrorPointCount = 10'000;

// Reads the solver's error file `name` and deletes it; nothing, after telling
// the user with cannotOpenText, when it cannot be opened.
std::optional<femplt::ErrorFileContent> ReadAndDeleteErrorFile(const char* directory,
                                                               const char* name, bool pointList,
                                                               const char* cannotOpenText) {
    char path[femplt::kPathFieldSize] = {};
    FILE* file = femplt::OpenInterchangeFile(path, directory, name);
    if (file == nullptr) {
        AfxMessageBox(cannotOpenText);
        return std::nullopt;
    }
    femplt::ErrorFileContent content = femplt::ReadErrorFile(file, pointList);
    std::fclose(file);
    femplt::DeleteFile(path);
    return content;
}

} // namespace

void Tarsel_FemPlatte_KTA_Mesh::ReadMeshFromMeshFile() {
    // Whatever this run yields replaces an earlier read: a failed meshing must
    // not leave the previous mesh behind to be placed again.
    ReleaseMesh();
    NodeCount = 0;
    ElementCount = 0;

    FILE* file = femplt::OpenInterchangeFile(MeshPath, WorkDir, MeshName);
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
    const auto content =
        ReadAndDeleteErrorFile(WorkDir, MeshErrorName, true, femplt::kCannotOpenMeshErrorFileText);
    if (!content) {
        return;
    }
    // Code 3 only announces the error points; they are shown in the drawing.
    femplt::ShowSolverErrors(content->codes, {femplt::kErrorCodeWithPoints});
    // Enough to see where the outline goes wrong; a file of millions would swamp the drawing.
    const std::size_t kept = std::min(content->points.size(), kLargestErrorPointCount);
    for (std::size_t i = 0; i < kept; ++i) {
        const CStdPoint3D& point = content->points[i];
        ErrorPoints.Add(CStdPoint3D(point.x, point.y, MidPlaneLevel));
    }
    if (kept < content->points.size()) {
        AfxMessageBox("The solver marked " + std::to_string(content->points.size()) +
                      " error points; the first " + std::to_string(kept) + " are shown, " +
                      std::to_string(content->points.size() - kept) + " more are not.");
    }
}

void Tarsel_FemPlatte_KTA_Mesh::ReadErrorsFromAerrFile() {
    const auto content = ReadAndDeleteErrorFile(WorkDir, ResultsErrorName, false,
                                                femplt::kCannotOpenResultsErrorFileText);
    if (content) {
        femplt::ShowSolverErrors(content->codes);
    }
}
