#include "elements/Dickenb.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Dickenb, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Dickenb::Serialize(CArchive& ar) {
    // Archives a thickness region through the shared single-value region layout, with Thickness as
    // the value.
    femplt::TransferSingleValueRegion(ar, *this, Thickness);
}
