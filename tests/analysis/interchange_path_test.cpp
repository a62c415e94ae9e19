/*
 * Checks the fixed-size path field helpers. MakeInterchangePath joins directory and name with no
 * separator added, accepting 259 characters and refusing 260. CopyToPathField cuts a name to the
 * field. OpenInterchangeFile builds the path the same way and opens only an existing regular file.
 */
#include "FileFixtures.h"
#include "analysis/InterchangePath.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using femplt::kPathFieldSize;

TEST(InterchangePath, JoinsBelow260AndLeavesThePathAloneAt260) {
    char path[kPathFieldSize] = "unchanged";
    const std::string directory(250, 'd');
    // 250 + 9 = 259 characters, so the parts are joined.
    EXPECT_TRUE(femplt::MakeInterchangePath(path, directory.c_str(), "123456789"));
    EXPECT_EQ(std::string(path), directory + "123456789");

    std::strcpy(path, "unchanged");
    // 250 + 10 = 260 characters, so it returns false and the field keeps its old text.
    EXPECT_FALSE(femplt::MakeInterchangePath(path, directory.c_str(), "1234567890"));
    EXPECT_STREQ(path, "unchanged");
}

TEST(InterchangePath, TheDirectoryMayBeThePathItself) {
    char path[kPathFieldSize] = "/opt/solver/";
    // Source and destination are the same buffer, and the name is still appended.
    EXPECT_TRUE(femplt::MakeInterchangePath(path, path, "KDPlt.exe"));
    EXPECT_STREQ(path, "/opt/solver/KDPlt.exe");
}

TEST(InterchangePath, CopiedNamesAreCutToTheField) {
    char field[kPathFieldSize] = {};
    femplt::CopyToPathField(field, "results.asf");
    EXPECT_STREQ(field, "results.asf");
    const std::string longName(300, 'n');
    femplt::CopyToPathField(field, longName.c_str());
    // A 300-character name keeps kPathFieldSize - 1 characters, leaving room for the terminator.
    EXPECT_EQ(std::string(field), longName.substr(0, kPathFieldSize - 1));
}

TEST(InterchangePath, OpensOnlyAnExistingFileWithinTheLimit) {
    femplt::ScopedWorkDirectory workDir;
    femplt::test::WriteFile(workDir.File("mesh.msh"), "0 0");
    char path[kPathFieldSize] = {};
    FILE* file = femplt::OpenInterchangeFile(path, workDir.Path().c_str(), "mesh.msh");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // On success the field holds the directory plus the name.
    EXPECT_EQ(std::string(path), workDir.File("mesh.msh"));

    EXPECT_EQ(femplt::OpenInterchangeFile(path, workDir.Path().c_str(), "mesh.mer"), nullptr);
    const std::string tooLong(300, 'm');
    // A missing file and an over-long name both give null.
    EXPECT_EQ(femplt::OpenInterchangeFile(path, workDir.Path().c_str(), tooLong.c_str()), nullptr);
}

} // namespace

namespace {

// A FIFO or a directory in place of a solver file must neither block the run nor be read.
TEST(InterchangePath, OpensOnlyRegularFiles) {
    femplt::ScopedWorkDirectory workDir;
    ASSERT_EQ(mkfifo(workDir.File("mesh.msh").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(workDir.File("mesh.mer").c_str(), 0700), 0);
    femplt::test::WriteFile(workDir.File("target"), "0 0");
    ASSERT_EQ(symlink(workDir.File("target").c_str(), workDir.File("R.asf").c_str()), 0);
    char path[kPathFieldSize] = {};
    // A FIFO, a directory and a symbolic link, even one to a regular file, all give null.
    for (const char* name : {"mesh.msh", "mesh.mer", "R.asf"})
        EXPECT_EQ(femplt::OpenInterchangeFile(path, workDir.Path().c_str(), name), nullptr) << name;
}

} // namespace
