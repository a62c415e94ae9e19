/*
 * Exercises the process runner. SpawnProcessRunner starts a program by its exact path, passes the
 * arguments unaltered, and reports the exit status, the signal that ended the program, a
 * time-limit kill and a signal received while waiting. FakeProcessRunner replaces the current
 * runner that RunProcess uses, records the calls and writes prepared output files. Tests that
 * change global state, the current runner or the time limit, restore it through scoped objects so
 * later tests see the defaults. ScopedTimeLimit and the /proc-based helpers let tests change the
 * limit and watch child processes end.
 */
#include "platform/os/Process.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Reads the whole file in binary mode so line ends come back exactly as they were written.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Uses a fresh SpawnProcessRunner directly, so the script really runs under /bin/sh -c whatever
// runner RunProcess currently holds.
femplt::ProcessResult runShell(const std::string& script) {
    return femplt::SpawnProcessRunner().Run({"/bin/sh", "-c", script});
}

TEST(SpawnProcessRunner, ReportsTheExitCode) {
    EXPECT_EQ(runShell("exit 0").exitCode, 0);
    const femplt::ProcessResult failed = runShell("exit 7");
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 7);
    // A program ended by a signal reports 128 plus the signal number as its exit code; SIGKILL is
    // 9, so the result is 137.
    EXPECT_EQ(runShell("kill -KILL $$").exitCode, 128 + 9);
}

TEST(SpawnProcessRunner, PassesEveryArgumentAsItStands) {
    femplt::ScopedWorkDirectory work;
    const std::string out = work.File("args");
    // The script writes each positional argument on its own line into the file named by $0, which
    // here is the out path. The arguments after it must arrive with their blanks, quotes,
    // semicolon, dollar sign and backslashes untouched, which shows no shell reinterprets them.
    const std::vector<std::string> arguments = {
        "/bin/sh",    "-c",        "printf '%s\\n' \"$@\" > \"$0\"",
        out,          "two words", "\"quoted\"",
        "; rm -rf /", "$HOME",     "C:\\W\\input.asc"};
    ASSERT_EQ(femplt::SpawnProcessRunner().Run(arguments).exitCode, 0);
    EXPECT_EQ(readFile(out), "two words\n\"quoted\"\n; rm -rf /\n$HOME\nC:\\W\\input.asc\n");
}

TEST(SpawnProcessRunner, AMissingProgramIsNotStarted) {
    // A failed start still yields a result: started is false and error names the path that could
    // not be run.
    const femplt::ProcessResult missing = femplt::SpawnProcessRunner().Run({"/no/such/KDPlt.exe"});
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.error.find("/no/such/KDPlt.exe"), std::string::npos) << missing.error;

    // A bare name is a path in the working directory, not a search along PATH.
    EXPECT_FALSE(femplt::SpawnProcessRunner().Run({"sh", "-c", "exit 0"}).started);
    // An empty argument list and an empty program name both count as not started rather than
    // throwing.
    EXPECT_FALSE(femplt::SpawnProcessRunner().Run({}).started);
    EXPECT_FALSE(femplt::SpawnProcessRunner().Run({""}).started);
}

TEST(SpawnProcessRunner, PassesOnNoOtherDescriptor) {
    // Descriptors 0 to 2 are already taken, so a new descriptor is at least 3; it is opened
    // without O_CLOEXEC, so only the runner can keep it from the child.
    const int descriptor = open("/dev/null", O_RDONLY); // inheritable on purpose
    ASSERT_GE(descriptor, 3);
    const std::string fd = std::to_string(descriptor);
    // The child must not see the extra descriptor, while its standard output, descriptor 1, stays
    // visible.
    EXPECT_NE(runShell("test -e /proc/self/fd/" + fd).exitCode, 0);
    EXPECT_EQ(runShell("test -e /proc/self/fd/1").exitCode, 0);
    close(descriptor);
}

