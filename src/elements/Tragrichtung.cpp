#include "elements/Tragrichtung.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Tragrichtung, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Tragrichtung::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, Angle);
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, Text1);
    Transfer(ar, ShowLabel);
}
