/*
 * Tests for the message text catalogue. `CatalogueText` picks one line of a numbered text by its
 * zero-based sub number and cuts it to a length. `CatalogueMultiLineText` returns the whole text.
 * Solver errors map `kSolverErrorMessageBase + code` to `kSolverErrorTexts`, and only codes from 1
 * to `kLargestSolverErrorCode` have messages.
 */
#include "platform/hostui/MessageNumbers.h"
#include "platform/hostui/SolverErrorTexts.h"
#include "platform/hostui/TextCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TextCatalogue, DrawingFileTextIsUsableInsideAFileName) {
    const std::string text = femplt::CatalogueText(femplt::kDrawingFileText, 0, 80);
    ASSERT_FALSE(text.empty());
    // The text is used inside file names, so it must contain no blanks, quotes, wildcards, path
    // separators or line breaks.
    EXPECT_EQ(text.find_first_of(" \"*/:<>?\\|\n"), std::string::npos) << text;
    // The whole text equals its first line cut to 80 characters. So it is a single line of at most
    // 80 characters.
    EXPECT_EQ(femplt::CatalogueMultiLineText(femplt::kDrawingFileText), text);
}

TEST(TextCatalogue, EveryMessageTheLibraryShowsHasAText) {
    for (int number : {femplt::kSolverNotStartableMessage, femplt::kNoMeshQuestion})
        EXPECT_FALSE(femplt::CatalogueMultiLineText(number).empty()) << number;
    // Each table entry must come back unchanged through the base offset, for example a code of 5
    // under `kSolverErrorMessageBase + 5`.
    for (const femplt::SolverErrorText& entry : femplt::kSolverErrorTexts)
        EXPECT_EQ(femplt::CatalogueMultiLineText(femplt::kSolverErrorMessageBase + entry.code),
                  entry.text);
}

TEST(TextCatalogue, SolverCodesWithoutATextNameTheCode) {
    // 4711 is within the solver's range but has no table entry, so the catalogue builds a text
    // that names the code.
    const std::string text = femplt::CatalogueMultiLineText(femplt::kSolverErrorMessageBase + 4711);
    EXPECT_NE(text.find("4711"), std::string::npos) << text;
    // Outside the solver's range there is no message.
    EXPECT_EQ(femplt::CatalogueMultiLineText(femplt::kSolverErrorMessageBase), "");
    EXPECT_EQ(femplt::CatalogueMultiLineText(femplt::kSolverErrorMessageBase +
                                             femplt::kLargestSolverErrorCode + 1),
              "");
    EXPECT_EQ(femplt::CatalogueMultiLineText(1), "");
}

TEST(TextCatalogue, SolverErrorCodesAreUnique) {
    std::set<int> codes;
    for (const femplt::SolverErrorText& entry : femplt::kSolverErrorTexts) {
        // `insert` reports false for a code already seen, which flags any duplicate in the table.
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
        EXPECT_GT(entry.code, 0);
        EXPECT_LE(entry.code, femplt::kLargestSolverErrorCode);
    }
}

TEST(TextCatalogue, SubNumberSelectsALineAndLengthCutsIt) {
    const int number = femplt::kSolverNotStartableMessage; // a two-line text
    const std::string whole = femplt::CatalogueMultiLineText(number);
    const std::size_t newline = whole.find('\n');
    ASSERT_NE(newline, std::string::npos);

    // A length of 1000 is larger than either line, so each line comes back whole. Sub number 1 is
    // the text after the first line break.
    EXPECT_EQ(femplt::CatalogueText(number, 0, 1000), whole.substr(0, newline));
    EXPECT_EQ(femplt::CatalogueText(number, 1, 1000), whole.substr(newline + 1));
    EXPECT_EQ(femplt::CatalogueText(number, 0, 10), whole.substr(0, 10));
    EXPECT_EQ(femplt::CatalogueText(number, 2, 1000), "");
    // A negative sub number or a missing text number gives an empty string, not an error.
    EXPECT_EQ(femplt::CatalogueText(number, -1, 1000), "");
    EXPECT_EQ(femplt::CatalogueText(999999, 0, 80), "");
}

} // namespace