TEST(FakeProcessRunner, RecordsCallsAndWritesPreparedOutput) {
    femplt::ScopedWorkDirectory work;
    femplt::FakeProcessRunner fake;
    // The fake writes the prepared file when it runs, as the real program would; after removal,
    // the failed start below must not write it again.
    fake.PrepareOutput(work.File("mesh.msh"), "2 1\n");
    std::vector<std::string> seen;
    fake.OnRun([&](const std::vector<std::string>& arguments) { seen = arguments; });
    fake.SetExitCode(3);

    // RunProcess goes through the current runner, which the fake replaced when it was constructed,
    // so no program is started here.
    const femplt::ProcessResult result = femplt::RunProcess({"/x/KDPlt.exe", "/A"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(readFile(work.File("mesh.msh")), "2 1\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"/x/KDPlt.exe", "/A"}));

    std::filesystem::remove(work.File("mesh.msh"));
    fake.FailToStart();
    EXPECT_FALSE(femplt::RunProcess({"/x/KDPlt.exe"}).started);
    EXPECT_FALSE(std::filesystem::exists(work.File("mesh.msh")));
    // The failed start is recorded too, giving two calls.
    EXPECT_EQ(fake.Calls().size(), 2u);
}

TEST(FakeProcessRunner, RestoresTheRealRunner) {
    // The runner is compared by address: destroying the fake must put back the very same runner
    // object, and real processes then run again.
    femplt::ProcessRunner* before = &femplt::CurrentProcessRunner();
    { femplt::FakeProcessRunner fake; }
    EXPECT_EQ(&femplt::CurrentProcessRunner(), before);
    EXPECT_EQ(femplt::RunProcess({"/bin/sh", "-c", "exit 4"}).exitCode, 4);
}

} // namespace

namespace {

using namespace std::chrono_literals;

// Restores the time limit of the runner after each test.
class ScopedTimeLimit {
public:
    // SetProcessTimeLimit returns the old limit, which the destructor restores; copying is deleted
    // so the old value is restored exactly once.
    explicit ScopedTimeLimit(std::chrono::milliseconds limit)
        : m_previous(femplt::SetProcessTimeLimit(limit)) {}
    ~ScopedTimeLimit() { femplt::SetProcessTimeLimit(m_previous); }
    ScopedTimeLimit(const ScopedTimeLimit&) = delete;
    ScopedTimeLimit& operator=(const ScopedTimeLimit&) = delete;

private:
    std::chrono::milliseconds m_previous;
};

// A process is gone once it is neither running nor a zombie waiting for its parent.
bool GoneWithin(pid_t pid, std::chrono::milliseconds wait) {
    // The third whitespace-separated token of /proc/<pid>/stat is the state letter. A missing file
    // fails the stream, meaning the process was reaped, and state Z means only its parent still
    // has to collect it. The check is polled every 10 ms until the deadline.
    const auto end = std::chrono::steady_clock::now() + wait;
    do {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string field;
        for (int i = 0; i < 3 && stat >> field; ++i) {
        }
        if (!stat || field == "Z")
            return true;
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// Polls up to 200 times at 10 ms, about two seconds, for a positive pid in the file; returns 0 if
// none appears, which the callers' ASSERT_GT catches.
pid_t ReadPid(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(path);
        pid_t pid = 0;
        if (in >> pid && pid > 0)
            return pid;
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

TEST(SpawnProcessRunner, ReportsTheSignalThatEndedTheProgram) {
    const femplt::ProcessResult crashed = runShell("kill -SEGV $$");
    EXPECT_EQ(crashed.signal, SIGSEGV);
    // SIGSEGV is 11, so exitCode is 139, while the signal field keeps 11 on its own.
    EXPECT_EQ(crashed.exitCode, 128 + SIGSEGV);
    EXPECT_FALSE(crashed.timedOut);
    const std::string said = femplt::DescribeAbnormalEnd(crashed, "KDPlt.exe");
    EXPECT_NE(said.find("KDPlt.exe was ended by signal 11"), std::string::npos) << said;

    // Exit statuses 0 and 1 give an empty description; status 2 gives a sentence naming the
    // program and the status.
    EXPECT_EQ(femplt::DescribeAbnormalEnd(runShell("exit 0"), "KDPlt.exe"), "");
    EXPECT_EQ(femplt::DescribeAbnormalEnd(runShell("exit 1"), "KDPlt.exe"), "");
    EXPECT_EQ(femplt::DescribeAbnormalEnd(runShell("exit 2"), "KDPlt.exe"),
              "KDPlt.exe ended with exit status 2.");
}

// The program and everything it started in its group end at the time limit.
TEST(SpawnProcessRunner, EndsTheProgramsGroupAtTheTimeLimit) {
    EXPECT_EQ(femplt::ProcessTimeLimit(), femplt::kDefaultProcessTimeLimit);
    femplt::ScopedWorkDirectory work;
    const std::string pidFile = work.File("pid");
    // A 300 ms limit, which DescribeAbnormalEnd prints in seconds as 0.3.
    const ScopedTimeLimit limit(300ms);
    const auto start = std::chrono::steady_clock::now();
    // The shell starts a background sleep, records its pid and waits. Ending only the shell would
    // leave the sleeper running, so GoneWithin below shows the whole group was ended.
    const femplt::ProcessResult result = runShell("sleep 60 & echo $! > '" + pidFile + "'; wait");
    // Ten seconds is far below the 60 s sleep, so Run returned because of the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(femplt::DescribeAbnormalEnd(result, "KDPlt.exe"),
              "KDPlt.exe did not finish within the time limit of 0.3 s and was ended.");
    const pid_t sleeper = ReadPid(pidFile);
    ASSERT_GT(sleeper, 0);
    EXPECT_TRUE(GoneWithin(sleeper, 3s));
}

// SIGTERM while waiting ends the program, not this process: the caller cleans up first.
TEST(SpawnProcessRunner, ASignalWhileWaitingEndsTheProgramFirst) {
    // After 300 ms the thread sends SIGTERM to this test process itself, while Run is still
    // waiting on sleep 60.
    std::thread sender([] {
        std::this_thread::sleep_for(300ms);
        kill(getpid(), SIGTERM);
    });
    const auto start = std::chrono::steady_clock::now();
    const femplt::ProcessResult result = runShell("sleep 60");
    sender.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    // The test process survives the signal and sees it recorded in interruptedBy, so the runner
    // handled SIGTERM during the wait.
    EXPECT_EQ(result.interruptedBy, SIGTERM);
    EXPECT_NE(femplt::DescribeAbnormalEnd(result, "KDPlt.exe").find("signal 15"),
              std::string::npos);
}

// A caller killed outright cannot end the program; the kernel does it for the program.
TEST(SpawnProcessRunner, TheProgramDiesWithItsCaller) {
    femplt::ScopedWorkDirectory work;
    const std::string pidFile = work.File("pid");
    // The runner runs in a forked child so that this child can be killed with SIGKILL, which no
    // handler can catch.
    const pid_t caller = fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
        femplt::SpawnProcessRunner().Run(
            {"/bin/sh", "-c", "echo $$ > \"$0\"; exec sleep 60", pidFile});
        _exit(0);
    }
    const pid_t program = ReadPid(pidFile);
    kill(caller, SIGKILL);
    int status = 0;
    // Reaps the killed caller; the program it left behind must then disappear within three
    // seconds.
    waitpid(caller, &status, 0);
    ASSERT_GT(program, 0);
    EXPECT_TRUE(GoneWithin(program, 3s));
}

} // namespace
