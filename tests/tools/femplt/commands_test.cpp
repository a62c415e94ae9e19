// The command line itself: help, usage errors and the drawing file's life.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;

// Parameterised by a command name; each instance runs that command with --help in a fresh folder.
class HelpTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpTest, EveryCommandExplainsItself) {
    const FempltFolder folder;
    const Outcome help = folder.Run({GetParam(), "--help"});
    // Help must exit 0, mention the DRAWING argument and name its own command. On failure, stderr
    // is streamed into the message.
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_THAT(help.out, HasSubstr("DRAWING"));
    EXPECT_THAT(help.out, HasSubstr(GetParam()));
}

// One instance per command, so each gets its own test name.
INSTANTIATE_TEST_SUITE_P(Commands, HelpTest,
                         ::testing::Values("init", "add", "list", "check", "input", "mesh",
                                           "results", "render"));

// A named argument list for a command line that must be refused as a usage mistake.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
};

// gtest calls this to print the parameter, so failures show the case's name instead of a byte dump
// of the struct.
void PrintTo(const UsageCase& usage, std::ostream* out) {
    *out << usage.name;
}

class UsageTest : public ::testing::TestWithParam<UsageCase> {};

// Usage mistakes exit with 2 and must say something on stderr. Both streams are printed on failure
// to show what actually ran.
TEST_P(UsageTest, IsExitCode2) {
    const FempltFolder folder;
    const Outcome outcome = folder.Run(GetParam().arguments);
    EXPECT_EQ(outcome.exitCode, 2) << outcome.out << outcome.err;
    EXPECT_FALSE(outcome.err.empty());
}

// The lambda names each instance after its case, e.g. Mistakes/UsageTest.IsExitCode2/SizesSwapped,
// where --min-size 500 exceeds --max-size 100.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, UsageTest,
    ::testing::Values(UsageCase{"NoCommand", {}}, UsageCase{"UnknownCommand", {"draw", "x"}},
                      UsageCase{"MissingDrawing", {"list"}},
                      UsageCase{"MissingScene", {"add", "plan.ndw"}},
                      UsageCase{"MissingOutput", {"render", "plan.ndw"}},
                      UsageCase{"UnknownOption", {"list", "plan.ndw", "--colour"}},
                      UsageCase{"NegativeSize", {"mesh", "plan.ndw", "--max-size", "-5"}},
                      UsageCase{"SizesSwapped",
                                {"mesh", "plan.ndw", "--max-size", "100", "--min-size", "500"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second init on an existing drawing exits 1 and leaves it byte for byte unchanged; only --force
// replaces it with an empty one.
TEST(InitTest, CreatesAnEmptyDrawingAndReplacesOneOnlyWhenForced) {
    const FempltFolder folder;
    ASSERT_EQ(folder.Run({"init", "plan.ndw"}).exitCode, 0);
    EXPECT_TRUE(folder.ListJson("plan.ndw")["placements"].empty());
    ASSERT_EQ(folder.Run({"add", "plan.ndw", ExamplePath("flat-slab-on-four-walls.json")}).exitCode,
              0);
    // The filled drawing's bytes are kept for comparison after the refused init.
    const std::string filled = ReadFile(folder.File("plan.ndw"));

    const Outcome refused = folder.Run({"init", "plan.ndw"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("exists already (use --force"));
    EXPECT_TRUE(ReadFile(folder.File("plan.ndw")) == filled);

    const Outcome forced = folder.Run({"init", "plan.ndw", "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_TRUE(folder.ListJson("plan.ndw")["placements"].empty());
}

// A missing drawing fails with exit 1 and a hint to run init, without the command creating the
// file. A file that is not a drawing also fails, and its content stays as written.
TEST(DrawingFileTest, CommandsOnAMissingOrForeignFileFailWithoutCreatingOne) {
    const FempltFolder folder;
    const Outcome missing = folder.Run({"list", "nothing.ndw"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr("no such drawing (create one with: femplt init"));
    EXPECT_FALSE(FileExists(folder.File("nothing.ndw")));

    WriteFile(folder.File("notes.txt"), "not a drawing");
    const Outcome foreign = folder.Run({"check", "notes.txt"});
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_EQ(ReadFile(folder.File("notes.txt")), "not a drawing");
}

// An unsupported extension is a usage error (exit 2), checked before anything is written: no
// plan.jpg appears.
TEST(RenderTest, RefusesAPictureKindItCannotWrite) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    const Outcome outcome = folder.Run({"render", "plan.ndw", "-o", "plan.jpg"});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_THAT(outcome.err, HasSubstr("must end in .svg or .png or .pdf"));
    EXPECT_FALSE(FileExists(folder.File("plan.jpg")));
}

TEST(ListTest, TextNamesKindIdentifierOutlineValuesAndSlab) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    const Outcome list = folder.Run({"list", "plan.ndw"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    // The example scene yields seven placements, two load cases and one material, and the list's
    // first line reports these counts.
    EXPECT_THAT(list.out, HasSubstr("plan.ndw: 7 FEM placements, 2 load cases, 1 materials"));
    EXPECT_THAT(list.out, HasSubstr("#2 wall  id "));
    EXPECT_THAT(list.out, HasSubstr("slab: \"Decke über EG\""));
    EXPECT_THAT(list.out, HasSubstr("outline: from (120, 120) to (6120, 120), 6.00 m"));
    // The springs as CountLagerbedValues left them: rigid vertically, free in rotation.
    EXPECT_THAT(list.out, HasSubstr("LagerbedZ=0 FederZ=-1.0 LagerbedRot1=3 FederRot1=0.0"));
}

} // namespace
} // namespace femplt::test
