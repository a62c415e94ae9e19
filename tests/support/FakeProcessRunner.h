#pragma once

#include "platform/os/Process.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace femplt {

// A process runner for tests: installs itself for its lifetime, records every
// argument vector, and instead of starting a program writes the prepared
// output files (and runs an optional action), then reports the set exit code.
class FakeProcessRunner : public ProcessRunner {
public:
    FakeProcessRunner();
    ~FakeProcessRunner() override;
    FakeProcessRunner(const FakeProcessRunner&) = delete;
    FakeProcessRunner& operator=(const FakeProcessRunner&) = delete;

    ProcessResult Run(const std::vector<std::string>& arguments) override;

    // Written on every run, in the order given.
    void PrepareOutput(const std::string& path, const std::string& content) {
        m_outputs.emplace_back(path, content);
    }
    // Runs after the files are written, with the argument vector.
    void OnRun(std::function<void(const std::vector<std::string>&)> action) {
        m_action = std::move(action);
    }
    void SetExitCode(int exitCode) { m_exitCode = exitCode; }
    // Makes every run fail to start (nothing written, nothing run).
    void FailToStart(bool fail = true) { m_failToStart = fail; }

    const std::vector<std::vector<std::string>>& Calls() const { return m_calls; }

private:
    ProcessRunner* m_previous;
    std::vector<std::pair<std::string, std::string>> m_outputs;
    std::function<void(const std::vector<std::string>&)> m_action;
    std::vector<std::vector<std::string>> m_calls;
    int m_exitCode = 0;
    bool m_failToStart = false;
};

} // namespace femplt
