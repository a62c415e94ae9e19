/*
 * Runs the built femplt for tests in three ways, each with FEMPLT_EXE_PATH put in front as argv[0]
 * and the registry setting added to the environment. Run captures the output through the shared
 * runner, in the test's folder. RunOnTerminal runs the program on a pseudo-terminal, so standard
 * output and error come back mixed as a terminal shows them. RunAndKill starts it with all streams
 * on /dev/null and kills it after a delay. CreateDrawing and ListJson build on Run for the usual
 * init, add and list --json steps, and the file helpers read and write whole files as bytes.
 */
#include "FempltProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace femplt::test {

namespace fs = std::filesystem;

// The whole file is read as bytes. A file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    // The temporary stream is closed at the end of the statement, so the file is complete when
    // this returns. An existing file is truncated.
    std::ofstream(path, std::ios::binary) << content;
}

bool FileExists(const std::string& path) {
    return fs::exists(path);
}

std::string ExamplePath(const std::string& name) {
    return std::string(FEMPLT_EXAMPLES_DIR) + "/" + name;
}

// m_registry names a file inside the folder. m_folder is declared first, so the folder exists
// before File is called on it.
FempltFolder::FempltFolder() : m_registry(m_folder.File("registry")) {}

std::string FempltFolder::RegistrySetting() const {
    return "FEMPLT_REGISTRY=" + m_registry;
}

Outcome FempltFolder::Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), FEMPLT_EXE_PATH);
    // The folder path and the registry setting are handed to RunCapturing, so this run sees the
    // same environment as the other two runners.
    return RunCapturing(std::move(arguments), {m_folder.Path(), {RegistrySetting()}});
}

void FempltFolder::RunAndKill(std::vector<std::string> arguments,
                              std::chrono::microseconds after) const {
    arguments.insert(arguments.begin(), FEMPLT_EXE_PATH);
    std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> environment = EnvironmentWith({RegistrySetting()});
    std::vector<char*> envp = ArgumentVector(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // All three standard streams go to /dev/null. The killed program then cannot block on a pipe
    // or write into the test's own output.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The child starts in the test folder, as with Run.
    posix_spawn_file_actions_addchdir_np(&actions, m_folder.Path().c_str());
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return;
    }
    // If the program has already ended, kill reaches a child that has not been reaped yet and does
    // nothing. waitpid reaps the child in either case.
    std::this_thread::sleep_for(after);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

Outcome FempltFolder::RunOnTerminal(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), FEMPLT_EXE_PATH);
    std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> environment = EnvironmentWith({RegistrySetting()});
    std::vector<char*> envp = ArgumentVector(environment);
    Outcome outcome;
    int terminal = -1;
    // In the child, the pseudo-terminal becomes standard input, output and error. The parent gets
    // the other side in terminal.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) {
        ADD_FAILURE() << "cannot open a pseudo-terminal";
        return outcome;
    }
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (chdir(m_folder.Path().c_str()) != 0) {
            // 127 reports a start that failed, seen by the caller as exitCode 127.
            _exit(127);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    char buffer[4096];
    for (;;) {
        // Reading before waiting keeps the child from blocking on a full terminal buffer. The loop
        // ends when the child's side is gone.
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count <= 0) {
            break; // EIO once the program has closed its side
        }
        outcome.out.append(buffer, static_cast<std::size_t>(count));
    }
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal reports -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

void FempltFolder::CreateDrawing(const std::string& drawing, const std::string& scene) const {
    const Outcome init = Run({"init", drawing});
    // A failed ASSERT in a void function returns from this function only. A failed init skips add,
    // but the calling test goes on.
    ASSERT_EQ(init.exitCode, 0) << init.err;
    const Outcome add = Run({"add", drawing, scene});
    ASSERT_EQ(add.exitCode, 0) << add.err;
}

nlohmann::json FempltFolder::ListJson(const std::string& drawing) const {
    const Outcome list = Run({"list", drawing, "--json"});
    // EXPECT is used because ASSERT cannot be used in a function that returns a value. parse
    // throws on output that is not JSON, which fails the test.
    EXPECT_EQ(list.exitCode, 0) << list.err;
    return nlohmann::json::parse(list.out);
}

} // namespace femplt::test
