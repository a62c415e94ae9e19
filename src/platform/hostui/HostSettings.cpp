/*
 * Holds the host's directory and switch settings in process-wide state. Directory texts are kept
 * in a deque so that returned pointers stay valid as more texts are added. The working directory
 * is the override if one is set; otherwise it is a private temporary directory created on first
 * use and removed at exit. Switches live in a map and read as 0 until set.
 */
#include "platform/hostui/HostSettings.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <system_error>

namespace {

// Every text handed out by lfinigC stays alive: callers keep the pointer.
std::deque<std::string>& handedOutTexts() {
    static std::deque<std::string> texts;
    return texts;
}

// A deque does not move existing elements on emplace_back, so earlier c_str pointers survive.
const char* keep(std::string text) {
    return handedOutTexts().emplace_back(std::move(text)).c_str();
}

const char* overrideDirectory = nullptr;
const char* privateDirectory = nullptr;

void removePrivateDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(privateDirectory, ignored);
}

const char* createPrivateDirectory() {
    const char* base = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, and /tmp is used instead.
    std::string pattern = (base && base[0] == '/') ? base : "/tmp";
    if (pattern.back() != '/')
        pattern += '/';
    pattern += "femplt-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(),
                                "cannot create the working directory " + pattern);
    privateDirectory = keep(pattern + "/");
    // This runs only after creation succeeded, and only once, because privateDirectory is set from
    // then on.
    std::atexit(removePrivateDirectory);
    return privateDirectory;
}

std::map<int, int>& switches() {
    static std::map<int, int> values;
    return values;
}

int currentLayer = 0;

} // namespace

const char* lfinigC(int index) {
    if (index != kWorkDirectoryIndex)
        return "";
    if (overrideDirectory)
        return overrideDirectory;
    return privateDirectory ? privateDirectory : createPrivateDirectory();
}

int ifstwg_C_(int index) {
    const auto found = switches().find(index);
    return found == switches().end() ? 0 : found->second;
}

std::string femplt::SetWorkDirectory(const std::string& directory) {
    std::string previous = overrideDirectory ? overrideDirectory : "";
    if (directory.empty())
        overrideDirectory = nullptr;
    else
        overrideDirectory = keep(directory.back() == '/' ? directory : directory + "/");
    return previous;
}

int femplt::SetHostSwitch(int index, int value) {
    const int previous = ifstwg_C_(index);
    switches()[index] = value;
    return previous;
}

int femplt::CurrentLayer() {
    return currentLayer;
}

void femplt::SetCurrentLayer(int layer) {
    currentLayer = layer;
}
