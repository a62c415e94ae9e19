/*
 * Serialises a point load record in a fixed order and hands outline orientation checks to the
 * shared helper.
 */
#include "elements/PunktLast.h"

#include "elements/ElementRecord.h"
#include "elements/OutlineOrientation.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_PunktLast, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_PunktLast::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, LoadCase);
    Transfer(ar, Fz);
    Transfer(ar, Mx);
    Transfer(ar, My);
    Transfer(ar, Angle);
    // The slab heights follow the load values and come before the label flag, as in the line load
    // record.
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, ShowLabel);
}

// Static, so it needs no load instance; it only forwards to IsOutlineClockwise.
bool Tarsel_FemPlatte_KTA_PunktLast::IsPolygonClockwise(const CStdPoint3DArray& polygon) {
    return femplt::IsOutlineClockwise(polygon);
}
