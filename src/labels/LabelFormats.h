#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace femplt {

// Every label the elements show. A label text is a tag "&T" key "&T" followed
// by the visible text; the format strings below hold both.
enum class LabelKind {
    SlabWithBedding,
    Slab,
    ThicknessRegion,
    BeddingRegion,
    ReinforcementTexts,  // ReinMode 0
    ReinforcementValues, // ReinMode 1
    SpanDirection,
    ColumnRectangle,
    ColumnCircle,
    ColumnHollowRectangle,
    ColumnHollowCircle,
    Wall,
    DownstandBeam,
    TemperatureLoad,
    AreaLoad, // the key carries the corner number, -1 for the uniform value
    LineLoadConstant,
    LineLoadStart,
    LineLoadEnd,
    LineMomentStartTurned, // |M1| of a strong negative moment or a reversed line
    LineMomentStart,
    LineMomentEndTurned,
    LineMomentEnd,
    PointForce,
    PointMomentX,
    PointMomentY,
};

struct LabelFormat {
    LabelKind kind;
    const char* format;
};

// The one list of label formats. The compiler checks the arguments of every
// use against these strings, so they stay literal here.
inline constexpr LabelFormat kLabelFormats[] = {
    {LabelKind::SlabWithBedding, "&TFEMPLT-PLA&T%s %s, h=%.2lf cm / B=%.2lf kN/m3"},
    {LabelKind::Slab, "&TFEMPLT-PLA&T%s %s, h=%.2lf cm"},
    {LabelKind::ThicknessRegion, "&TFEMPLT-DIC&Th=%.2lf cm"},
    {LabelKind::BeddingRegion, "&TFEMPLT-BET&TB=%.2lf kN/m3"},
    {LabelKind::ReinforcementTexts, "&TFEMPLT-BEW&T%s %s/%.2lf/"},
    {LabelKind::ReinforcementValues, "&TFEMPLT-BEW&T%s %.2lf/%.2lf/%.2lf/"},
    // 0xB0 is the degree sign in Windows-1252.
    {LabelKind::SpanDirection, "&TFEMPLT-TRA&T%s %.2lf \xB0"},
    {LabelKind::ColumnRectangle, "&TFEMPLT-STU&T%s %s b/h=%.2lf cm/%.2lf cm"},
    {LabelKind::ColumnCircle, "&TFEMPLT-STU&T%s %s d=%.2lf cm"},
    {LabelKind::ColumnHollowRectangle,
     "&TFEMPLT-STU&T%s %s b/h=%.2lf cm/%.2lf cm / bi/hi=%.2lf cm/%.2lf cm"},
    {LabelKind::ColumnHollowCircle, "&TFEMPLT-STU&T%s %s d=%.2lf cm / di=%.2lf cm"},
    {LabelKind::Wall, "&TFEMPLT-WAN&T%s %s, h= %.2lf cm"},
    {LabelKind::DownstandBeam, "&TFEMPLT-UNT&T%s, b/h= %.2lf cm/%.2lf cm / bm=%.2lf cm"},
    {LabelKind::TemperatureLoad, "&TFEMPLT-TEM&T%.1lf/%.1lf \xB0"
                                 "C"},
    {LabelKind::AreaLoad, "&TFEMPLT-FLA-%d&Tqz=%.2lf kN/m2"},
    {LabelKind::LineLoadConstant, "&TFEMPLT-LIN-QZ0&Tqz=%.2lf kN/m"},
    {LabelKind::LineLoadStart, "&TFEMPLT-LIN-QZ1&Tqz1=%.2lf kN/m"},
    {LabelKind::LineLoadEnd, "&TFEMPLT-LIN-QZ2&Tqz2=%.2lf kN/m"},
    {LabelKind::LineMomentStartTurned, "&TFEMPLT-LIN-MA1&Tm1=%.2lf kN/m"},
    {LabelKind::LineMomentStart, "&TFEMPLT-LIN-M.1&Tm1=%.2lf kN/m"},
    {LabelKind::LineMomentEndTurned, "&TFEMPLT-LIN-MA2&Tm2=%.2lf kN/m"},
    {LabelKind::LineMomentEnd, "&TFEMPLT-LIN-M.2&Tm2=%.2lf kN/m"},
    {LabelKind::PointForce, "&TFEMPLT-PUN-FZ&TFz=%.2lf kN"},
    {LabelKind::PointMomentX, "&TFEMPLT-PUN-MX&TMx=%.2lf kNm"},
    {LabelKind::PointMomentY, "&TFEMPLT-PUN-MY&TMy=%.2lf kNm"},
};

inline constexpr std::size_t kLabelKindCount = std::size(kLabelFormats);

constexpr const char* LabelFormatOf(LabelKind kind) {
    return kLabelFormats[static_cast<std::size_t>(kind)].format;
}

// The tag's "&T" and the first ten characters of the key: what names an
// element kind among the texts a placement owns ("&TFEMPLT-PLA").
inline constexpr std::size_t kLabelKindPrefixLength = 12;

constexpr std::string_view LabelKindPrefix(LabelKind kind) {
    return std::string_view(LabelFormatOf(kind)).substr(0, kLabelKindPrefixLength);
}

// The key between the two "&T" ("FEMPLT-LIN-QZ1"); the area load's key still
// holds its "%d" for the corner.
constexpr std::string_view LabelKey(LabelKind kind) {
    constexpr std::string_view tag = "&T";
    const std::string_view format = LabelFormatOf(kind);
    const std::size_t keyEnd = format.find(tag, tag.size());
    return format.substr(tag.size(), keyEnd - tag.size());
}

namespace detail {
constexpr bool LabelFormatsInKindOrder() {
    for (std::size_t i = 0; i < kLabelKindCount; ++i)
        if (static_cast<std::size_t>(kLabelFormats[i].kind) != i)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::LabelFormatsInKindOrder(), "kLabelFormats must list the kinds in order");

} // namespace femplt
