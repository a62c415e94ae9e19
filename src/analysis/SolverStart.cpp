#include "analysis/AnalysisTexts.h"
#include "analysis/Mesh.h"
#include "platform/framework/MessageBox.h"
#include "platform/hostui/HostMessages.h"
#include "platform/hostui/MessageNumbers.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryKeys.h"

#include <cstring>

namespace {

// The registry read is given this many bytes, terminator included.
constexpr std::size_t kRegistryValueBytes = 260;

} // namespace

bool Tarsel_FemPlatte_KTA_Mesh::GetVemtoExePath(char* buffer) {
    const std::optional<std::string> directory =
        femplt::ReadRegistryValue(femplt::kSolverDirectoriesKey, femplt::kSolverExePathValue);
    // A value that does not fit is a failed read, as is one that names no
    // directory at all: the bare program name would be looked up relative to
    // wherever the host happens to run.
    if (!directory || directory->empty() || directory->size() >= kRegistryValueBytes ||
        directory->find('\0') != std::string::npos) {
        return false;
    }
    std::memcpy(buffer, directory->c_str(), directory->size() + 1);
    return true;
}

bool Tarsel_FemPlatte_KTA_Mesh::StartMeshGeneration(bool resultsRun) {
    if (!GetVemtoExePath(ExeDir)) {
        fehlerBox(femplt::kSolverNotStartableMessage, 0);
        return false;
    }
    // Every path is tried, so that one message covers all that are too long.
    bool ok = femplt::MakeInterchangePath(ExeDir, ExeDir, ExeName);
    ok = femplt::MakeInterchangePath(InputPath, WorkDir, InputName) && ok;
    ok = femplt::MakeInterchangePath(MeshPath, WorkDir, MeshName) && ok;
    ok = femplt::MakeInterchangePath(ResultsPath, WorkDir, ResultsName) && ok;

    std::optional<femplt::SolverCommand> command;
    if (ok) {
        femplt::SolverCommandParts parts{ExeDir,   SolverSwitches, InputPath,   MeshSwitch,
                                         MeshPath, std::nullopt,   std::nullopt};
        if (resultsRun) {
            parts.resultsSwitch = ResultsSwitch;
            parts.resultsPath = ResultsPath;
        }
        command = femplt::ComposeSolverCommand(parts, femplt::CommandLineLimit());
    }
    if (!command) {
        AfxMessageBox(femplt::kPathsTooLongText);
        return false;
    }
    LastCommand = *command;

    // The exit code says nothing the output files do not; they are read next.
    if (!femplt::RunProcess(command->arguments).started) {
        fehlerBox(femplt::kSolverNotStartableMessage, 0);
        return false;
    }
    femplt::DeleteFile(InputPath);
    return true;
}
