#pragma once

// The interactive commands' tests run femplt through the same runner as the
// other femplt tests; these names keep those tests short.

#include "FempltProgram.h"

#include <string>
#include <utility>
#include <vector>

namespace femplt::interactive_test {

using RunOutcome = femplt::test::Outcome;
using ScratchFolder = femplt::test::TemporaryFolder;

// Starts femplt with the arguments (an argument vector, no shell) and waits.
inline RunOutcome RunFemplt(std::vector<std::string> arguments) {
    const femplt::test::FempltFolder folder;
    return folder.Run(std::move(arguments));
}

inline std::string ReadWholeFile(const std::string& path) {
    return femplt::test::ReadFile(path);
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
    femplt::test::WriteFile(path, text);
}

} // namespace femplt::interactive_test
