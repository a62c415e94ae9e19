#pragma once

// Running the built femplt for the tests of its interactive commands.

#include <string>
#include <vector>

namespace femplt::interactive_test {

struct RunOutcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A fresh private folder, removed with its content afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Starts femplt with the arguments (an argument vector, no shell) and waits.
RunOutcome RunFemplt(std::vector<std::string> arguments);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);

} // namespace femplt::interactive_test
