#include "ProgramRunner.h"

#include <utility>

namespace femplt::kdplt::test {

Outcome RunProgram(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), KDPLT_EXE_PATH);
    return femplt::test::RunCapturing(std::move(arguments));
}

WorkFolder::WorkFolder(const std::string& fixture) {
    if (!fixture.empty())
        WriteFile(input, ReadFile(FixturePath(fixture)));
}

} // namespace femplt::kdplt::test
