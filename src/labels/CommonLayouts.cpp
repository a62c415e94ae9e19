/*
 * Builds the label layouts shared by several elements from the placement helpers. It also turns an
 * optional layout into a host text, so element code can pass a missing layout straight through and
 * get NoLabel.
 */
#include "labels/CommonLayouts.h"

#include "labels/LabelPlacement.h"

#include <utility>

namespace {
constexpr int kCentredStartPoint = 5;
constexpr int kAlongLineStartPoint = 6;
} // namespace

std::optional<femplt::LabelLayout> femplt::LabelAtVertexMean(std::string text,
                                                             const CStdPoint3DArray& outline) {
    const std::optional<CStdPoint2D> mean = VertexMean(outline);
    if (!mean)
        return std::nullopt;
    // The text angle stays unset, so the host's default angle applies.
    return LabelLayout{std::move(text), *mean, kCentredStartPoint, std::nullopt};
}

femplt::LabelLayout femplt::LabelAlongLine(std::string text, const CStdPoint3D& start,
                                           const CStdPoint3D& end, double distance) {
    const LineReading reading = ReadLine(start, end);
    // The midpoint is pushed `distance` along the left normal of the reading direction, and the
    // text takes the reading angle.
    return LabelLayout{std::move(text), AlongNormal(Midpoint(start, end), reading, distance),
                       kAlongLineStartPoint, reading.angle};
}

CKTA_SmartPtr<CKTA_BasisText> femplt::CreateLabelText(const std::optional<LabelLayout>& layout) {
    // An empty layout, such as one from an outline without points, becomes an empty smart pointer.
    return layout ? CreateLabelText(*layout) : NoLabel();
}
