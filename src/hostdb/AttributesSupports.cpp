/*
 * Writes and reads the host attributes of walls, columns, downstand beams and parapets. Each
 * WriteAttributes builds one set through AttributeSetBuilder: the serialized record first, then
 * sizes in m and texts, then the class identifier. UpdateFreeAttributes replaces the placement's
 * sets with it. ReadAttributes restores the element from the record alone.
 */
#include "elements/Bruestung.h"
#include "elements/Stuetze.h"
#include "elements/Unterzug.h"
#include "elements/Wand.h"
#include "hostdb/AttributeNumbers.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementKinds.h"

using Wall = Tarsel_FemPlatte_KTA_Wand;
using Column = Tarsel_FemPlatte_KTA_Stuetze;
using Beam = Tarsel_FemPlatte_KTA_Unterzug;
using Parapet = Tarsel_FemPlatte_KTA_Bruestung;
namespace attribute = femplt::attribute;

CKTA_FreeAttributeSetList Wall::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // WallThickness shares the number used for slab and column thickness; a 240 mm wall is written
    // as 0.24.
    builder.Length(attribute::kThickness, WallThickness);
    builder.Text(attribute::kSupportText, Text2);
    return builder.Finish(femplt::kElementKind<Wall>.classIdentifier);
}

int Wall::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void Wall::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

// The section's sizes as the host knows them: depth and width for the
// rectangular forms, the diameter for the circular ones, the inner sizes for
// the hollow ones. An unknown shape carries its text only.
CKTA_FreeAttributeSetList Column::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // H takes a different number by shape: kThickness for the rectangular forms, kColumnDiameter
    // for the circular ones.
    switch (Shape) {
    case kRectangle:
        builder.Length(attribute::kThickness, H).Length(attribute::kWidth, B);
        break;
    case kCircle:
        builder.Length(attribute::kColumnDiameter, H);
        break;
    case kHollowRectangle:
        builder.Length(attribute::kThickness, H)
            .Length(attribute::kWidth, B)
            .Length(attribute::kColumnInnerDepth, Hi)
            .Length(attribute::kColumnInnerWidth, Bi);
        break;
    case kHollowCircle:
        // The hollow circle's inner size is Hi under kColumnInnerDepth, the same number as the
        // hollow rectangle's inner depth.
        builder.Length(attribute::kColumnDiameter, H).Length(attribute::kColumnInnerDepth, Hi);
        break;
    default:
        break;
    }
    // Text2 is written for every shape, after whatever sizes the shape added.
    builder.Text(attribute::kSupportText, Text2);
    return builder.Finish(femplt::kElementKind<Column>.classIdentifier);
}

int Column::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    // Reading ignores Shape and the sizes: the whole column comes from the record.
    return femplt::ReadElementAttributes(*this, placement);
}

void Column::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

CKTA_FreeAttributeSetList Beam::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // Unlike the other supports, the beam's text leads, so it sits right after the record; B
    // shares kWidth with the column.
    builder.Text(attribute::kBeamText, Text1)
        .Length(attribute::kBeamDepth, H)
        .Length(attribute::kWidth, B)
        .Length(attribute::kBeamFlangeWidth, Bm);
    return builder.Finish(femplt::kElementKind<Beam>.classIdentifier);
}

int Beam::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void Beam::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

CKTA_FreeAttributeSetList Parapet::WriteAttributes() {
    // A parapet carries only its record and class identifier.
    return femplt::AttributeSetBuilder(*this).Finish(femplt::kElementKind<Parapet>.classIdentifier);
}

int Parapet::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void Parapet::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}
