// The label format table, the growing formatter and the numbered texts.
#include "labels/GetTextFromID.h"
#include "labels/LabelFormats.h"
#include "labels/TextFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using femplt::LabelKind;

// Each entry's format must open with the tag "&TFEMPLT-" and close it with a second "&T". It must
// also agree with both lookups: the key is the text between the two markers, and the kind prefix
// is the first 12 characters.
TEST(LabelFormats, EveryFormatIsATagAndAVisibleText) {
    for (const femplt::LabelFormat& entry : femplt::kLabelFormats) {
        const std::string format = entry.format;
        SCOPED_TRACE(format);
        EXPECT_EQ(format.rfind("&TFEMPLT-", 0), 0u);
        // Searching from index 2 skips the opening marker, so for "&TFEMPLT-DIC&Th=..." tagEnd is
        // 12 and the key is "FEMPLT-DIC".
        const std::size_t tagEnd = format.find("&T", 2);
        ASSERT_NE(tagEnd, std::string::npos);
        EXPECT_EQ(femplt::LabelKey(entry.kind), format.substr(2, tagEnd - 2));
        EXPECT_EQ(femplt::LabelKindPrefix(entry.kind), format.substr(0, 12));
    }
}

// The set collapses kinds that share a prefix, such as the several LIN and PUN loads, so exactly
// these twelve element prefixes must occur.
TEST(LabelFormats, ElementKindPrefixesAreTheOnesPlacementsAreSearchedBy) {
    std::set<std::string> prefixes;
    for (const femplt::LabelFormat& entry : femplt::kLabelFormats)
        prefixes.insert(std::string(femplt::LabelKindPrefix(entry.kind)));
    EXPECT_EQ(prefixes, std::set<std::string>({"&TFEMPLT-PLA", "&TFEMPLT-DIC", "&TFEMPLT-BET",
                                               "&TFEMPLT-BEW", "&TFEMPLT-TRA", "&TFEMPLT-STU",
                                               "&TFEMPLT-WAN", "&TFEMPLT-UNT", "&TFEMPLT-TEM",
                                               "&TFEMPLT-FLA", "&TFEMPLT-LIN", "&TFEMPLT-PUN"}));
}

TEST(LabelFormats, LoadKeysNameTheValueShown) {
    // The area key keeps a "%d" that is filled with the corner index, giving "FEMPLT-FLA-0" for a
    // corner and "FEMPLT-FLA--1" for the uniform label.
    EXPECT_EQ(femplt::LabelKey(LabelKind::AreaLoad), "FEMPLT-FLA-%d");
    EXPECT_EQ(femplt::LabelKey(LabelKind::LineLoadConstant), "FEMPLT-LIN-QZ0");
    EXPECT_EQ(femplt::LabelKey(LabelKind::LineMomentStart), "FEMPLT-LIN-M.1");
    EXPECT_EQ(femplt::LabelKey(LabelKind::LineMomentEndTurned), "FEMPLT-LIN-MA2");
    EXPECT_EQ(femplt::LabelKey(LabelKind::PointMomentY), "FEMPLT-PUN-MY");
}

TEST(LabelFormats, DegreeSignIsTheSingleByteB0) {
    const std::string span = femplt::LabelFormatOf(LabelKind::SpanDirection);
    // Both texts must end in the single byte 0xB0, not in a multi-byte encoding of the sign.
    EXPECT_EQ(span.substr(span.size() - 2), std::string(" \xB0"));
    const std::string temperature = femplt::LabelFormatOf(LabelKind::TemperatureLoad);
    EXPECT_EQ(temperature.substr(temperature.size() - 3), std::string(" \xB0") + "C");
}

TEST(FormatText, GrowsToAnyLength) {
    EXPECT_EQ(femplt::FormatText("%s=%.2lf", "h", 20.0), "h=20.00");
    EXPECT_EQ(femplt::FormatText("%s", ""), "");
    // An argument of 1 << 20 bytes checks that the result grows to fit instead of being cut at a
    // fixed buffer size.
    const std::string longText(1 << 20, 'z');
    EXPECT_EQ(femplt::FormatText("<%s>", longText.c_str()), "<" + longText + ">");
}

TEST(GetTextFromID, SingleLineTextsAreOneLineOfAtMost80Characters) {
    // 601723 has two lines in the catalogue.
    const std::string whole = GetTextFromID(601723, true, 5);
    const std::size_t lineEnd = whole.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    // The substr with 80 caps each line: index 0 gives the first line, and index 1 gives the text
    // after the newline, each at most 80 characters.
    EXPECT_EQ(GetTextFromID(601723, false, 0), whole.substr(0, std::min<std::size_t>(lineEnd, 80)));
    EXPECT_EQ(GetTextFromID(601723, false, 1), whole.substr(lineEnd + 1, 80));
    EXPECT_LE(GetTextFromID(601723, false, 0).size(), 80u);
    EXPECT_EQ(GetTextFromID(200127, false, 0), "Drawing");
    EXPECT_EQ(GetTextFromID(200127, true, 0), "Drawing");
    EXPECT_EQ(GetTextFromID(1, false, 0), "");
}

} // namespace
