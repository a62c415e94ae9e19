/*
 * Writes and reads the host attributes of the slab: its thickness in m, the bedding modulus when
 * bedding is on, and Text2, all after the serialized record; reading restores only the record.
 */
#include "elements/Platte.h"
#include "hostdb/AttributeNumbers.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementKinds.h"

using Slab = Tarsel_FemPlatte_KTA_Platte;
namespace attribute = femplt::attribute;

CKTA_FreeAttributeSetList Slab::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    builder.Length(attribute::kThickness, Thickness);
    // Without bedding the modulus is omitted, not written as 0.
    if (Bedding) {
        builder.Value(attribute::kBeddingModulus, BeddingModulus);
    }
    builder.Text(attribute::kSlabText, Text2);
    return builder.Finish(femplt::kElementKind<Slab>.classIdentifier);
}

int Slab::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void Slab::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}
