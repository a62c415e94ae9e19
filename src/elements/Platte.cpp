/*
 * Reads or writes the slab record through one sequence used both ways, so the order of the
 * Transfer calls is the record layout. The outline polygon and the colour are not part of it.
 */
#include "elements/Platte.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Platte, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Platte::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    Transfer(ar, Name);
    Transfer(ar, SlabCode);
    // Nothing but position tells these two levels apart, so swapping the lines would exchange them
    // in every record already stored.
    Transfer(ar, SecondLevel); // before TopLevel
    Transfer(ar, TopLevel);
    Transfer(ar, Thickness);
    Transfer(ar, SlabParam1);
    Transfer(ar, SlabParam2);
    Transfer(ar, SlabParam3);
    Transfer(ar, SlabParam4);
    Transfer(ar, SlabParam5);
    Transfer(ar, SlabParam6);
    Transfer(ar, SlabOption);
    Transfer(ar, Bedding);
    Transfer(ar, BeddingValue);
    Transfer(ar, BeddingModulus);
    Transfer(ar, SlabFlag);
    Transfer(ar, Text2); // before Text1
    Transfer(ar, Text1);
    Transfer(ar, ShowLabel);
}
