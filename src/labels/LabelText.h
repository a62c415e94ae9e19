#pragma once

#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdPoint2D.h"

#include <optional>
#include <string>

namespace femplt {

// Everything a label is made of before it becomes a host text.
struct LabelLayout {
    std::string text;
    CStdPoint2D insertionPoint;
    int startPointDef = 0;
    std::optional<double> textAngle; // radians; the host default when not given
};

// The host text for a label: the label style (scale dependent, a text block
// on a transparent background, text type 1), the insertion point, the angle
// where given, the common style at the host defaults, and the text.
CKTA_SmartPtr<CKTA_BasisText> CreateLabelText(const LabelLayout& layout);

// A label for an element that has none to show.
inline CKTA_SmartPtr<CKTA_BasisText> NoLabel() {
    return {};
}

} // namespace femplt
