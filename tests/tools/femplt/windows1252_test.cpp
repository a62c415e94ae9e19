// The one converter between the drawing's Windows-1252 texts and UTF-8.
#include "femplt/Windows1252.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace femplt {
namespace {

using ::testing::HasSubstr;

// The five bytes that Windows-1252 leaves unassigned, which cannot round-trip.
bool IsUndefinedByte(int byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(Windows1252Test, EveryDefinedByteSurvivesTheRoundTrip) {
    // Starts at 1: byte 0 is left out because Utf8ToWindows1252 refuses U+0000, as the last test
    // shows.
    for (int byte = 1; byte < 256; ++byte) {
        if (IsUndefinedByte(byte)) {
            continue;
        }
        const std::string original(1, static_cast<char>(byte));
        // Byte to UTF-8 and back must return the same single byte with ok set.
        const Windows1252Conversion back = Utf8ToWindows1252(Windows1252ToUtf8(original));
        ASSERT_TRUE(back.ok) << byte << ": " << back.problem;
        EXPECT_EQ(back.bytes, original) << byte;
    }
}

TEST(Windows1252Test, TheCharactersOfSlabLabelsHaveTheirBytes) {
    EXPECT_EQ(Utf8ToWindows1252("°").bytes, "\xB0");
    EXPECT_EQ(Utf8ToWindows1252("€").bytes, "\x80");
    // Several characters in one string convert byte by byte, and the spaces stay 0x20.
    EXPECT_EQ(Utf8ToWindows1252("Ø ü ß –").bytes, "\xD8 \xFC \xDF \x96");
    EXPECT_EQ(Windows1252ToUtf8("12\xB0 C"), "12° C");
}

TEST(Windows1252Test, UndefinedBytesShowAsReplacementCharacters) {
    // The unassigned byte 0x81 turns into U+FFFD, whose UTF-8 form is EF BF BD, instead of
    // failing.
    EXPECT_EQ(Windows1252ToUtf8("a\x81z"), "a\xEF\xBF\xBDz");
}

struct Refusal {
    const char* utf8;
    const char* reason;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.reason;
}

class Windows1252RefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(Windows1252RefusalTest, SaysWhy) {
    const Windows1252Conversion converted = Utf8ToWindows1252(GetParam().utf8);
    EXPECT_FALSE(converted.ok);
    // A refused conversion returns no partial bytes, only the problem text.
    EXPECT_TRUE(converted.bytes.empty());
    EXPECT_THAT(converted.problem, HasSubstr(GetParam().reason));
}

// The cases are characters outside Windows-1252 and malformed UTF-8. "a\xC3" breaks off at byte 2,
// counted from 1. U+0081 is valid UTF-8, but its byte 0x81 is unassigned in Windows-1252, so it is
// refused too.
INSTANTIATE_TEST_SUITE_P(
    Texts, Windows1252RefusalTest,
    ::testing::Values(Refusal{"Decke 中", "U+4E2D '中' has no Windows-1252 form"},
                      Refusal{"≤ 5", "U+2264"}, Refusal{"\xF0\x9F\x99\x82", "U+1F642"},
                      Refusal{"a\xC3", "not valid UTF-8 (at byte 2)"},
                      Refusal{"\xC0\xAF", "not valid UTF-8"},     // overlong "/"
                      Refusal{"\xED\xA0\x80", "not valid UTF-8"}, // a surrogate
                      Refusal{"\xC2\x81", "U+0081"}));

TEST(Windows1252Test, RefusesTheNulCharacter) {
    // The length 3 keeps the embedded NUL, which a plain literal would cut off.
    const Windows1252Conversion converted = Utf8ToWindows1252(std::string("a\0b", 3));
    EXPECT_FALSE(converted.ok);
    EXPECT_THAT(converted.problem, HasSubstr("U+0000"));
}

} // namespace
} // namespace femplt
