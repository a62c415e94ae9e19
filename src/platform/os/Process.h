#pragma once

#include <string>
#include <vector>

namespace femplt {

struct ProcessResult {
    bool started = false; // false: the program could not be started
    int exitCode = -1;    // its exit status; 128 + the signal number when a signal ended it
    std::string error;    // why it could not be started
};

// Starts a program and waits for its end.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // `arguments[0]` is the program's path, taken as it stands (no search along
    // PATH, no shell); all of `arguments` is its argument vector.
    virtual ProcessResult Run(const std::vector<std::string>& arguments) = 0;
};

// The real one: posix_spawn with the caller's environment and working
// directory; standard input, output and error are shared, no other descriptor
// is passed on. Waits without a time-out.
class SpawnProcessRunner : public ProcessRunner {
public:
    ProcessResult Run(const std::vector<std::string>& arguments) override;
};

// Installs `runner` (not owned; it must outlive its installation) and returns
// the one installed before. nullptr restores the SpawnProcessRunner.
ProcessRunner* InstallProcessRunner(ProcessRunner* runner);
ProcessRunner& CurrentProcessRunner();

// CurrentProcessRunner().Run(arguments).
ProcessResult RunProcess(const std::vector<std::string>& arguments);

} // namespace femplt
