#include "platform/os/Process.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

femplt::ProcessRunner* installedRunner = nullptr;

femplt::ProcessRunner& spawnRunner() {
    static femplt::SpawnProcessRunner runner;
    return runner;
}

class SpawnFileActions {
public:
    SpawnFileActions() {
        posix_spawn_file_actions_init(&m_actions);
        // Like a process started without handle inheritance: only 0, 1 and 2 pass.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
    }
    ~SpawnFileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

} // namespace

femplt::ProcessResult femplt::SpawnProcessRunner::Run(const std::vector<std::string>& arguments) {
    ProcessResult result;
    if (arguments.empty() || arguments[0].empty()) {
        result.error = "no program to start";
        return result;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    SpawnFileActions actions;
    pid_t child = 0;
    const int failure =
        posix_spawn(&child, arguments[0].c_str(), actions.get(), nullptr, argv.data(), environ);
    if (failure != 0) {
        result.error = arguments[0] + ": " + std::strerror(failure);
        return result;
    }
    result.started = true;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            result.error = std::string("waiting for ") + arguments[0] + ": " + std::strerror(errno);
            return result;
        }
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitCode = 128 + WTERMSIG(status);
    return result;
}

femplt::ProcessRunner* femplt::InstallProcessRunner(ProcessRunner* runner) {
    ProcessRunner* previous = &CurrentProcessRunner();
    installedRunner = runner;
    return previous;
}

femplt::ProcessRunner& femplt::CurrentProcessRunner() {
    return installedRunner ? *installedRunner : spawnRunner();
}

femplt::ProcessResult femplt::RunProcess(const std::vector<std::string>& arguments) {
    return CurrentProcessRunner().Run(arguments);
}
