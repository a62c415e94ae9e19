// Commands that only read a drawing never create or rewrite one: a file that is not a
// drawing is refused and left as it was, byte for byte.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;

void WriteOtherDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

TEST(DrawingFilesTest, ReadingCommandsRefuseWhatIsNoDrawingAndLeaveIt) {
    const FempltFolder folder;
    const std::vector<std::pair<std::string, std::string>> files{
        {"empty.ndw", ""},
        {"one-byte.ndw", "x"},
        {"garbage.ndw", "\x7f"
                        "ELF not a database at all"},
    };
    for (const auto& [name, content] : files) {
        WriteFile(folder.File(name), content);
    }
    WriteOtherDatabase(folder.File("other.ndw"));
    for (const std::string name : {"empty.ndw", "one-byte.ndw", "garbage.ndw", "other.ndw"}) {
        const std::string before = ReadFile(folder.File(name));
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"list", name},
              {"check", name},
              {"render", name, "-o", folder.File("plan.png")},
              {"results", "show", name}}) {
            SCOPED_TRACE(name + " " + command[0]);
            const Outcome outcome = folder.Run(command);
            EXPECT_EQ(outcome.exitCode, 1);
            EXPECT_THAT(outcome.err, HasSubstr("not a drawing"));
            EXPECT_EQ(ReadFile(folder.File(name)), before);
        }
    }
}

// A name of up to 251 bytes works end to end; a longer one, for which the database could
// not keep its journal files beside the drawing, is refused before anything is written.
TEST(DrawingFilesTest, LongNamesWorkUpToWhatTheJournalLeavesRoomFor) {
    const FempltFolder folder;
    const std::string longest = std::string(247, 'a') + ".ndw";
    folder.CreateDrawing(longest, ExamplePath("flat-slab-on-four-walls.json"));
    EXPECT_EQ(folder.Run({"check", longest}).exitCode, 0);

    const std::string tooLong = std::string(248, 'b') + ".ndw";
    const Outcome refused = folder.Run({"init", tooLong});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("longer than 251 bytes"));
    EXPECT_FALSE(FileExists(folder.File(tooLong)));
}

} // namespace
} // namespace femplt::test
