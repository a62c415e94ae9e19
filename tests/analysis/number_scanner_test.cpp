/*
 * Tests NumberScanner, which reads whitespace-separated int and double tokens forward from a
 * begin/end range and may look up to kReadAhead bytes beyond end. Text pads every input with '7'
 * bytes, so a scanner that let those bytes into a token would produce wrong digits instead of a
 * clean stop. Each Read call advances past the token it reads, and results are compared with the
 * general parsers WholeInt and WholeDouble.
 */
#include "analysis/NumberScanner.h"
#include "analysis/NumberTokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using femplt::NumberScanner;

// Text with the readable bytes the scanner may look at behind its end; they
// hold digits so that reading past the end cannot go unnoticed.
class Text {
public:
    // m_size keeps only the content length, so the scanner's end excludes the padding.
    explicit Text(const std::string& content)
        : m_bytes(content + std::string(NumberScanner::kReadAhead, '7')), m_size(content.size()) {}
    NumberScanner Scanner() const { return {m_bytes.data(), m_bytes.data() + m_size}; }

private:
    std::string m_bytes;
    std::size_t m_size;
};

TEST(NumberScanner, NumbersReadAlikeWhereverTheyFallInABlock) {
    const std::string content = "12 -3.25\r\n+7 1e3\t0.000001 -0 123456789.123456789 2147483647";
    // Shifting the text moves every token across the 64-byte steps of the scan,
    // and the last one ends exactly at the end of the text.
    for (std::size_t shift = 0; shift <= 70; ++shift) {
        // Shifts from 0 to 70 push every token across a 64-byte boundary at least once.
        const Text text(std::string(shift, ' ') + content);
        NumberScanner scanner = text.Scanner();
        int i = 0;
        double d = 0.0;
        EXPECT_TRUE(scanner.ReadInt(i) && i == 12) << shift;
        EXPECT_TRUE(scanner.ReadDouble(d) && d == -3.25) << shift;
        EXPECT_TRUE(scanner.ReadInt(i) && i == 7) << shift;
        EXPECT_TRUE(scanner.ReadDouble(d) && d == 1000.0) << shift;
        EXPECT_TRUE(scanner.ReadDouble(d) && d == 0.000001) << shift;
        // Negative zero must keep its sign bit, which an equality test alone cannot see because
        // -0.0 == 0.0.
        EXPECT_TRUE(scanner.ReadDouble(d) && d == 0.0 && std::signbit(d)) << shift;
        EXPECT_TRUE(scanner.ReadDouble(d) && d == 123456789.123456789) << shift;
        EXPECT_TRUE(scanner.ReadInt(i) && i == 2147483647) << shift;
        // After the last token ends exactly at the end of the text, a further read must fail.
        EXPECT_FALSE(scanner.ReadInt(i)) << shift;
    }
}

TEST(NumberScanner, AnythingButAWholeNumberFails) {
    struct Case {
        const char* content;
        bool asInt;
    } cases[] = {
        {"1.5", true},    {"2147483648", true}, {"-2147483649", true}, {"7x", true},
        {"-", true},      {"", true},           {"12345678x", true},   {"1-2", true},
        {"   ", false},   {"1.5.2", false},     {"nan", false},        {"inf", false},
        {"1e400", false}, {"0x10", false},      {"--1", false},        {"+", false},
        {"1.2x", false},  {"12-4.5", false},    {"-.", false},         {"1.2.", false},
    };
    for (const Case& c : cases) {
        const Text text(c.content);
        NumberScanner scanner = text.Scanner();
        int i = 0;
        double d = 0.0;
        EXPECT_FALSE(c.asInt ? scanner.ReadInt(i) : scanner.ReadDouble(d)) << c.content;
    }
}

// The digit-word forms must give exactly what the general parser gives.
TEST(NumberScanner, FastFormsAgreeWithTheGeneralParser) {
    std::vector<std::string> numbers = {
        "0",         "-0",          "+5",   "00000001",          "99999999",
        "123456789", "-2147483648", "0.5",  "-0.000001",         "1.",
        ".5",        "-.5",         "+.25", "99999999.9999999",  "12345678.12345678",
        "0.1",       "2.675",       "1e5",  "4503599627370497.5"};
    std::mt19937 random(11);
    std::uniform_real_distribution<double> value(-1e8, 1e8);
    for (int i = 0; i < 2000; ++i) {
        char formatted[64];
        // Between 0 and 9 decimals and a divisor of up to 1000 vary length and magnitude; the
        // fixed seed keeps the list the same on every run.
        std::snprintf(formatted, sizeof formatted, "%.*f", i % 10, value(random) / (1 + i % 1000));
        numbers.emplace_back(formatted);
    }
    for (const std::string& number : numbers) {
        double d = 0.0;
        // The double read sees a trailing space, while the int read runs to the very end of the
        // text, covering both ways a token can end.
        const Text spaced(number + " ");
        NumberScanner doubles = spaced.Scanner();
        EXPECT_TRUE(doubles.ReadDouble(d)) << number;
        EXPECT_EQ(d, femplt::WholeDouble(number).value()) << number;
        int i = 0;
        const Text text(number);
        NumberScanner ints = text.Scanner();
        const auto expected = femplt::WholeInt(number);
        // ReadInt must succeed exactly when WholeInt does, so "0.5" and "1." fail as ints while
        // "00000001" reads as 1.
        EXPECT_EQ(ints.ReadInt(i), expected.has_value()) << number;
        if (expected) {
            EXPECT_EQ(i, *expected) << number;
        }
    }
}

TEST(NumberScanner, OverlongTokensFailWithoutReadingPastThem) {
    // A token one longer than kMaxTokenLength fails even though its value is just 1 or 0.5, while
    // one of exactly kMaxTokenLength digits still reads, and the next token is found after it.
    const std::string zeros(NumberScanner::kMaxTokenLength + 50, '0');
    int i = 0;
    double d = 0.0;
    const Text longInt(zeros + "1 " + zeros + ".5");
    EXPECT_FALSE(longInt.Scanner().ReadInt(i));
    const Text longDouble("0." + zeros + "5 1");
    EXPECT_FALSE(longDouble.Scanner().ReadDouble(d));
    const Text longest(std::string(NumberScanner::kMaxTokenLength - 1, '0') + "9 4");
    NumberScanner scanner = longest.Scanner();
    EXPECT_TRUE(scanner.ReadInt(i) && i == 9);
    EXPECT_TRUE(scanner.ReadInt(i) && i == 4);
}

TEST(NumberScanner, SkippingTokensLandsOnTheNextOne) {
    std::string content;
    for (int n = 0; n < 100; ++n) {
        // Token n holds the value n, separated by CRLF, tab plus spaces or a space, so skipping k
        // tokens must land on the value k.
        content += std::to_string(n) + (n % 7 == 0 ? "\r\n" : n % 3 == 0 ? "\t  " : " ");
    }
    const Text text(content);
    for (int skipped : {0, 1, 9, 20, 33, 64, 99}) {
        NumberScanner scanner = text.Scanner();
        int i = -1;
        ASSERT_TRUE(scanner.SkipTokens(static_cast<std::uint64_t>(skipped))) << skipped;
        EXPECT_TRUE(scanner.ReadInt(i) && i == skipped) << skipped;
    }
    NumberScanner all = text.Scanner();
    int i = 0;
    // Skipping all 100 tokens succeeds and leaves nothing to read; asking to skip 101 fails.
    EXPECT_TRUE(all.SkipTokens(100));
    EXPECT_FALSE(all.ReadInt(i));
    EXPECT_FALSE(text.Scanner().SkipTokens(101));
}

} // namespace
