#include "platform/os/Process.h"
#include "support/FakeProcessRunner.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

femplt::ProcessResult runShell(const std::string& script) {
    return femplt::SpawnProcessRunner().Run({"/bin/sh", "-c", script});
}

TEST(SpawnProcessRunner, ReportsTheExitCode) {
    EXPECT_EQ(runShell("exit 0").exitCode, 0);
    const femplt::ProcessResult failed = runShell("exit 7");
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitCode, 7);
    EXPECT_EQ(runShell("kill -KILL $$").exitCode, 128 + 9);
}

TEST(SpawnProcessRunner, PassesEveryArgumentAsItStands) {
    femplt::ScopedWorkDirectory work;
    const std::string out = work.File("args");
    const std::vector<std::string> arguments = {
        "/bin/sh",    "-c",        "printf '%s\\n' \"$@\" > \"$0\"",
        out,          "two words", "\"quoted\"",
        "; rm -rf /", "$HOME",     "C:\\W\\input.asc"};
    ASSERT_EQ(femplt::SpawnProcessRunner().Run(arguments).exitCode, 0);
    EXPECT_EQ(readFile(out), "two words\n\"quoted\"\n; rm -rf /\n$HOME\nC:\\W\\input.asc\n");
}

TEST(SpawnProcessRunner, AMissingProgramIsNotStarted) {
    const femplt::ProcessResult missing = femplt::SpawnProcessRunner().Run({"/no/such/KDPlt.exe"});
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.error.find("/no/such/KDPlt.exe"), std::string::npos) << missing.error;

    // A bare name is a path in the working directory, not a search along PATH.
    EXPECT_FALSE(femplt::SpawnProcessRunner().Run({"sh", "-c", "exit 0"}).started);
    EXPECT_FALSE(femplt::SpawnProcessRunner().Run({}).started);
    EXPECT_FALSE(femplt::SpawnProcessRunner().Run({""}).started);
}

TEST(SpawnProcessRunner, PassesOnNoOtherDescriptor) {
    const int descriptor = open("/dev/null", O_RDONLY); // inheritable on purpose
    ASSERT_GE(descriptor, 3);
    const std::string fd = std::to_string(descriptor);
    EXPECT_NE(runShell("test -e /proc/self/fd/" + fd).exitCode, 0);
    EXPECT_EQ(runShell("test -e /proc/self/fd/1").exitCode, 0);
    close(descriptor);
}

TEST(FakeProcessRunner, RecordsCallsAndWritesPreparedOutput) {
    femplt::ScopedWorkDirectory work;
    femplt::FakeProcessRunner fake;
    fake.PrepareOutput(work.File("mesh.msh"), "2 1\n");
    std::vector<std::string> seen;
    fake.OnRun([&](const std::vector<std::string>& arguments) { seen = arguments; });
    fake.SetExitCode(3);

    const femplt::ProcessResult result = femplt::RunProcess({"/x/KDPlt.exe", "/A"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(readFile(work.File("mesh.msh")), "2 1\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"/x/KDPlt.exe", "/A"}));

    std::filesystem::remove(work.File("mesh.msh"));
    fake.FailToStart();
    EXPECT_FALSE(femplt::RunProcess({"/x/KDPlt.exe"}).started);
    EXPECT_FALSE(std::filesystem::exists(work.File("mesh.msh")));
    EXPECT_EQ(fake.Calls().size(), 2u);
}

TEST(FakeProcessRunner, RestoresTheRealRunner) {
    femplt::ProcessRunner* before = &femplt::CurrentProcessRunner();
    { femplt::FakeProcessRunner fake; }
    EXPECT_EQ(&femplt::CurrentProcessRunner(), before);
    EXPECT_EQ(femplt::RunProcess({"/bin/sh", "-c", "exit 4"}).exitCode, 4);
}

} // namespace
