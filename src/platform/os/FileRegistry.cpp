/*
 * Reads and writes the registry as a small text file and finds default places for it and for the
 * solver. Parsing fills a MemoryRegistry from text and formatting writes one back; Load reads the
 * file whole, QueryValue loads it anew on each call, and SetValue loads, changes one value and
 * writes the whole content back through a temporary file renamed over the original. Names and
 * values are checked before writing so that the written text parses back to the same content.
 */
#include "platform/os/FileRegistry.h"

#include "platform/os/RegistryKeys.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A registry file is a few lines; anything much larger is not one.
constexpr std::uintmax_t kLargestRegistryFile = 1 << 20;

// Drops spaces and tabs at both ends only; "  a b" with a trailing tab becomes "a b", and a
// blank-only line becomes empty.
std::string trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Refuses what ParseRegistryText would read back differently: outer blanks in a name would be
// trimmed, "=" in a name would split it early, a leading #, ; or [ would make the line a comment
// or key, and a line break would start a new line.
bool writable(const std::string& keyPath, const std::string& valueName, const std::string& value,
              std::string& error) {
    const auto hasLineBreak = [](const std::string& s) {
        return s.find_first_of("\r\n") != std::string::npos;
    };
    if (keyPath.empty() || trim(keyPath) != keyPath || hasLineBreak(keyPath) ||
        keyPath.find(']') != std::string::npos)
        error = "a key path must be non-empty, without line breaks, \"]\" or outer blanks";
    else if (valueName.empty() || trim(valueName) != valueName || hasLineBreak(valueName) ||
             valueName.find('=') != std::string::npos || valueName[0] == '#' ||
             valueName[0] == ';' || valueName[0] == '[')
        error = "a value name must be non-empty, without line breaks, \"=\" or outer blanks, and "
                "must not start with #, ; or [";
    else if (hasLineBreak(value))
        error = "a value must not contain line breaks";
    else
        return true;
    return false;
}

} // namespace

bool femplt::ParseRegistryText(const std::string& text, MemoryRegistry& content,
                               std::string& error) {
    std::istringstream lines(text);
    std::string line;
    std::string key;
    bool inKey = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Drops the CR of a CR LF line end so it neither breaks the "]" test nor stays in the
        // value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';')
            continue;
        if (trimmed[0] == '[') {
            // The key line is tested trimmed: " [ Globals ] " gives key "Globals", while "[]", "[
            // ]" and "[Globals" are errors.
            if (trimmed.back() != ']' || trim(trimmed.substr(1, trimmed.size() - 2)).empty()) {
                error = "line " + std::to_string(number) + ": a key must read [key path]";
                return false;
            }
            key = trim(trimmed.substr(1, trimmed.size() - 2));
            inKey = true;
            continue;
        }
        // The name is what precedes the first "=", trimmed; the value keeps its blanks, so
        // "ExePath = /opt/" gives name ExePath and value " /opt/".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || trim(line.substr(0, equals)).empty()) {
            error = "line " + std::to_string(number) + ": expected name=value";
            return false;
        }
        if (!inKey) {
            error = "line " + std::to_string(number) + ": a value before the first [key path]";
            return false;
        }
        // A repeated name overwrites the earlier value, so the last one holds; names and keys
        // match without regard to case.
        content.SetValue(key, trim(line.substr(0, equals)), line.substr(equals + 1));
    }
    return true;
}

std::string femplt::FormatRegistryText(const MemoryRegistry& content) {
    std::string text;
    for (const auto& [key, values] : content.AllKeys()) {
        if (!text.empty())
            text += '\n';
        text += "[" + key + "]\n";
        for (const auto& [name, value] : values)
            text += name + "=" + value + "\n";
    }
    return text;
}

bool femplt::FileRegistry::Load(MemoryRegistry& content, std::string& error) const {
    std::error_code code;
    const std::uintmax_t size = fs::file_size(m_file, code);
    if (code) {
        error = m_file.string() + ": " + code.message();
        return false;
    }
    // The size is checked before allocating, so an oversized file is refused without being read.
    if (size > kLargestRegistryFile) {
        error = m_file.string() + ": too large for a registry file";
        return false;
    }
    std::ifstream in(m_file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = m_file.string() + ": cannot be read";
        return false;
    }
    if (!ParseRegistryText(text, content, error)) {
        error = m_file.string() + ": " + error;
        return false;
    }
    return true;
}

std::optional<std::string> femplt::FileRegistry::QueryValue(const std::string& keyPath,
                                                            const std::string& valueName) const {
    // Load errors are dropped here; a missing or malformed file reads as no value.
    MemoryRegistry content;
    std::string error;
    if (!Load(content, error))
        return std::nullopt;
    return content.QueryValue(keyPath, valueName);
}

bool femplt::FileRegistry::SetValue(const std::string& keyPath, const std::string& valueName,
                                    const std::string& value, std::string& error) const {
    if (!writable(keyPath, valueName, value, error))
        return false;
    MemoryRegistry content;
    std::error_code code;
    // A missing file starts from empty content, while a malformed one stops the write, so a bad
    // file is not replaced by a single value.
    if (fs::exists(m_file, code) && !Load(content, error))
        return false;
    content.SetValue(keyPath, valueName, value);

    if (m_file.has_parent_path())
        fs::create_directories(m_file.parent_path(), code);
    // The process id in the name keeps two processes writing at once from sharing one temporary
    // file.
    const fs::path temporary = m_file.string() + ".new." + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << FormatRegistryText(content);
        out.flush();
        if (!out) {
            error = temporary.string() + ": cannot be written";
            fs::remove(temporary, code);
            return false;
        }
    }
    // The temporary lies beside the target, so rename stays within one directory; on failure the
    // temporary is removed and the old file stays.
    fs::rename(temporary, m_file, code);
    if (code) {
        error = m_file.string() + ": " + code.message();
        fs::remove(temporary, code);
        return false;
    }
    return true;
}

fs::path femplt::DefaultRegistryFile() {
    const auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (const std::string file = variable("FEMPLT_REGISTRY"); !file.empty())
        return file;
    // A relative XDG_CONFIG_HOME or HOME is skipped; only absolute values are used.
    if (const std::string config = variable("XDG_CONFIG_HOME"); !config.empty() && config[0] == '/')
        return fs::path(config) / "femplt" / "registry";
    if (const std::string home = variable("HOME"); !home.empty() && home[0] == '/')
        return fs::path(home) / ".config" / "femplt" / "registry";
    return {};
}

std::string femplt::SolverDirectoryNear(const fs::path& program) {
    const fs::path directory = program.parent_path();
    std::error_code code;
    // Example: a program at /opt/femplt/tools/x/run with the solver in /opt/femplt/bin is found by
    // the last candidate, ../../bin, and reported as /opt/femplt/bin/.
    for (const fs::path& candidate : {directory, directory / "bin", directory.parent_path() / "bin",
                                      directory.parent_path().parent_path() / "bin"}) {
        if (fs::is_regular_file(candidate / kSolverExeName, code)) {
            const std::string found = candidate.lexically_normal().string();
            return found.back() == '/' ? found : found + "/";
        }
    }
    return {};
}

std::string femplt::SolverDirectoryNextToProgram() {
    std::error_code code;
    // /proc/self/exe is the Linux link to the running program's file; when it cannot be read the
    // result is empty.
    const fs::path program = fs::read_symlink("/proc/self/exe", code);
    return code ? std::string() : SolverDirectoryNear(program);
}
