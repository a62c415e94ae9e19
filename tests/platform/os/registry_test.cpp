/*
 * Tests the text registry. ParseRegistryText reads bracketed key paths and name=value lines into a
 * MemoryRegistry whose key and value names match regardless of case, and FormatRegistryText writes
 * that content back out. FileRegistry loads and updates such a file and refuses writes that would
 * break its format. DefaultRegistryFile picks the file location from environment variables, and
 * ReadRegistryValue asks the current registry, which falls back to a solver directory found near
 * the running program when no file exists. ScopedRegistry swaps in a test registry, and
 * ScopedEnvironment restores each variable a test changes.
 */
#include "platform/os/FileRegistry.h"
#include "platform/os/Registry.h"
#include "platform/os/RegistryKeys.h"
#include "support/ScopedRegistry.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;
using femplt::kSolverDirectoriesKey;
using femplt::kSolverExePathValue;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates missing parent directories first, so tests can write into nested paths under the scratch
// directory.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Sets an environment variable for the lifetime of this object.
class ScopedEnvironment {
public:
    // Saves the old value, or nothing if the variable was unset, so the destructor can unset it
    // again rather than leave it set to an empty string.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        set(value);
    }
    ~ScopedEnvironment() { set(m_old); }

private:
    // std::nullopt unsets the variable; any other value overwrites it through setenv.
    void set(const std::optional<std::string>& value) {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // Only the pointer is kept, so the name must outlive this object; every test passes a string
    // literal.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(RegistryText, ReadsKeysValuesAndComments) {
    // The text mixes CRLF and LF line ends, comment lines starting with # or ;, a blank line, and
    // blanks around the key path inside the brackets. Those blanks are trimmed from the key, but
    // not from the value.
    const std::string text = "# solver set-up\r\n"
                             "\r\n"
                             "[ SOFTWARE\\Vemto GmbH\\Globals\\Directories ]\r\n"
                             "  ExePath = /opt/solver dir/ \r\n"
                             "; other\n"
                             "[Other]\n"
                             "Empty=\n"
                             "Equals=a=b\n";
    femplt::MemoryRegistry content;
    std::string error;
    ASSERT_TRUE(femplt::ParseRegistryText(text, content, error)) << error;
    // The value is everything after "=", blanks included.
    EXPECT_EQ(content.QueryValue(kSolverDirectoriesKey, kSolverExePathValue), " /opt/solver dir/ ");
    // Key paths and value names are found regardless of letter case.
    EXPECT_EQ(content.QueryValue("software\\vemto gmbh\\globals\\DIRECTORIES", "exepath"),
              " /opt/solver dir/ ");
    EXPECT_EQ(content.QueryValue("Other", "Empty"), "");
    // Only the first = separates the name from the value, so the value may contain further =
    // signs.
    EXPECT_EQ(content.QueryValue("Other", "Equals"), "a=b");
    // A name stored under one key is not found under another, and an unknown key gives
    // std::nullopt as well.
    EXPECT_EQ(content.QueryValue("Other", "ExePath"), std::nullopt);
    EXPECT_EQ(content.QueryValue("Missing", "ExePath"), std::nullopt);
}

