#pragma once

#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_SmartPtr.h"

#include <vector>

class Tarsel_FemPlatte_KTA_FlachenLast;
class Tarsel_FemPlatte_KTA_LinienLast;
class Tarsel_FemPlatte_KTA_PunktLast;

namespace femplt {

using LabelTextList = std::vector<CKTA_SmartPtr<CKTA_BasisText>>;

// All label texts an element shows, in the order its placement gets them.
// Elements with one label: that label, when it has one.
template <class Element>
requires requires(const Element& element) {
    element.CreateDescriptionText2D();
}
LabelTextList CreateDescriptionTexts(const Element& element) {
    LabelTextList texts;
    if (CKTA_SmartPtr<CKTA_BasisText> text = element.CreateDescriptionText2D())
        texts.push_back(text);
    return texts;
}

// Fz, Mx and My, each when it is not 0.
LabelTextList CreateDescriptionTexts(const Tarsel_FemPlatte_KTA_PunktLast& load);
// The load at the start (or the constant value), at the end, and the moments
// at start and end, by the values and ConstantLoad.
LabelTextList CreateDescriptionTexts(const Tarsel_FemPlatte_KTA_LinienLast& load);
// The uniform value, or one text per outline point after the load values at
// all outline points have been computed.
LabelTextList CreateDescriptionTexts(Tarsel_FemPlatte_KTA_FlachenLast& load);

} // namespace femplt
