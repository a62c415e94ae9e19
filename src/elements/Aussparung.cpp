/*
 * Archives an opening as the record header, its option and then the shared slab heights, in that
 * order.
 */
#include "elements/Aussparung.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Aussparung, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Aussparung::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, OpeningOption);
    femplt::TransferSlabHeights(ar, *this);
}
