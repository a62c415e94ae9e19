/*
 * Turns a LabelLayout into a host text object, applying the fixed label style, the insertion
 * point, the optional angle and the text.
 */
#include "labels/LabelText.h"

#include "platform/kta/CKTA_CommonStyle.h"
#include "platform/kta/CKTA_GeoAngle.h"

namespace {
constexpr int kLabelTextType = 1;
}

CKTA_SmartPtr<CKTA_BasisText> femplt::CreateLabelText(const LabelLayout& layout) {
    CKTA_SmartPtr<CKTA_BasisText> text = CKTA_BasisText::CreateObj();
    const CKTA_SmartPtr<CKTA_BasisTextStyle> style = text->Style();
    style->SetStartPointDef(layout.startPointDef);
    style->SetIsScaleDependent(true);
    style->SetIsTextBlock(true);
    style->SetHasTransparentBackground(true);
    style->SetType(kLabelTextType);
    text->GetInsertionPoint()->Set(layout.insertionPoint.x, layout.insertionPoint.y);
    // Without an angle, the style's text angle is left as the new object has it.
    if (layout.textAngle)
        style->SetTextAngle(CKTA_GeoAngle::Rad(*layout.textAngle));
    text->GetCommonStyle()->Init();
    text->SetText(layout.text);
    return text;
}
