#pragma once

// Header only: the tool test programs start their tool with it without linking the
// test_support library.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace femplt::test {

struct Outcome {
    int exitCode = -1; // -1 when the program did not end by itself
    std::string out;
    std::string err;
};

struct RunSettings {
    std::string workDirectory;            // empty: the test's own
    std::vector<std::string> environment; // "NAME=value" entries that replace the test's own
};

namespace detail {

inline std::string VariableName(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

inline std::string ReadFromStart(std::FILE* file) {
    std::rewind(file);
    std::string content;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        content.append(buffer, count);
    }
    return content;
}

using FilePointer = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

} // namespace detail

// An argument vector for exec: pointers into `arguments`, ended by nullptr.
inline std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// The test's own environment with `overrides` ("NAME=value") in place of its entries.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string name = detail::VariableName(*variable);
        bool replaced = false;
        for (const std::string& entry : overrides) {
            replaced = replaced || detail::VariableName(entry) == name;
        }
        if (!replaced) {
            environment.emplace_back(*variable);
        }
    }
    environment.insert(environment.end(), overrides.begin(), overrides.end());
    return environment;
}

// Starts `arguments[0]` with `arguments` as its argument vector (no shell, no search
// along PATH), standard input from /dev/null, and waits for it; its standard output
// and error are kept apart in the outcome.
inline Outcome RunCapturing(std::vector<std::string> arguments, const RunSettings& settings = {}) {
    std::vector<char*> argv = ArgumentVector(arguments);
    std::vector<std::string> environment = EnvironmentWith(settings.environment);
    std::vector<char*> envp = ArgumentVector(environment);

    Outcome outcome;
    const detail::FilePointer out(std::tmpfile(), &std::fclose);
    const detail::FilePointer err(std::tmpfile(), &std::fclose);
    if (!out || !err) {
        ADD_FAILURE() << "cannot make files for the output of " << argv[0];
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(out.get()), 1);
    posix_spawn_file_actions_adddup2(&actions, fileno(err.get()), 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!settings.workDirectory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, settings.workDirectory.c_str());
    }
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return outcome;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = detail::ReadFromStart(out.get());
    outcome.err = detail::ReadFromStart(err.get());
    return outcome;
}

} // namespace femplt::test
