#pragma once

#include "elements/SupportSpring.h"
#include "hostdb/ElementMacro.h"
#include "hostdb/ReplacedObjects.h"
#include "labels/ElementLabels.h"
#include "labels/LabelFormats.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_CommonStyle.h"
#include "platform/kta/CKTA_GeoMatrix_4x4.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include <optional>
#include <string_view>

// CreateBIEmacroPlacement and UpdateMacroplacement of every element class.
namespace femplt {

// A label text as the placement owns it: host default style on the current layer.
void AddLabel(CKTA_BIE_MacroPlacement& placement, const CKTA_SmartPtr<CKTA_BasisText>& text);

// The family of labels that a load replaces as a whole on a rebuild ("&TFEMPLT-PUN",
// ...); empty for the elements whose one label is rewritten in place.
template <class E> constexpr std::string_view LoadLabelFamily() {
    if constexpr (std::is_same_v<E, Tarsel_FemPlatte_KTA_PunktLast>) {
        return LabelKindPrefix(LabelKind::PointForce);
    } else if constexpr (std::is_same_v<E, Tarsel_FemPlatte_KTA_LinienLast>) {
        return LabelKindPrefix(LabelKind::LineLoadStart);
    } else if constexpr (std::is_same_v<E, Tarsel_FemPlatte_KTA_FlachenLast>) {
        return LabelKindPrefix(LabelKind::AreaLoad);
    } else {
        return {};
    }
}

// Replaces the owned texts of the family by `labels`; other owned objects stay.
void ReplaceLabelFamily(CKTA_BIE_MacroPlacement& placement, std::string_view family,
                        const LabelTextList& labels);
// Gives every owned text that starts like `label` (the first 12 characters,
// which name the element kind) the label's text; other texts stay as they are.
void RewriteMatchingLabels(CKTA_BIE_MacroPlacement& placement, const CKTA_BasisText& label);

template <class E>
CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
CreateElementPlacement(const CKTA_SmartPtr<CKTA_Database>& database, E& element,
                       const CKTA_SmartPtr<CKTA_BIE_Macro>& macro,
                       const CKTA_SmartPtr<CKTA_GeoMatrix_4x4>& matrix) {
    constexpr ElementKind kind = kElementKind<E>;
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
    CKTA_BIE_MacroPlacement::createObject(database, placement);
    placement->SetMacro(macro);
    const CKTA_SmartPtr<CKTA_GeoMatrix_4x4> placementMatrix = placement->Style()->Matrix();
    placementMatrix->IdentityMatrix();
    placementMatrix->MatrixProdukt(matrix);
    placement->Style()->SetName(kind.macroName);
    placement->Style()->SetSubType(kind.subType);
    if constexpr (HasAttributes<E>) {
        placement->GetFreeAttributesStyle()->SetAttributeSets(element.WriteAttributes());
    }
    if constexpr (HasShowLabel<E>) {
        if (element.ShowLabel) {
            for (const auto& text : CreateDescriptionTexts(element)) {
                AddLabel(*placement, text);
            }
        }
    }
    // The parapet keeps the host's defaults.
    if constexpr (!std::is_same_v<E, Parapet>) {
        placement->Style()->SetUseFormat(true);
        const CKTA_SmartPtr<CKTA_CommonStyle> style = placement->GetCommonStyle();
        style->Init();
        style->SetColor(DocumentColour(database, element.Colour));
        style->SetLayer(CKTA_DefaultCommonStyle::getCurrentLayer());
    }
    database->StoreObject(placement);
    return placement;
}

template <class E> void RenewLabels(E& element, CKTA_BIE_MacroPlacement& placement) {
    if constexpr (!LoadLabelFamily<E>().empty()) {
        ReplaceLabelFamily(placement, LoadLabelFamily<E>(),
                           element.ShowLabel ? CreateDescriptionTexts(element) : LabelTextList{});
    } else if constexpr (HasShowLabel<E>) {
        for (const auto& label : CreateDescriptionTexts(element)) {
            RewriteMatchingLabels(placement, *label);
        }
    }
}

// The colour the placement shows its element in, which the user may have
// changed since the export; none for the parapet, drawn in the host's defaults.
template <class E> std::optional<CKTA_Color> DrawnColour(const CKTA_BIE_MacroPlacement& placement) {
    if constexpr (std::is_same_v<E, Parapet>) {
        return std::nullopt;
    } else {
        return placement.GetCommonStyle()->Color();
    }
}

// Springs of code "computed" follow the support height, section and material
// the element has now. The other codes' values stay as stored: given ones are
// the user's, and rigid or free ones do not depend on the height.
template <class E> void RecomputeSprings(E& element) {
    if constexpr (requires { element.CountLagerbedValues(); }) {
        E counted = element;
        counted.CountLagerbedValues();
        const auto take = [](int code, double& value, double computed) {
            if (code == kSupportElasticComputed) {
                value = computed;
            }
        };
        take(element.LagerbedZ, element.FederZ, counted.FederZ);
        take(element.LagerbedRot1, element.FederRot1, counted.FederRot1);
        take(element.LagerbedRot2, element.FederRot2, counted.FederRot2);
    }
}

// The rebuild: a new macro from the element's current data at its current
// insertion point, styled like the placement's present macro and filled in
// the placement's colour; computed springs recomputed; the element's labels
// renewed; the placement switched to the new macro and, but for the parapet,
// stored. The replaced macro and labels are deleted unless something else in
// the drawing refers to them. The mid level is derived from the slab values as
// on export, since element records do not carry it.
template <class E>
int RebuildElementPlacement(const CKTA_SmartPtr<CKTA_Database>& database, E& element,
                            const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    DeriveMidLevel(element);
    RequireBuildableGeometry(element);
    RecomputeSprings(element);
    const CKTA_SmartPtr<CKTA_BIE_Macro> previous = placement->GetMacro();
    const CKTA_DBObjectList ownedBefore = placement->GetOwnedObjects();
    const CKTA_SmartPtr<CKTA_BIE_Macro> macro =
        BuildElementMacro(database, element, BodyOf(element), InsertionPointOf(element),
                          previous.Get(), DrawnColour<E>(*placement));
    RenewLabels(element, *placement);
    placement->SetMacro(macro);
    if constexpr (!std::is_same_v<E, Parapet>) {
        CKTA_Service_BasisMacroPlacement::Set_IVK3_ToElement(database, placement, 0, macro);
    }
    RemoveReplacedMacro(database, previous, *placement);
    RemoveDroppedOwnedObjects(database, ownedBefore, *placement);
    return 0;
}

} // namespace femplt
