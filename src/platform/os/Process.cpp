/*
 * Runs an external program through a replaceable runner and waits for it under a time limit and
 * the user's interrupts. The default runner forks, puts the child in its own process group and
 * execs it, learning through a close-on-exec pipe whether exec failed; it then polls for the
 * child's end and, on timeout or a noted SIGINT or SIGTERM, ends the whole group. The runner and
 * the time limit are process-wide settings shared by every call.
 */
#include "platform/os/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// When set, RunProcess uses this runner instead of spawning; it is not owned here.
femplt::ProcessRunner* installedRunner = nullptr;
std::chrono::milliseconds timeLimit = femplt::kDefaultProcessTimeLimit;

femplt::ProcessRunner& spawnRunner() {
    static femplt::SpawnProcessRunner runner;
    return runner;
}

// Written by the signal handler and SignalWatch, read by the wait loop; sig_atomic_t keeps the
// handler's write whole.
volatile std::sig_atomic_t pendingSignal = 0;

extern "C" void noteSignal(int number) {
    pendingSignal = number;
}

// While a program runs, SIGINT and SIGTERM are only noted, so that the wait can end the
// program's group before this process goes: a solver must not outlive the run that started it.
class SignalWatch {
public:
    // Clears a signal left from an earlier run and keeps the previous actions for restoring.
    // Without SA_RESTART a noted signal interrupts blocking calls, which execError and reap repeat
    // on EINTR.
    SignalWatch() {
        pendingSignal = 0;
        struct sigaction action = {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_int);
        sigaction(SIGTERM, &action, &m_term);
    }
    ~SignalWatch() {
        sigaction(SIGINT, &m_int, nullptr);
        sigaction(SIGTERM, &m_term, nullptr);
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

private:
    struct sigaction m_int = {};
    struct sigaction m_term = {};
};

// Only async-signal-safe calls between fork and exec: the caller may have threads.
[[noreturn]] void execChild(char* const* argv, int errorPipe, pid_t parent) {
    // The child leads its own group, so a kill of the negative pid reaches it and everything it
    // starts.
    setpgid(0, 0);
    // The kernel sends SIGKILL to the child if its parent dies first, so the solver cannot outlive
    // a crashed parent.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) // the parent died before the line above
        _exit(127);
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGPIPE})
        sigaction(number, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Like a process started without handle inheritance: only 0, 1 and 2 pass.
    if (errorPipe > 3)
        close_range(3, static_cast<unsigned>(errorPipe) - 1, 0);
    // Every descriptor above 2 is closed except the error pipe's write end, which O_CLOEXEC closes
    // at exec.
    close_range(static_cast<unsigned>(errorPipe) + 1, ~0U, 0);
    execv(argv[0], argv);
    const int error = errno;
    // Reached only when execv failed; the errno travels to the parent through the pipe.
    [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
    _exit(127);
}

// The child's exec error, or 0 once exec succeeded (the pipe closed on exec).
int execError(int readEnd) {
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(readEnd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

// True once the child is reaped or can no longer be waited for; false only when a non-blocking
// wait finds it still running.
bool reap(pid_t child, int& status, bool block) {
    for (;;) {
        const pid_t done = waitpid(child, &status, block ? 0 : WNOHANG);
        if (done == child)
            return true;
        if (done == 0)
            return false;
        if (errno != EINTR)
            return true; // gone without a status to read
    }
}

// SIGTERM to the whole group, then SIGKILL to whatever is left after a grace period.
void endGroup(pid_t group, int& status) {
    kill(-group, SIGTERM);
    // A group that exits within 2 s of SIGTERM is reaped in the loop; otherwise SIGKILL follows
    // and a blocking wait collects it.
    const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool reaped = false;
    while (!(reaped = reap(group, status, false)) && std::chrono::steady_clock::now() < grace)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Sent even after the leader was reaped, so members it left behind end too.
    kill(-group, SIGKILL);
    if (!reaped)
        reap(group, status, true);
}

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

    int errorPipe[2];
    // O_CLOEXEC closes the write end at a successful exec, which is how the parent learns exec
    // worked.
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        result.error = arguments[0] + ": " + std::strerror(errno);
        return result;
    }
    // Installed before fork so a signal at any point of the run is noted rather than ending this
    // process.
    const SignalWatch watch;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0)
        execChild(argv.data(), errorPipe[1], parent);
    // The parent's copy of the write end must close, or the read below would wait forever after a
    // successful exec.
    close(errorPipe[1]);
    if (child < 0) {
        result.error = arguments[0] + ": " + std::strerror(errno);
        close(errorPipe[0]);
        return result;
    }
    setpgid(child, child); // also here, so that the group exists before any kill below
    const int failure = execError(errorPipe[0]);
    close(errorPipe[0]);
    int status = 0;
    if (failure != 0) {
        reap(child, status, true);
        result.error = arguments[0] + ": " + std::strerror(failure);
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    // Polls with waits of 1, 2, 4 ms and so on up to 50 ms, so short programs return quickly
    // without busy waiting on long ones.
    auto pause = std::chrono::milliseconds(1);
    while (!reap(child, status, false)) {
        if (pendingSignal != 0) {
            result.interruptedBy = pendingSignal;
            endGroup(child, status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            endGroup(child, status);
            break;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(2 * pause, std::chrono::milliseconds(50));
    }
    // Whatever the program left running in its group ends with it.
    kill(-child, SIGKILL);
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        // Shell-style code: a child killed by SIGKILL (9) reports 137.
        result.exitCode = 128 + result.signal;
    }
    // A signal noted after the loop ended still marks the run as interrupted.
    if (result.interruptedBy == 0 && pendingSignal != 0)
        result.interruptedBy = pendingSignal;
    return result;
}

std::chrono::milliseconds femplt::ProcessTimeLimit() {
    return timeLimit;
}

std::chrono::milliseconds femplt::SetProcessTimeLimit(std::chrono::milliseconds limit) {
    const std::chrono::milliseconds previous = timeLimit;
    // Zero or a negative limit restores the default; the old limit is returned so a caller can put
    // it back.
    timeLimit = limit.count() > 0 ? limit : kDefaultProcessTimeLimit;
    return previous;
}

femplt::ProcessRunner* femplt::InstallProcessRunner(ProcessRunner* runner) {
    // Returns the runner in effect, the spawning one when none was installed, so passing it back
    // restores the earlier behaviour.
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

std::string femplt::DescribeAbnormalEnd(const ProcessResult& result, const std::string& program) {
    // A program that never started has its reason in result.error instead.
    if (!result.started)
        return {};
    if (result.interruptedBy != 0)
        return program + " was ended because this program received signal " +
               std::to_string(result.interruptedBy) + " (" + strsignal(result.interruptedBy) + ").";
    if (result.timedOut) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g",
                      std::chrono::duration<double>(ProcessTimeLimit()).count());
        return program + " did not finish within the time limit of " + seconds +
               " s and was ended.";
    }
    if (result.signal != 0)
        return program + " was ended by signal " + std::to_string(result.signal) + " (" +
               strsignal(result.signal) + ") without finishing its output.";
    // Exit codes 0 and 1 both count as a normal end.
    if (result.exitCode != 0 && result.exitCode != 1)
        return program + " ended with exit status " + std::to_string(result.exitCode) + ".";
    return {};
}
