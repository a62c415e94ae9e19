#pragma once

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Runs the built femplt as a user would: an argument vector, no shell, in a folder
// of the test's own, with no registry file of the user's in play.
namespace femplt::test {

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);

std::string ExamplePath(const std::string& name); // examples/<name>

// The example scenes by name (examples/<name>.json), as test parameters named after them.
#define FEMPLT_EXAMPLE_SCENES                                                                      \
    ::testing::Values("flat-slab-on-four-walls", "l-shaped-office-slab",                           \
                      "ground-slab-with-regions"),                                                 \
        [](const auto& info) {                                                                     \
            std::string name = info.param;                                                         \
            std::replace(name.begin(), name.end(), '-', '_');                                      \
            return name;                                                                           \
        }

// A folder in which femplt runs. The registry file points at nothing that exists, so
// the solver is found next to the program (the build's own KDPlt.exe) unless a test
// writes the file.
class FempltFolder {
public:
    FempltFolder();
    Outcome Run(std::vector<std::string> arguments) const;
    // The same on a terminal of its own (a pseudo-terminal): standard output and error
    // both arrive in `out`, as a user at the terminal sees them.
    Outcome RunOnTerminal(std::vector<std::string> arguments) const;
    // Starts the program and kills it (SIGKILL) after the delay, or lets it end first.
    void RunAndKill(std::vector<std::string> arguments, std::chrono::microseconds after) const;
    std::string File(const std::string& name) const { return m_folder.File(name); }
    const std::string& RegistryFile() const { return m_registry; }

    // init + add; fails the test when either does not succeed.
    void CreateDrawing(const std::string& drawing, const std::string& scene) const;
    nlohmann::json ListJson(const std::string& drawing) const;

private:
    std::string RegistrySetting() const; // for the program's environment
    TemporaryFolder m_folder;
    std::string m_registry;
};

} // namespace femplt::test
