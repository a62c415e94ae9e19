#include "femplt/Terminal.h"

#include <cstdio>
#include <iostream>
#include <mutex>
#include <unistd.h>

namespace femplt {

namespace {

std::mutex& StreamMutex() {
    static std::mutex mutex;
    return mutex;
}

std::size_t shownProgressLength = 0;
bool prompting = false;

void ClearProgressLocked() {
    if (shownProgressLength > 0) {
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(shownProgressLength), "");
        shownProgressLength = 0;
    }
}

} // namespace

void PrintErrorLine(const std::string& line) {
    const std::lock_guard lock(StreamMutex());
    ClearProgressLocked();
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

bool ErrorStreamIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void ShowProgressLine(const std::string& line) {
    const std::lock_guard lock(StreamMutex());
    if (prompting) {
        return;
    }
    ClearProgressLocked();
    if (!line.empty()) {
        std::fprintf(stderr, "%s", line.c_str());
        shownProgressLength = line.size();
    }
    std::fflush(stderr);
}

std::string PromptOnTerminal(const std::string& prompt) {
    {
        const std::lock_guard lock(StreamMutex());
        ClearProgressLocked();
        prompting = true;
        std::fprintf(stderr, "%s", prompt.c_str());
        std::fflush(stderr);
    }
    std::string reply;
    std::getline(std::cin, reply);
    const std::lock_guard lock(StreamMutex());
    prompting = false;
    return reply;
}

} // namespace femplt
