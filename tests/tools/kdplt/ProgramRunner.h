#pragma once

#include "KdpltTestSupport.h"
#include "support/ProgramRun.h"

#include <string>
#include <vector>

namespace femplt::kdplt::test {

using femplt::test::Outcome;

// Starts the built KDPlt.exe with these arguments as the library does (an argument vector,
// no shell) and waits for it.
Outcome RunProgram(std::vector<std::string> arguments);

// A work folder holding a fixture as input.asc, as the library leaves it before the start.
struct WorkFolder {
    explicit WorkFolder(const std::string& fixture);
    TemporaryFolder folder;
    std::string input = folder.File("input.asc");
    std::string mesh = folder.File("mesh.msh");
    std::string meshErrors = folder.File("mesh.mer");
};

} // namespace femplt::kdplt::test
