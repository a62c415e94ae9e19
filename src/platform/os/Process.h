#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace femplt {

struct ProcessResult {
    bool started = false;  // false: the program could not be started
    int exitCode = -1;     // its exit status; 128 + the signal number when a signal ended it
    int signal = 0;        // the signal that ended it, 0 when it exited by itself
    bool timedOut = false; // it ran past the time limit and was ended
    int interruptedBy = 0; // SIGINT or SIGTERM reached this program while it waited
    std::string error;     // why it could not be started
};

// Starts a program and waits for its end.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // `arguments[0]` is the program's path, taken as it stands (no search along
    // PATH, no shell); all of `arguments` is its argument vector.
    virtual ProcessResult Run(const std::vector<std::string>& arguments) = 0;
};

// The real one: fork and exec with the caller's environment and working
// directory; standard input, output and error are shared, no other descriptor
// is passed on. The program runs in a process group of its own and is killed
// when this process dies. It waits at most ProcessTimeLimit(); past it, and when
// SIGINT or SIGTERM arrives meanwhile, the program's whole group is ended.
class SpawnProcessRunner : public ProcessRunner {
public:
    ProcessResult Run(const std::vector<std::string>& arguments) override;
};

// How long a started program may run; one hour unless set.
inline constexpr std::chrono::seconds kDefaultProcessTimeLimit{3600};
std::chrono::milliseconds ProcessTimeLimit();
// Returns the limit before. Zero or less restores the default.
std::chrono::milliseconds SetProcessTimeLimit(std::chrono::milliseconds limit);

// Installs `runner` (not owned; it must outlive its installation) and returns
// the one installed before. nullptr restores the SpawnProcessRunner.
ProcessRunner* InstallProcessRunner(ProcessRunner* runner);
ProcessRunner& CurrentProcessRunner();

// CurrentProcessRunner().Run(arguments).
ProcessResult RunProcess(const std::vector<std::string>& arguments);

// A sentence on an abnormal end: killed by a signal, past the time limit,
// interrupted, or an exit status other than 0 and 1. Empty for a normal end.
std::string DescribeAbnormalEnd(const ProcessResult& result, const std::string& program);

} // namespace femplt
