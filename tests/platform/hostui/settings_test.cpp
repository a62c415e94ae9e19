/*
 * Tests for host settings held for the whole process: the work directory from `lfinigC`, the
 * switches from `ifstwg_C_`, the input angle and the current layer. Each test that changes a value
 * sets it back, because later tests in the same process would otherwise see the change.
 */
#include "platform/hostui/CInputAngleSettings.h"
#include "platform/hostui/HostSettings.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(WorkDirectory, IsAPrivateDirectoryCreatedOnFirstUse) {
    const char* directory = lfinigC(kWorkDirectoryIndex);
    const std::string path = directory;
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), '/');
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The directory is created with mode 0700 and is owned by the effective user, so other users
    // cannot read the work files.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    // The same directory for the whole process.
    EXPECT_EQ(lfinigC(kWorkDirectoryIndex), directory);
}

TEST(WorkDirectory, OverrideEndsInASlashAndEarlierTextsStayValid) {
    const char* before = lfinigC(kWorkDirectoryIndex);
    const std::string beforeText = before;

    // `SetWorkDirectory` returns the previous override, which is empty when none was set. It adds
    // a missing trailing slash.
    EXPECT_EQ(femplt::SetWorkDirectory("/some/where"), "");
    EXPECT_STREQ(lfinigC(kWorkDirectoryIndex), "/some/where/");
    EXPECT_EQ(femplt::SetWorkDirectory("/else/"), "/some/where/");
    EXPECT_STREQ(lfinigC(kWorkDirectoryIndex), "/else/");
    // Pointers returned earlier must keep their text after an override, so old buffers are not
    // freed or overwritten.
    EXPECT_EQ(beforeText, before); // a caller that kept the pointer still reads it

    // An empty override returns to the default directory.
    femplt::SetWorkDirectory("");
    EXPECT_STREQ(lfinigC(kWorkDirectoryIndex), beforeText.c_str());
}

TEST(WorkDirectory, ScopedDirectoryIsFreshAndGoesAway) {
    std::string path;
    {
        femplt::ScopedWorkDirectory work;
        path = work.Path();
        EXPECT_EQ(lfinigC(kWorkDirectoryIndex), path);
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(fs::is_empty(path));
        EXPECT_EQ(work.File("input.asc"), path + "input.asc");
    }
    EXPECT_FALSE(fs::exists(path));
    // When the scope ends, the temporary directory is removed and the previous work directory is
    // restored.
    EXPECT_NE(lfinigC(kWorkDirectoryIndex), path);
}

TEST(HostSettings, OtherDirectoriesAreEmpty) {
    EXPECT_STREQ(lfinigC(28), "");
}

TEST(HostSettings, SwitchesDefaultToZeroAndCanBeSet) {
    EXPECT_EQ(ifstwg_C_(kSolverSwitchSetting), 0);
    // `SetHostSwitch` returns the switch's old value, so a test can put it back.
    EXPECT_EQ(femplt::SetHostSwitch(kSolverSwitchSetting, 1), 0);
    EXPECT_EQ(ifstwg_C_(kSolverSwitchSetting), 1);
    // A switch that was never set reads as 0.
    EXPECT_EQ(ifstwg_C_(345), 0);
    EXPECT_EQ(femplt::SetHostSwitch(kSolverSwitchSetting, 0), 1);
}

TEST(HostSettings, InputAngleAndLayerAreWhatTheInputSideSet) {
    EXPECT_EQ(CInputAngleSettings::GetSystemAngle(), 0.0);
    CInputAngleSettings::SetSystemAngle(0.5);
    EXPECT_EQ(CInputAngleSettings::GetSystemAngle(), 0.5);
    CInputAngleSettings::SetSystemAngle(0.0);

    femplt::SetCurrentLayer(7);
    EXPECT_EQ(femplt::CurrentLayer(), 7);
    femplt::SetCurrentLayer(0);
}

} // namespace
