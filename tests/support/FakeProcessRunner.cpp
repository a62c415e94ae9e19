/*
 * Lets tests replace process launching: construction installs this runner and keeps the one it
 * replaced, destruction puts that one back, and each Run records its arguments, writes the
 * prepared files, runs the action and reports the set exit code.
 */
#include "support/FakeProcessRunner.h"

#include <fstream>

femplt::FakeProcessRunner::FakeProcessRunner() : m_previous(InstallProcessRunner(this)) {}

femplt::FakeProcessRunner::~FakeProcessRunner() {
    InstallProcessRunner(m_previous);
}

femplt::ProcessResult femplt::FakeProcessRunner::Run(const std::vector<std::string>& arguments) {
    m_calls.push_back(arguments);
    ProcessResult result;
    // The arguments are recorded even when the start is made to fail.
    if (m_failToStart) {
        result.error = "fake: not started";
        return result;
    }
    for (const auto& [path, content] : m_outputs)
        std::ofstream(path, std::ios::binary) << content;
    if (m_action)
        m_action(arguments);
    result.started = true;
    result.exitCode = m_exitCode;
    return result;
}
