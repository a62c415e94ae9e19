#include "elements/TempLast.h"

#include "elements/ElementRecord.h"
#include "elements/OutlineOrientation.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_TempLast, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_TempLast::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, LoadCase);
    Transfer(ar, Temp1);
    Transfer(ar, Temp2);
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, ShowLabel);
}

bool Tarsel_FemPlatte_KTA_TempLast::IsPolygonClockwise(const CStdPoint3DArray& polygon) {
    return femplt::IsOutlineClockwise(polygon);
}
