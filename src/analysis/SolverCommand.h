#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace femplt {

// The longest solver command line, counted without its terminator: a line is
// started only when it is shorter. The old NT 5.0 system takes far less.
inline constexpr std::size_t kCommandLineLimit = 1090;
inline constexpr std::size_t kOldSystemCommandLineLimit = 260;

// The limit of the system we run on (from the version query).
std::size_t CommandLineLimit();

// What a solver run is made of. The switch texts are blank-separated words;
// the results switch and path are set only for a results run.
struct SolverCommandParts {
    std::string program;
    std::string solverSwitches;
    std::string inputPath;
    std::string meshSwitch;
    std::string meshPath;
    std::optional<std::string> resultsSwitch;
    std::optional<std::string> resultsPath;
};

// The command as the user reads it, and the argument vector that is started:
// the program path, each switch word and each file path one argument, so no
// path or name can change what runs or where an argument ends.
struct SolverCommand {
    std::string line;
    std::vector<std::string> arguments;
    bool operator==(const SolverCommand&) const = default;
};

// The line is the program, a blank, the solver switches, the quoted input path,
// the mesh switch, the quoted mesh path, and in a results run the results switch
// and the quoted results path. Nothing when the line would reach `limit`.
std::optional<SolverCommand> ComposeSolverCommand(const SolverCommandParts& parts,
                                                  std::size_t limit);

} // namespace femplt
