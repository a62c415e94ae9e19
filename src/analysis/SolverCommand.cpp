/*
 * Builds the solver's display line and its argument vector side by side from the same parts. It
 * also picks the line-length limit from the running system's version. Only the line is measured
 * against the limit. The vector gets the paths unquoted and the switch texts split into words.
 */
#include "analysis/SolverCommand.h"

#include "platform/os/SystemVersion.h"

#include <sstream>

namespace femplt {

namespace {

std::string Quoted(const std::string& path) {
    return '"' + path + '"';
}

void AddWords(std::vector<std::string>& arguments, const std::string& text) {
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
}

} // namespace

// Only version 5.0 on the NT platform gets the short limit. Any other version, or a failed query,
// gets the normal one.
std::size_t CommandLineLimit() {
    const std::optional<SystemVersion> version = GetSystemVersion();
    if (version && version->major == 5 && version->minor == 0 &&
        version->platformId == kPlatformWindowsNT) {
        return kOldSystemCommandLineLimit;
    }
    return kCommandLineLimit;
}

std::optional<SolverCommand> ComposeSolverCommand(const SolverCommandParts& parts,
                                                  std::size_t limit) {
    SolverCommand command;
    // Parts are joined with no blanks of their own except after the program. A switch text must
    // therefore carry any blank that separates it from the following quoted path.
    command.line = parts.program + ' ' + parts.solverSwitches + Quoted(parts.inputPath) +
                   parts.meshSwitch + Quoted(parts.meshPath);
    // With a limit of 260, a line of 259 characters passes and one of 260 does not.
    if (command.line.size() >= limit) {
        return std::nullopt;
    }
    command.arguments.push_back(parts.program);
    AddWords(command.arguments, parts.solverSwitches);
    command.arguments.push_back(parts.inputPath);
    AddWords(command.arguments, parts.meshSwitch);
    command.arguments.push_back(parts.meshPath);

    // A results switch without a path, or a path without a switch, is ignored and gives a plain
    // mesh run.
    if (parts.resultsSwitch && parts.resultsPath) {
        const std::string tail = *parts.resultsSwitch + Quoted(*parts.resultsPath);
        if (command.line.size() + tail.size() >= limit) {
            return std::nullopt;
        }
        command.line += tail;
        AddWords(command.arguments, *parts.resultsSwitch);
        command.arguments.push_back(*parts.resultsPath);
    }
    return command;
}

} // namespace femplt
