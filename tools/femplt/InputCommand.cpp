#include "femplt/AnalysisRun.h"
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/HostMessageSinks.h"
#include "platform/hostui/HostSettings.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_Transaction.h"
#include "platform/os/MemoryRegistry.h"
#include "platform/os/Process.h"
#include "platform/os/RegistryKeys.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <strings.h>

namespace femplt {

namespace {

// Stands in for the solver: keeps the input file the run wrote and answers with an
// empty mesh, so the run ends quietly without placing anything. The input path stands
// right before the mesh switch, the mesh path right after it.
class InputCapture : public ProcessRunner {
public:
    explicit InputCapture(std::string destination) : m_destination(std::move(destination)) {}

    ProcessResult Run(const std::vector<std::string>& arguments) override {
        ProcessResult result;
        const auto meshSwitch = std::find_if(arguments.begin(), arguments.end(), [](const auto& a) {
            return strcasecmp(a.c_str(), "/MESH") == 0;
        });
        if (meshSwitch == arguments.begin() || meshSwitch == arguments.end() ||
            meshSwitch + 1 == arguments.end()) {
            result.error = "the solver command has no input and mesh paths";
            return result;
        }
        std::error_code error;
        std::filesystem::copy_file(*(meshSwitch - 1), m_destination,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            m_problem = "cannot write " + m_destination + ": " + error.message();
        } else {
            m_captured = true;
        }
        std::ofstream(*(meshSwitch + 1), std::ios::binary) << "0 0\r\n";
        result.started = true;
        result.exitCode = 0;
        return result;
    }

    bool Captured() const { return m_captured; }
    const std::string& Problem() const { return m_problem; }

private:
    std::string m_destination;
    bool m_captured = false;
    std::string m_problem;
};

// Installs a seam of the outside world for the scope.
template <class Seam> class Installed {
public:
    Installed(Seam* seam, Seam* (*install)(Seam*))
        : m_install(install), m_previous(install(seam)) {}
    ~Installed() { m_install(m_previous); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    Seam* (*m_install)(Seam*);
    Seam* m_previous;
};

} // namespace

void InputCommand(const std::string& drawing, const std::optional<std::string>& slab,
                  const MeshSettings& settings, const std::string& output) {
    AnalysisRun run(drawing, slab);
    run.Apply(settings);

    // No solver runs, so none needs to be installed: any directory will do.
    MemoryRegistry registry;
    registry.SetValue(kSolverDirectoriesKey, kSolverExePathValue, lfinigC(kWorkDirectoryIndex));
    InputCapture capture(std::filesystem::absolute(output).string());
    const Installed<Registry> registryInstalled(&registry, InstallRegistry);
    const Installed<ProcessRunner> runnerInstalled(&capture, InstallProcessRunner);
    PrintingMessageSink messages(PrintingMessageSink::Script::No);
    const ScopedMessageSink sinkInstalled(messages);

    // Whatever the run would store goes with this transaction: the drawing is only read.
    CKTA_Transaction untouched;
    try {
        untouched.StartTransaction(run.Database(), 0);
    } catch (const CKTA_AppException& e) {
        throw CommandFailure(drawing + ": " + e.GetMessage());
    }
    CKTA_UUID mesh;
    run.Run(false, mesh, "collecting " + run.SlabName());
    untouched.Abort();

    if (!capture.Problem().empty()) {
        throw CommandFailure(capture.Problem());
    }
    if (!capture.Captured()) {
        throw CommandFailure("no solver input was written for " + run.SlabName());
    }
    std::cout << "wrote the solver input of " << run.SlabName() << " to " << output << " ("
              << std::filesystem::file_size(output) << " bytes)\n";
}

} // namespace femplt