TEST(RegistryText, MalformedLinesAreNamedByNumber) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"[Key]\nExePath /opt\n", "line 2: expected name=value"},
        {"ExePath=/opt\n", "line 1: a value before the first [key path]"},
        {"# c\n[Key\nA=b\n", "line 2: a key must read [key path]"},
        {"[ ]\n", "line 1: a key must read [key path]"},
        {"[Key]\n=value\n", "line 2: expected name=value"},
    };
    for (const Case& c : cases) {
        // A fresh registry for each case keeps one case from affecting the next.
        femplt::MemoryRegistry content;
        std::string error;
        EXPECT_FALSE(femplt::ParseRegistryText(c.text, content, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(RegistryText, FormatReadsBackTheSame) {
    femplt::MemoryRegistry content;
    content.SetValue(kSolverDirectoriesKey, kSolverExePathValue, "/opt/femplt/bin/");
    content.SetValue("Other", "A", " spaced = value ");
    femplt::MemoryRegistry again;
    std::string error;
    // A round trip through the text must keep every value, including one with leading and trailing
    // blanks and an inner =.
    ASSERT_TRUE(femplt::ParseRegistryText(femplt::FormatRegistryText(content), again, error));
    EXPECT_EQ(again.AllKeys(), content.AllKeys());
}

TEST(FileRegistry, SetValueCreatesTheFileAndKeepsOtherValues) {
    femplt::ScopedWorkDirectory scratch;
    // The two parent directories do not exist yet, so SetValue must create them.
    const fs::path file = fs::path(scratch.Path()) / "config" / "femplt" / "registry";
    const femplt::FileRegistry registry(file);
    std::string error;

    // Querying a file that does not exist gives std::nullopt rather than an error.
    EXPECT_EQ(registry.QueryValue(kSolverDirectoriesKey, kSolverExePathValue), std::nullopt);
    ASSERT_TRUE(registry.SetValue("Other", "Keep", "me", error)) << error;
    ASSERT_TRUE(registry.SetValue(kSolverDirectoriesKey, kSolverExePathValue, "/a/", error));
    // The name differs only in letter case, so this replaces /a/ instead of adding a second value.
    ASSERT_TRUE(registry.SetValue(kSolverDirectoriesKey, "exepath", "/b/", error));

    EXPECT_EQ(registry.QueryValue(kSolverDirectoriesKey, kSolverExePathValue), "/b/");
    EXPECT_EQ(registry.QueryValue("other", "keep"), "me");
    // Counts the entries in the file's directory, which must be exactly one: the registry file.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

TEST(FileRegistry, RefusesWhatWouldDamageTheFile) {
    femplt::ScopedWorkDirectory scratch;
    const fs::path file = fs::path(scratch.Path()) / "registry";
    const femplt::FileRegistry registry(file);
    std::string error;

    // Each refused write holds something the line format cannot carry: a line feed in the value,
    // an = in the name, a ] in the key, a leading # that would read as a comment, or an empty key.
    // None of them creates the file.
    EXPECT_FALSE(registry.SetValue("Key", "Name", "two\nlines", error));
    EXPECT_FALSE(registry.SetValue("Key", "a=b", "x", error));
    EXPECT_FALSE(registry.SetValue("Key]", "a", "x", error));
    EXPECT_FALSE(registry.SetValue("Key", "#a", "x", error));
    EXPECT_FALSE(registry.SetValue("", "a", "x", error));
    EXPECT_FALSE(fs::exists(file));

    // A malformed file is neither read nor overwritten.
    const std::string malformed = "[Key]\nthis is no value\n";
    writeFile(file, malformed);
    // The malformed file gives no value, and the error names both the line and the file path; the
    // file stays byte for byte as it was.
    EXPECT_EQ(registry.QueryValue("Key", "a"), std::nullopt);
    EXPECT_FALSE(registry.SetValue("Key", "a", "x", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(readFile(file), malformed);

    femplt::MemoryRegistry content;
    // Load fails for a missing file and for a path that is a directory.
    EXPECT_FALSE(femplt::FileRegistry(fs::path(scratch.Path()) / "missing").Load(content, error));
    EXPECT_FALSE(femplt::FileRegistry(scratch.Path()).Load(content, error)) << "a directory";
    // 2 << 20 gives 2 MiB of x in one value, which Load refuses with a "too large" error.
    writeFile(file, "[Key]\na=" + std::string(2 << 20, 'x') + "\n");
    EXPECT_FALSE(registry.Load(content, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(DefaultRegistry, FileLocationFollowsTheEnvironment) {
    // FEMPLT_REGISTRY is unset first because, as the inner check shows, it takes precedence over
    // the XDG_CONFIG_HOME and HOME locations.
    ScopedEnvironment registry("FEMPLT_REGISTRY", std::nullopt);
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(femplt::DefaultRegistryFile(), fs::path("/cfg/femplt/registry"));
        ScopedEnvironment chosen("FEMPLT_REGISTRY", "/etc/my-registry");
        EXPECT_EQ(femplt::DefaultRegistryFile(), fs::path("/etc/my-registry"));
    }
    ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);
    {
        ScopedEnvironment home("HOME", "/home/me");
        // Without XDG_CONFIG_HOME, the file lies under HOME/.config.
        EXPECT_EQ(femplt::DefaultRegistryFile(), fs::path("/home/me/.config/femplt/registry"));
    }
    ScopedEnvironment home("HOME", std::nullopt);
    // With neither variable set, DefaultRegistryFile returns an empty path.
    EXPECT_EQ(femplt::DefaultRegistryFile(), fs::path());
}

TEST(DefaultRegistry, ReadsTheRegistryFileAndFallsBackToTheBuild) {
    femplt::ScopedWorkDirectory scratch;
    const fs::path file = fs::path(scratch.Path()) / "registry";
    // Pointing FEMPLT_REGISTRY at a file not yet written makes the default registry read only this
    // test's file.
    ScopedEnvironment variable("FEMPLT_REGISTRY", file.string());

    // Without a file: the solver next to the running program, if the build has one.
    const std::string builtIn = femplt::SolverDirectoryNextToProgram();
    // The expected value depends on the build: an empty built-in directory means no fallback value
    // at all.
    EXPECT_EQ(femplt::ReadRegistryValue(kSolverDirectoriesKey, kSolverExePathValue),
              builtIn.empty() ? std::nullopt : std::optional<std::string>(builtIn));

    // A file decides alone, even when it lacks the value.
    writeFile(file, "[Other]\nA=b\n");
    EXPECT_EQ(femplt::ReadRegistryValue(kSolverDirectoriesKey, kSolverExePathValue), std::nullopt);
    // The key path is built from the constant, so the section matches exactly what
    // ReadRegistryValue asks for.
    writeFile(file, std::string("[") + kSolverDirectoriesKey + "]\nExePath=/opt/kd/\n");
    EXPECT_EQ(femplt::ReadRegistryValue(kSolverDirectoriesKey, kSolverExePathValue), "/opt/kd/");
}

TEST(DefaultRegistry, FindsTheSolverInTheBuildLayout) {
    femplt::ScopedWorkDirectory build;
    const fs::path root = build.Path();
    fs::create_directories(root / "tools" / "femplt");
    // No solver executable exists yet, so the search finds nothing.
    EXPECT_EQ(femplt::SolverDirectoryNear(root / "tools" / "femplt" / "femplt"), "");

    // Once the solver executable lies in root/bin, that directory is the answer, returned with a
    // trailing slash.
    writeFile(root / "bin" / femplt::kSolverExeName, "");
    const std::string bin = (root / "bin").string() + "/";
    // Found from a program two directories below root, from one directly in root and from one in
    // bin itself, but not from three directories below root.
    EXPECT_EQ(femplt::SolverDirectoryNear(root / "tools" / "femplt" / "femplt"), bin);
    EXPECT_EQ(femplt::SolverDirectoryNear(root / "analysis_tests"), bin);
    EXPECT_EQ(femplt::SolverDirectoryNear(root / "bin" / "femplt"), bin);
    EXPECT_EQ(femplt::SolverDirectoryNear(root / "a" / "b" / "c" / "program"), "") << "too deep";
}

TEST(InstalledRegistry, ReplacesTheDefaultUntilRemoved) {
    // Compared by address, so nested ScopedRegistry objects must put back the exact previous
    // registry.
    femplt::Registry* before = &femplt::CurrentRegistry();
    {
        // The string argument supplies the solver directory value; the ScopedRegistry without an
        // argument holds no value and hides this one until it leaves scope.
        femplt::ScopedRegistry registry("C:\\S\\");
        EXPECT_EQ(femplt::ReadRegistryValue(kSolverDirectoriesKey, kSolverExePathValue), "C:\\S\\");
        {
            femplt::ScopedRegistry empty;
            EXPECT_EQ(femplt::ReadRegistryValue(kSolverDirectoriesKey, kSolverExePathValue),
                      std::nullopt);
        }
        EXPECT_EQ(femplt::ReadRegistryValue(kSolverDirectoriesKey, kSolverExePathValue), "C:\\S\\");
    }
    EXPECT_EQ(&femplt::CurrentRegistry(), before);
}

} // namespace
