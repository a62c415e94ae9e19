#include "analysis/AnalysisTexts.h"
#include "analysis/Mesh.h"
#include "platform/framework/MessageBox.h"
#include "platform/hostui/HostMessages.h"
#include "platform/hostui/MessageNumbers.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryKeys.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The registry read is given this many bytes, terminator included.
constexpr std::size_t kRegistryValueBytes = 260;

std::string ProgramName(const char* path) {
    const char* name = path;
    for (const char* at = path; *at != '\0'; ++at)
        if (*at == '/' || *at == '\\')
            name = at + 1;
    return *name != '\0' ? name : "The solver";
}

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

    const femplt::ProcessResult ended = femplt::RunProcess(command->arguments);
    if (!ended.started) {
        fehlerBox(femplt::kSolverNotStartableMessage, 0);
        return false;
    }
    femplt::DeleteFile(InputPath);
    // Exit codes 0 and 1 leave the output file or the error file, read next; any other end
    // leaves neither, and "cannot open the error file" would hide why.
    const std::string abnormal = femplt::DescribeAbnormalEnd(ended, ProgramName(ExeDir));
    if (abnormal.empty())
        return true;
    AfxMessageBox(abnormal);
    if (ended.interruptedBy != 0) {
        // The solver is gone; exit() removes the work directory on the way out.
        std::exit(128 + ended.interruptedBy);
    }
    return false;
}
