/*
 * Gives the program one process-wide registry, held in a pointer that can be replaced and that
 * falls back to DefaultRegistry. InstallRegistry and CurrentRegistry share installedRegistry, and
 * ReadRegistryValue always goes through CurrentRegistry. DefaultRegistry decides on each query
 * where the value comes from, so a registry file created while the program runs is used from the
 * next query on.
 */
#include "platform/os/Registry.h"

#include "platform/os/FileRegistry.h"
#include "platform/os/RegistryKeys.h"

namespace {

// The registry file; without one, the solver found next to the running program,
// so that a fresh build runs its own stand-in solver with no set-up.
class DefaultRegistry : public femplt::Registry {
public:
    std::optional<std::string> QueryValue(const std::string& keyPath,
                                          const std::string& valueName) const override {
        const std::filesystem::path file = femplt::DefaultRegistryFile();
        std::error_code code;
        // The error_code overload turns a failed existence check into "no file" instead of an
        // exception.
        if (!file.empty() && std::filesystem::exists(file, code))
            return femplt::FileRegistry(file).QueryValue(keyPath, valueName);
        femplt::MemoryRegistry builtIn;
        // If no directory is found, nothing is set, so the query runs against an empty
        // MemoryRegistry.
        if (const std::string directory = femplt::SolverDirectoryNextToProgram();
            !directory.empty())
            builtIn.SetValue(femplt::kSolverDirectoriesKey, femplt::kSolverExePathValue, directory);
        return builtIn.QueryValue(keyPath, valueName);
    }
};

femplt::Registry& defaultRegistry() {
    // A function-local static is built on first use and lives until the program exits.
    static DefaultRegistry registry;
    return registry;
}

femplt::Registry* installedRegistry = nullptr;

} // namespace

femplt::Registry* femplt::InstallRegistry(Registry* registry) {
    // The previous registry is read through CurrentRegistry, so the default's address comes back
    // instead of nullptr.
    Registry* previous = &CurrentRegistry();
    installedRegistry = registry;
    return previous;
}

femplt::Registry& femplt::CurrentRegistry() {
    return installedRegistry ? *installedRegistry : defaultRegistry();
}

std::optional<std::string> femplt::ReadRegistryValue(const std::string& keyPath,
                                                     const std::string& valueName) {
    return CurrentRegistry().QueryValue(keyPath, valueName);
}
