#include "kdplt/SolverArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using femplt::kdplt::ParseSolverArguments;
using femplt::kdplt::SolverArguments;

namespace {

SolverArguments Parsed(const std::vector<std::string>& arguments) {
    const auto result = ParseSolverArguments(arguments);
    if (const auto* message = std::get_if<std::string>(&result))
        ADD_FAILURE() << "rejected: " << *message;
    return std::get_if<SolverArguments>(&result) ? std::get<SolverArguments>(result)
                                                 : SolverArguments{};
}

} // namespace

TEST(SolverArguments, TheLibrarysMeshRunLine) {
    const SolverArguments run = Parsed({"/S", "/A", "/w/input.asc", "/MESH", "/w/mesh.msh"});
    EXPECT_TRUE(run.silent);
    EXPECT_TRUE(run.automatic);
    EXPECT_EQ(run.inputPath, "/w/input.asc");
    EXPECT_EQ(run.meshPath, "/w/mesh.msh");
    EXPECT_FALSE(run.resultsPath);
}

TEST(SolverArguments, TheLibrarysResultsRunLineWithoutSilence) {
    const SolverArguments run =
        Parsed({"/A", "C:\\W\\input.asc", "/MESH", "C:\\W\\mesh.msh", "/RESULTS", "C:\\W\\R.asf"});
    EXPECT_FALSE(run.silent);
    EXPECT_TRUE(run.automatic);
    EXPECT_EQ(run.resultsPath.value_or(""), "C:\\W\\R.asf");
}

TEST(SolverArguments, SwitchesIgnoreCaseAndPathsMayLookLikeSwitches) {
    const SolverArguments run = Parsed({"/s", "/RESULTS", "/mesh", "/S"});
    EXPECT_TRUE(run.silent);
    EXPECT_EQ(run.inputPath, "/RESULTS");
    EXPECT_EQ(run.meshPath, "/S");
}

TEST(SolverArguments, RejectsWhatDoesNotFitTheGrammar) {
    const std::vector<std::vector<std::string>> rejected = {
        {},
        {"/S", "/A"},
        {"in.asc"},
        {"in.asc", "/MESH"},
        {"in.asc", "/MESH", ""},
        {"", "/MESH", "mesh.msh"},
        {"in.asc", "mesh.msh"},
        {"/S", "/S", "in.asc", "/MESH", "mesh.msh"},
        {"in.asc", "/MESH", "mesh.msh", "/RESULTS"},
        {"in.asc", "/MESH", "mesh.msh", "/RESULTS", "r.asf", "extra"},
        {"in.asc", "/MESH", "mesh.msh", "/X"},
    };
    for (const auto& arguments : rejected) {
        std::string line;
        for (const std::string& argument : arguments)
            line += "[" + argument + "]";
        const auto result = ParseSolverArguments(arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << line;
        EXPECT_FALSE(std::get<std::string>(result).empty()) << line;
    }
}
