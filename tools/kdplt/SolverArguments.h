#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

// The program's argument vector, as the library starts it:
//   [/S] [/A] <input file> /MESH <mesh file> [/RESULTS <results file>]
// Switches are matched without regard to case.
namespace femplt::kdplt {

struct SolverArguments {
    bool silent = false;    // /S: nothing on standard output
    bool automatic = false; // /A: run without asking; this program never asks
    std::string inputPath;
    std::string meshPath;
    std::optional<std::string> resultsPath; // a results run
};

inline constexpr const char* kUsage =
    "usage: KDPlt.exe [/S] [/A] <input file> /MESH <mesh file> [/RESULTS <results file>]";

// The arguments after the program name; a message when they do not fit the grammar.
std::variant<SolverArguments, std::string>
ParseSolverArguments(std::span<const std::string> arguments);

} // namespace femplt::kdplt
