#include "elements/ZwangsPolygon.h"

#include "elements/ElementRecord.h"
#include "elements/OutlineOrientation.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_ZwangsPolygon, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_ZwangsPolygon::Serialize(CArchive& ar) {
    femplt::TransferEmptyRecord(ar);
}

bool Tarsel_FemPlatte_KTA_ZwangsPolygon::IsPolygonClockwise(const CStdPoint3DArray& polygon) {
    return femplt::IsOutlineClockwise(polygon);
}
