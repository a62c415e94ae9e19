/*
 * Writes and reads the host attributes of the five region elements: opening, thickness, bedding,
 * reinforcement and span direction. Each WriteAttributes builds one set of record, values and
 * class identifier, and UpdateFreeAttributes swaps it in for all of the placement's sets.
 * ReadAttributes restores the element from the record only.
 */
#include "elements/Aussparung.h"
#include "elements/Bettungsb.h"
#include "elements/Bewehrung.h"
#include "elements/Dickenb.h"
#include "elements/Tragrichtung.h"
#include "hostdb/AttributeNumbers.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementKinds.h"

using Opening = Tarsel_FemPlatte_KTA_Aussparung;
using ThicknessRegion = Tarsel_FemPlatte_KTA_Dickenb;
using BeddingRegion = Tarsel_FemPlatte_KTA_Bettungsb;
using ReinforcementRegion = Tarsel_FemPlatte_KTA_Bewehrung;
using SpanDirectionRegion = Tarsel_FemPlatte_KTA_Tragrichtung;
namespace attribute = femplt::attribute;

CKTA_FreeAttributeSetList Opening::WriteAttributes() {
    // An opening has no values of its own: its set is the record and the class identifier.
    return femplt::AttributeSetBuilder(*this).Finish(femplt::kElementKind<Opening>.classIdentifier);
}

int Opening::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    // Only the record is read back; the written values play no part in restoring the element.
    return femplt::ReadElementAttributes(*this, placement);
}

void Opening::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

CKTA_FreeAttributeSetList ThicknessRegion::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // Thickness is held in mm and written in m, so 250 becomes 0.25.
    builder.Length(attribute::kThickness, Thickness);
    return builder.Finish(femplt::kElementKind<ThicknessRegion>.classIdentifier);
}

int ThicknessRegion::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void ThicknessRegion::UpdateFreeAttributes(
    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

CKTA_FreeAttributeSetList BeddingRegion::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // The modulus is written unconverted, in kN/m3.
    builder.Value(attribute::kBeddingModulus, BeddingModulus);
    return builder.Finish(femplt::kElementKind<BeddingRegion>.classIdentifier);
}

int BeddingRegion::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void BeddingRegion::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

// The second text only means something in text mode (ReinMode 0).
CKTA_FreeAttributeSetList ReinforcementRegion::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // ReinValue uses the same number as the span direction's Angle; the class identifier tells the
    // two apart.
    builder.Value(attribute::kRegionValue, ReinValue)
        .Value(attribute::kReinforcementValue1, ReinValue1)
        .Value(attribute::kReinforcementValue2, ReinValue2);
    // With any other ReinMode the second text is left out entirely rather than written empty.
    if (ReinMode == 0) {
        builder.Text(attribute::kReinforcementText2, Text2);
    }
    // Text1 comes after the optional Text2, so its place in the set depends on ReinMode.
    builder.Text(attribute::kReinforcementText1, Text1);
    return builder.Finish(femplt::kElementKind<ReinforcementRegion>.classIdentifier);
}

int ReinforcementRegion::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void ReinforcementRegion::UpdateFreeAttributes(
    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

CKTA_FreeAttributeSetList SpanDirectionRegion::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // The angle is written as stored, without any conversion.
    builder.Value(attribute::kRegionValue, Angle);
    return builder.Finish(femplt::kElementKind<SpanDirectionRegion>.classIdentifier);
}

int SpanDirectionRegion::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void SpanDirectionRegion::UpdateFreeAttributes(
    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}
