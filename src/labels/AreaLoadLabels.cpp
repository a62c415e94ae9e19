// Labels of the area and temperature loads.
#include "elements/FlachenLast.h"
#include "elements/TempLast.h"
#include "labels/CommonLayouts.h"
#include "labels/LabelFormats.h"
#include "labels/TextFormat.h"

#include <cstddef>

using femplt::FormatText;
using femplt::LabelFormatOf;
using femplt::LabelKind;

namespace {

// Both loads read their label along their first edge, 80 mm to its left.
constexpr double kEdgeLabelDistance = 80.0;
// A corner label stands right of and below its corner.
constexpr double kCornerOffset = 80.0;
constexpr int kCornerStartPoint = 4;
constexpr int kUniformCorner = -1;

std::optional<femplt::LabelLayout> AlongFirstEdge(std::string text,
                                                  const CStdPoint3DArray& outline) {
    // An outline without a first edge gives nothing to read along.
    if (outline.GetSize() < 2)
        return std::nullopt;
    return femplt::LabelAlongLine(std::move(text), outline[0], outline[1], kEdgeLabelDistance);
}

} // namespace

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_TempLast::CreateDescriptionText2D() const {
    return femplt::CreateLabelText(AlongFirstEdge(
        FormatText(LabelFormatOf(LabelKind::TemperatureLoad), Temp1, Temp2), Polygon));
}

CKTA_SmartPtr<CKTA_BasisText>
Tarsel_FemPlatte_KTA_FlachenLast::CreateDescriptionText2D(int corner) const {
    if (corner == kUniformCorner)
        return femplt::CreateLabelText(
            AlongFirstEdge(FormatText(LabelFormatOf(LabelKind::AreaLoad), corner, Qz), Polygon));
    if (corner < 0 || corner >= Polygon.GetSize())
        return femplt::NoLabel();
    const CStdPoint3D& point = Polygon[corner];
    // The values computed with the load body, or the same value computed here
    // when the body has not been built.
    const auto index = static_cast<std::size_t>(corner);
    const double value =
        index < OutlineLoadValues.size() ? OutlineLoadValues[index] : LoadValueAt(point);
    return femplt::CreateLabelText(
        femplt::LabelLayout{FormatText(LabelFormatOf(LabelKind::AreaLoad), corner, value),
                            {point.x + kCornerOffset, point.y - kCornerOffset},
                            kCornerStartPoint,
                            0.0});
}
