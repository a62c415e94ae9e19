/*
 * Archives a reinforcement region: the record header, the reinforcement values, the slab heights,
 * then both texts and the label flag.
 */
#include "elements/Bewehrung.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Bewehrung, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Bewehrung::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    // Reading and writing both follow this sequence, so moving any Transfer changes the archive
    // layout for both directions.
    Transfer(ar, ReinIndex);
    Transfer(ar, ReinValue);
    Transfer(ar, ReinDist1);
    Transfer(ar, ReinDist2);
    Transfer(ar, ReinMode);
    Transfer(ar, ReinValue1);
    Transfer(ar, ReinValue2);
    Transfer(ar, ReinCodeOffset); // after ReinValue2
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, Text1); // unlike slab, column and wall, Text1 first
    Transfer(ar, Text2);
    Transfer(ar, ShowLabel);
}
