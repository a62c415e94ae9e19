/*
 * Gives the interactive tests a scratch folder and a femplt runner. The folder gets a unique name
 * from mkdtemp under the system temporary directory and is removed with all its contents when the
 * object is destroyed. RunFemplt spawns femplt with the caller's arguments and this process's
 * environment. It sends standard output and error into two files in a scratch folder of its own,
 * waits for the program, then reads both files into the outcome.
 */
#include "InteractiveRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

namespace femplt::interactive_test {

ScratchFolder::ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "femplt-interactive-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, which is why the pattern is a writable string and
    // not a literal.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a scratch folder");
    }
    m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when the folder cannot be
    // removed.
    std::filesystem::remove_all(m_path, ignored);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

RunOutcome RunFemplt(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), FEMPLT_EXE_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // The pointers point into the argument strings, which live until the function returns. The
        // null pointer pushed after them ends the array, as posix_spawn needs.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // streams is destroyed on return, which deletes both capture files only after they have been
    // read.
    const ScratchFolder streams;
    const std::string outPath = streams.File("out");
    const std::string errPath = streams.File("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    RunOutcome outcome;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return outcome;
    }
    int status = 0;
    // Waiting first means both files are complete when they are read back.
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadWholeFile(outPath);
    outcome.err = ReadWholeFile(errPath);
    return outcome;
}

} // namespace femplt::interactive_test
