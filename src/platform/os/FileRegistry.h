#pragma once

#include "platform/os/MemoryRegistry.h"
#include "platform/os/Registry.h"

#include <filesystem>
#include <string>

namespace femplt {

// The registry file: keys in brackets, values as name=value below their key.
//
//     # comment (also ;)
//     [SOFTWARE\Vemto GmbH\Globals\Directories]
//     ExePath=/opt/femplt/bin/
//
// Blank lines and comments are skipped; blanks around key paths and names are
// dropped, the value is everything after the first "=" (CR LF line ends are
// fine). Any other line makes the whole file unreadable, so that a typo cannot
// silently pick a different solver. When a name repeats, the last value holds.
bool ParseRegistryText(const std::string& text, MemoryRegistry& content, std::string& error);
std::string FormatRegistryText(const MemoryRegistry& content);

class FileRegistry : public Registry {
public:
    explicit FileRegistry(std::filesystem::path file) : m_file(std::move(file)) {}

    // Reads the file anew on every query; nothing when it is missing or unreadable.
    std::optional<std::string> QueryValue(const std::string& keyPath,
                                          const std::string& valueName) const override;

    // The file's content; false with a message naming the file (and the line) when
    // it is missing, too large or malformed.
    bool Load(MemoryRegistry& content, std::string& error) const;

    // Sets one value and rewrites the file (creating it and its directory when
    // needed) through a temporary file, so that readers see the old or the new
    // file, never a part. False with a message when the file is malformed, a
    // name or value cannot be written in this format, or writing fails.
    bool SetValue(const std::string& keyPath, const std::string& valueName,
                  const std::string& value, std::string& error) const;

    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
};

// Where the registry file lives: $FEMPLT_REGISTRY when set, otherwise
// $XDG_CONFIG_HOME/femplt/registry, otherwise ~/.config/femplt/registry. Empty
// when none of these variables is usable.
std::filesystem::path DefaultRegistryFile();

// The solver directory used when there is no registry file: the first of the
// program's directory, its bin/, ../bin/ and ../../bin/ that holds KDPlt.exe,
// ending in "/". Empty when none does. A build puts the stand-in solver into
// <build>/bin/, which this finds from the tests in <build>/ and from the tools
// in <build>/tools/<name>/.
std::string SolverDirectoryNear(const std::filesystem::path& program);
// The same for the running program.
std::string SolverDirectoryNextToProgram();

} // namespace femplt
