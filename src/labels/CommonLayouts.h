#pragma once

#include "labels/LabelText.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <optional>
#include <string>

// The label layouts that several elements share.
namespace femplt {

// Centred on the outline's vertex mean (start point 5, no angle); none for an
// outline without points.
std::optional<LabelLayout> LabelAtVertexMean(std::string text, const CStdPoint3DArray& outline);

// Beside the middle of the line, `distance` to the left of its reading
// direction, turned to read along it (start point 6).
LabelLayout LabelAlongLine(std::string text, const CStdPoint3D& start, const CStdPoint3D& end,
                           double distance);

// The host text for a layout, or no label.
CKTA_SmartPtr<CKTA_BasisText> CreateLabelText(const std::optional<LabelLayout>& layout);

} // namespace femplt
