// docs/scene.md and the program agree: every example in it is a scene femplt accepts,
// and each kind's field table lists exactly the fields the kind takes.
#include "FempltProgram.h"
#include "femplt/SceneKind.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace femplt::test {
namespace {

std::string SceneDocument() {
    // scene.md is read from the folder that FEMPLT_DOCS_DIR names.
    return ReadFile(std::string(FEMPLT_DOCS_DIR) + "/scene.md");
}

std::vector<std::string> JsonBlocks(const std::string& text) {
    std::vector<std::string> blocks;
    // [\s\S] matches newlines, which . does not in ECMAScript regexes. The lazy *? stops at the
    // first closing fence, so neighbouring blocks stay apart.
    const std::regex block("```json\n([\\s\\S]*?)```");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), block);
         it != std::sregex_iterator(); ++it) {
        blocks.push_back((*it)[1]);
    }
    return blocks;
}

// The section of a kind: from its heading to the next one.
std::string KindSection(const std::string& text, const std::string& kind) {
    // The heading must be exactly "### kind" on a line of its own. An empty result signals that it
    // is absent, and the test turns that into a failure.
    const std::size_t start = text.find("\n### " + kind + "\n");
    if (start == std::string::npos) {
        return {};
    }
    // Searching from start + 5 skips this heading's own "\n### ". The next "\n#" is a heading of
    // any level, or the document runs to its end.
    const std::size_t end = text.find("\n#", start + 5);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The names in the first column of the section's table; "`A1` … `A4`" stands for four.
std::set<std::string> DocumentedFields(const std::string& section) {
    std::set<std::string> names;
    // Captures the first cell of each table row. The separator row holds no backticked names and
    // adds nothing.
    const std::regex row("\n\\| ([^|]*) \\|");
    // Splits a name into letters and trailing digits, so a range can be expanded: "`A1` … `A4`"
    // gives A1, A2, A3 and A4.
    const std::regex name("`([A-Za-z]+)([0-9]*)`");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), row);
         it != std::sregex_iterator(); ++it) {
        const std::string cell = (*it)[1];
        std::vector<std::pair<std::string, std::string>> found;
        for (auto n = std::sregex_iterator(cell.begin(), cell.end(), name);
             n != std::sregex_iterator(); ++n) {
            found.emplace_back((*n)[1], (*n)[2]);
        }
        if (found.size() == 2 && cell.find("…") != std::string::npos &&
            found[0].first == found[1].first) {
            for (int i = std::stoi(found[0].second); i <= std::stoi(found[1].second); ++i) {
                names.insert(found[0].first + std::to_string(i));
            }
            continue;
        }
        for (const auto& [stem, number] : found) {
            names.insert(stem + number);
        }
    }
    // Drops the header row's "Field".
    names.erase("Field");
    return names;
}

TEST(SceneDocumentTest, EveryKindHasItsFieldsListedExactly) {
    const std::string text = SceneDocument();
    for (const SceneKind* kind : AllSceneKinds()) {
        const std::string section = KindSection(text, kind->Name());
        ASSERT_FALSE(section.empty()) << "no section for " << kind->Name();
        std::set<std::string> accepted;
        for (const SceneFieldDescription& field : kind->Fields()) {
            accepted.insert(field.name);
        }
        // The documented set must equal the accepted set, so a field missing from either side
        // fails. The section must also mention the kind's class name.
        EXPECT_EQ(DocumentedFields(section), accepted) << kind->Name();
        EXPECT_NE(section.find(kind->ClassName()), std::string::npos) << kind->Name();
    }
}

TEST(SceneDocumentTest, EveryExampleIsASceneFempltAccepts) {
    const std::vector<std::string> blocks = JsonBlocks(SceneDocument());
    const FempltFolder folder;
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const nlohmann::json block = nlohmann::json::parse(blocks[i]);
        nlohmann::json scene = block;
        // A block with "kind" is one element example. It is placed into a scene with one load case
        // and a 10 m by 8 m slab; a slab example replaces that slab instead of adding a second.
        // Blocks without "kind" are read as whole scenes.
        if (block.contains("kind")) {
            kinds.insert(block["kind"].get<std::string>());
            // An element example goes onto the slab the document describes.
            scene = nlohmann::json::parse(R"({"loadCases": [{"number": 1, "name": "G"}],
                "elements": [{"kind": "slab", "Name": "Doc",
                "Polygon": [[0, 0], [10000, 0], [10000, 8000], [0, 8000]]}]})");
            if (block["kind"] == "slab") {
                scene["elements"].clear();
            }
            scene["elements"].push_back(block);
        }
        // Each block gets its own drawing, while scene.json is rewritten each time.
        const std::string drawing = "doc" + std::to_string(i) + ".ndw";
        WriteFile(folder.File("scene.json"), scene.dump());
        ASSERT_EQ(folder.Run({"init", drawing}).exitCode, 0);
        const Outcome add = folder.Run({"add", drawing, "scene.json"});
        EXPECT_EQ(add.exitCode, 0) << blocks[i] << add.err;
        const Outcome check = folder.Run({"check", drawing});
        EXPECT_EQ(check.exitCode, 0) << blocks[i] << check.out;
    }
    // Distinct kinds among the examples must number as many as the scene kinds.
    EXPECT_EQ(kinds.size(), AllSceneKinds().size()) << "one example per kind";
}

} // namespace
} // namespace femplt::test
