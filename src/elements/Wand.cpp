#include "elements/Wand.h"

#include "elements/ElementRecord.h"
#include "elements/SupportSpring.h"

#include <optional>

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Wand, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Wand::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, WallThickness);
    Transfer(ar, LagerbedZ);
    Transfer(ar, FederZ);
    Transfer(ar, LagerbedRot1);
    Transfer(ar, FederRot1);
    Transfer(ar, LagerbedRot2);
    Transfer(ar, FederRot2);
    Transfer(ar, WallOption);
    Transfer(ar, WallFlag);
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, EModul);
    Transfer(ar, Text2); // before Text1
    Transfer(ar, Text1);
    Transfer(ar, ShowLabel);
}

void Tarsel_FemPlatte_KTA_Wand::CountLagerbedValues() {
    using femplt::SpringValueForCode;
    const double e = EModul * 1000.0; // kN/m2
    const double t = WallThickness / 1000.0;
    const double length = SupportHeight / 1000.0;
    FederZ = SpringValueForCode(LagerbedZ, FederZ, e * t / length);
    FederRot1 = SpringValueForCode(LagerbedRot1, FederRot1, 3.0 * e * (t * t * t / 12.0) / length);
    FederRot2 = SpringValueForCode(LagerbedRot2, FederRot2, std::nullopt);
    FederZ = femplt::RigidWhenNegative(FederZ);
    FederRot1 = femplt::RigidWhenNegative(FederRot1);
    FederRot2 = femplt::RigidWhenNegative(FederRot2);
}
