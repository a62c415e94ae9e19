/*
 * Archives a parapet after the record header. ParapetKind goes through a DeferredField whose
 * Assign is called last, after the slab heights.
 */
#include "elements/Bruestung.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Bruestung, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Bruestung::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    femplt::DeferredField parapetKind(ar, ParapetKind);
    Transfer(ar, ParapetWidth);
    Transfer(ar, D0);
    Transfer(ar, Bm);
    Transfer(ar, D1);
    Transfer(ar, Fac);
    Transfer(ar, ParapetValue);
    Transfer(ar, dso);
    Transfer(ar, dsu);
    Transfer(ar, ParapetOption);
    femplt::TransferSlabHeights(ar, *this);
    parapetKind.Assign();
}
