// A command killed at any moment leaves a sound drawing that holds the last committed
// state: SQLite's journal undoes what the killed process had not committed.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace femplt::test {
namespace {

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// Counts the entries of the "placements" array in the JSON that ListJson gives for the named
// drawing, which defaults to plan.ndw.
std::size_t Placements(const FempltFolder& folder, const std::string& drawing = "plan.ndw") {
    return folder.ListJson(drawing)["placements"].size();
}

// Delays spread over the run's phases (opening, collecting, solving, placing).
std::chrono::microseconds Delay(int attempt) {
    // Grows by 37 ms per step: step 0 gives 5 ms and step 9 gives 5000 + 333000 = 338000 µs.
    return std::chrono::microseconds(5000 + 37000 * attempt);
}

TEST(KillTest, AKilledMeshOrResultsRunLeavesASoundDrawing) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    // The count before any mesh run, which is the lower of the two counts a killed run may leave.
    const std::size_t elements = Placements(folder);
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        // Even attempts run mesh and odd ones run results. The delay uses attempt / 2, so each
        // delay is tried once with each command, e.g. attempts 4 and 5 both wait 79 ms.
        const bool results = attempt % 2 == 1;
        folder.RunAndKill({results ? "results" : "mesh", "plan.ndw", "--yes"}, Delay(attempt / 2));
        // ASSERT stops the loop at the first broken file, since later counts would be meaningless.
        ASSERT_EQ(IntegrityCheck(folder.File("plan.ndw")), "ok");
        // All of a mesh run or none of it: the elements and at most one mesh.
        const std::size_t now = Placements(folder);
        EXPECT_TRUE(now == elements || now == elements + 1) << now;
    }
    // Still a drawing to work on.
    EXPECT_EQ(folder.Run({"results", "plan.ndw", "--yes"}).exitCode, 0);
}

TEST(KillTest, AKilledAddLeavesAllOrNothing) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    // whole.ndw gets the same add run to completion, so its count is what a finished add on
    // plan.ndw must show.
    folder.CreateDrawing("whole.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    ASSERT_EQ(folder.Run({"add", "whole.ndw", ExamplePath("l-shaped-office-slab.json")}).exitCode,
              0);
    const std::size_t before = Placements(folder);
    const std::size_t whole = Placements(folder, "whole.ndw");
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE(attempt);
        // Delays run from 1 ms to 1000 + 2500 * 9 = 23500 µs.
        folder.RunAndKill({"add", "plan.ndw", ExamplePath("l-shaped-office-slab.json")},
                          std::chrono::microseconds(1000 + 2500 * attempt));
        ASSERT_EQ(IntegrityCheck(folder.File("plan.ndw")), "ok");
        const std::size_t now = Placements(folder);
        // Any count between the two would mean the add was partly applied.
        ASSERT_TRUE(now == before || now == whole) << now;
        if (now == whole) {
            return; // it finished before the kill
        }
    }
}

// Each attempt may or may not have moved something, but a move never changes how many placements
// there are. So the count must match before whatever moment the kill hit, and check must still
// accept the drawing.
TEST(KillTest, AKilledMoveLeavesTheElementsWhole) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("l-shaped-office-slab.json"));
    const std::size_t before = Placements(folder);
    for (int attempt = 0; attempt < 10; ++attempt) {
        SCOPED_TRACE(attempt);
        folder.RunAndKill({"move", "plan.ndw", "--box", "-100,-100,16000,14000", "--by=10,0"},
                          std::chrono::microseconds(1000 + 4000 * attempt));
        ASSERT_EQ(IntegrityCheck(folder.File("plan.ndw")), "ok");
        EXPECT_EQ(Placements(folder), before);
        EXPECT_EQ(folder.Run({"check", "plan.ndw"}).exitCode, 0);
    }
}

} // namespace
} // namespace femplt::test
