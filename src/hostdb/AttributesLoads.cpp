/*
 * Writes and reads the host attributes of the four load elements. WriteAttributes starts an
 * AttributeSetBuilder, which records the serialized element and adds the load values, and Finish
 * appends the class identifier. UpdateFreeAttributes puts that fresh set on the placement in place
 * of all old ones. ReadAttributes restores the element from the stored record alone, so the value
 * attributes are never read back.
 */
#include "elements/FlachenLast.h"
#include "elements/LinienLast.h"
#include "elements/PunktLast.h"
#include "elements/TempLast.h"
#include "hostdb/AttributeNumbers.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementKinds.h"

using PointLoad = Tarsel_FemPlatte_KTA_PunktLast;
using LineLoad = Tarsel_FemPlatte_KTA_LinienLast;
using AreaLoad = Tarsel_FemPlatte_KTA_FlachenLast;
using TemperatureLoad = Tarsel_FemPlatte_KTA_TempLast;
namespace attribute = femplt::attribute;

CKTA_FreeAttributeSetList PointLoad::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // Forces and moments go through Value, not Length, so they are written in their own units
    // without the mm-to-m division.
    builder.Value(attribute::kPointForce, Fz)
        .Value(attribute::kPointMomentX, Mx)
        .Value(attribute::kPointMomentY, My);
    return builder.Finish(femplt::kElementKind<PointLoad>.classIdentifier);
}

int PointLoad::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void PointLoad::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

// A constant load has no end values worth repeating.
CKTA_FreeAttributeSetList LineLoad::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    builder.Value(attribute::kLineLoadStart, Qz1).Value(attribute::kLineMomentStart, M1);
    if (!ConstantLoad) {
        builder.Value(attribute::kLineLoadEnd, Qz2).Value(attribute::kLineMomentEnd, M2);
    }
    return builder.Finish(femplt::kElementKind<LineLoad>.classIdentifier);
}

int LineLoad::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void LineLoad::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

CKTA_FreeAttributeSetList AreaLoad::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // Only a uniform load has a single Qz to repeat; otherwise the set holds just the record and
    // the class identifier.
    if (Uniform) {
        builder.Value(attribute::kAreaLoad, Qz);
    }
    return builder.Finish(femplt::kElementKind<AreaLoad>.classIdentifier);
}

// The reference points A and B are stored as exported; they follow the
// placement when it has been moved or turned since.
int AreaLoad::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    // The record is loaded first because it overwrites PointAX to PointBY with the exported
    // values, which the matrix then moves.
    femplt::LoadElementRecord(*this, placement);
    const CKTA_GeoMatrix_4x4& matrix = *placement->Style()->Matrix();
    double z = 0.0;
    matrix.TransformPoint(PointAX, PointAY, z);
    // z is reset so that the second point, like the first, is transformed from plan height 0.
    z = 0.0;
    matrix.TransformPoint(PointBX, PointBY, z);
    return 0;
}

void AreaLoad::UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}

CKTA_FreeAttributeSetList TemperatureLoad::WriteAttributes() {
    femplt::AttributeSetBuilder builder(*this);
    // Both temperatures are written every time and without conversion.
    builder.Value(attribute::kTemperature1, Temp1).Value(attribute::kTemperature2, Temp2);
    return builder.Finish(femplt::kElementKind<TemperatureLoad>.classIdentifier);
}

int TemperatureLoad::ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    return femplt::ReadElementAttributes(*this, placement);
}

void TemperatureLoad::UpdateFreeAttributes(
    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement) {
    femplt::ReplaceAttributeSets(placement, WriteAttributes());
}
