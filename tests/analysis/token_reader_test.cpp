/*
 * Tests TokenReader, which reads a FILE block by block and yields blank-separated tokens. A token
 * longer than kMaxTokenLength is cut to that length and flagged overlong. The number helpers are
 * also tested: WholeInt and WholeDouble accept only text that is entirely one number within range,
 * while LeadingInt and LeadingDouble take the number at the start of the text.
 */
#include "analysis/NumberTokens.h"
#include "analysis/TokenReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using femplt::Token;
using femplt::TokenReader;

struct ReadTokens {
    std::vector<std::string> texts;
    std::vector<bool> overlong;
};

// Writes the content to a temporary file and reads it back with the given block size. It collects
// each token's text and its overlong flag.
ReadTokens Tokens(const std::string& content, std::size_t blockSize) {
    FILE* file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    // Without rewinding, the reader would start at the end of what was just written and find no
    // tokens.
    std::rewind(file);
    ReadTokens result;
    TokenReader reader(file, blockSize);
    Token token;
    while (reader.Next(token)) {
        result.texts.emplace_back(token.text);
        result.overlong.push_back(token.overlong);
    }
    std::fclose(file);
    return result;
}

TEST(TokenReader, TokensAcrossBlockBoundariesComeOutWhole) {
    // The content has CR LF, tabs, an empty line and blanks at both ends. Small blocks put
    // boundaries inside every token.
    const std::string content = " 12 345\r\n6789\t\tabcdefghij\n\nk ";
    for (std::size_t block : {1u, 2u, 3u, 5u, 7u, 64u}) {
        EXPECT_EQ(Tokens(content, block).texts,
                  (std::vector<std::string>{"12", "345", "6789", "abcdefghij", "k"}))
            << "block " << block;
    }
    EXPECT_TRUE(Tokens("", 4).texts.empty());
    EXPECT_TRUE(Tokens(" \r\n\t ", 2).texts.empty());
}

TEST(TokenReader, OverlongTokensKeepTheirStartAndLeaveTheNextTokenIntact) {
    // The huge token is longer than several blocks at each tested size.
    const std::string huge(3 * TokenReader::kMaxTokenLength + 11, 'x');
    for (std::size_t block : {3u, 100u, 4096u}) {
        const ReadTokens tokens = Tokens("a " + huge + " b", block);
        ASSERT_EQ(tokens.texts.size(), 3u) << block;
        // The first kMaxTokenLength characters are kept and the rest of the token is skipped, so
        // "b" still comes out whole next.
        EXPECT_EQ(tokens.texts[1], std::string(TokenReader::kMaxTokenLength, 'x'));
        EXPECT_EQ(tokens.overlong, (std::vector<bool>{false, true, false}));
        EXPECT_EQ(tokens.texts[2], "b");
    }
    const std::string exact(TokenReader::kMaxTokenLength, 'y');
    // A token of exactly the maximum length is not overlong.
    EXPECT_EQ(Tokens(exact, 7).overlong, std::vector<bool>{false});
}

TEST(NumberTokens, WholeAndLeadingNumbers) {
    using femplt::LeadingDouble;
    using femplt::LeadingInt;
    using femplt::WholeDouble;
    using femplt::WholeInt;
    EXPECT_EQ(WholeInt("42"), 42);
    EXPECT_EQ(WholeInt("+7"), 7);
    EXPECT_EQ(WholeInt("-2147483648"), -2147483648);
    // -2147483648 fits in an int, but 2147483648 does not and gives no value.
    EXPECT_EQ(WholeInt("2147483648"), std::nullopt);
    EXPECT_EQ(WholeInt("4x"), std::nullopt);
    EXPECT_EQ(WholeInt("-"), std::nullopt);
    EXPECT_EQ(WholeDouble("1.5e3"), 1500.0);
    EXPECT_EQ(WholeDouble("+0.25"), 0.25);
    // Overflow and "inf" give no value.
    EXPECT_EQ(WholeDouble("1e999"), std::nullopt);
    EXPECT_EQ(WholeDouble("inf"), std::nullopt);
    EXPECT_EQ(WholeDouble("+-1"), std::nullopt);
    EXPECT_EQ(LeadingInt("5abc"), 5);
    EXPECT_EQ(LeadingInt("abc"), std::nullopt);
    // Forty nines are clamped to 2147483647 rather than refused.
    EXPECT_EQ(LeadingInt(std::string(40, '9')), 2147483647);
    EXPECT_EQ(LeadingDouble("7.5abc"), 7.5);
    // A number may start with "." and no digit before it.
    EXPECT_EQ(LeadingDouble(".5"), 0.5);
    EXPECT_EQ(LeadingDouble("x1"), std::nullopt);
}

} // namespace
