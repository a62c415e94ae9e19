/*
 * Checks that DeleteFile removes an existing regular file and reports false for a missing path or
 * a directory. Also checks that GetSystemVersion reports the real POSIX version unless a
 * ScopedSystemVersion overrides it. Overrides nest, and each one puts back the previous answer
 * when it leaves scope, including an override that makes the query fail.
 */
#include "platform/os/Files.h"
#include "platform/os/SystemVersion.h"
#include "support/ScopedSystemVersion.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(DeleteFile, RemovesFilesOnly) {
    femplt::ScopedWorkDirectory work;
    const std::string file = work.File("input.asc");
    std::ofstream(file) << "x";
    EXPECT_TRUE(femplt::DeleteFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));
    // The file is already gone, so a second delete reports false rather than succeeding again.
    EXPECT_FALSE(femplt::DeleteFile(file));

    std::filesystem::create_directory(work.File("dir"));
    // An empty directory is refused and stays in place.
    EXPECT_FALSE(femplt::DeleteFile(work.File("dir")));
    EXPECT_TRUE(std::filesystem::is_directory(work.File("dir")));
}

TEST(SystemVersion, NeverLooksLikeTheOldNtPlatformUnlessATestSaysSo) {
    const std::optional<femplt::SystemVersion> real = femplt::GetSystemVersion();
    ASSERT_TRUE(real.has_value());
    EXPECT_EQ(real->platformId, femplt::kPlatformPosix);
    EXPECT_GT(real->major, 0);

    {
        femplt::ScopedSystemVersion nt(femplt::SystemVersion{5, 0, femplt::kPlatformWindowsNT});
        EXPECT_EQ(femplt::GetSystemVersion(),
                  (femplt::SystemVersion{5, 0, femplt::kPlatformWindowsNT}));
        {
            // std::nullopt makes the query itself fail; leaving this inner scope brings back the
            // NT override, not the real version.
            femplt::ScopedSystemVersion failing(std::nullopt);
            EXPECT_EQ(femplt::GetSystemVersion(), std::nullopt);
        }
        EXPECT_EQ(femplt::GetSystemVersion()->platformId, femplt::kPlatformWindowsNT);
    }
    EXPECT_EQ(femplt::GetSystemVersion(), real);
}

} // namespace
