/*
 * Serialises a line load record. The order of the Transfer calls is the file layout, with each
 * load value followed by its moment; the endpoints, mid level and colour stay out of it.
 */
#include "elements/LinienLast.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_LinienLast, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_LinienLast::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, LoadCase);
    Transfer(ar, ConstantLoad);
    Transfer(ar, Qz1);
    Transfer(ar, M1);
    Transfer(ar, Qz2);
    Transfer(ar, M2);
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, ShowLabel);
}
