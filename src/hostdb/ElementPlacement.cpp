/*
 * Manages the label texts a placement owns. AddLabel resets a text's style and places it on the
 * current layer. ReplaceLabelFamily swaps a whole prefix family for new texts, and
 * RewriteMatchingLabels edits matching texts in place.
 */
#include "hostdb/ElementPlacement.h"

#include "labels/LabelFormats.h"
#include "platform/kta/CKTA_BasisText.h"

namespace femplt {

namespace {

bool IsTextStartingWith(const CKTA_SmartPtr<CKTA_DBObject>& object, std::string_view prefix) {
    const auto text = CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(object);
    // An owned object that is not a text never matches. An empty prefix matches every text.
    return text && std::string_view(text->GetText()).starts_with(prefix);
}

} // namespace

void AddLabel(CKTA_BIE_MacroPlacement& placement, const CKTA_SmartPtr<CKTA_BasisText>& text) {
    text->GetCommonStyle()->Init();
    text->GetCommonStyle()->SetLayer(CKTA_DefaultCommonStyle::getCurrentLayer());
    placement.AddOwnedObject(text);
}

void ReplaceLabelFamily(CKTA_BIE_MacroPlacement& placement, std::string_view family,
                        const LabelTextList& labels) {
    CKTA_DBObjectList kept;
    for (const auto& object : placement.GetOwnedObjects()) {
        if (!IsTextStartingWith(object, family)) {
            kept.push_back(object);
        }
    }
    // The old family is removed before the new labels are added, so the new texts, which share the
    // prefix, are not removed again.
    placement.SetOwnedObjects(kept);
    for (const auto& label : labels) {
        AddLabel(placement, label);
    }
}

void RewriteMatchingLabels(CKTA_BIE_MacroPlacement& placement, const CKTA_BasisText& label) {
    const std::string_view key =
        std::string_view(label.GetText()).substr(0, kLabelKindPrefixLength);
    for (const auto& object : placement.GetOwnedObjects()) {
        if (IsTextStartingWith(object, key)) {
            CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(object)->SetText(label.GetText());
        }
    }
}

} // namespace femplt
