#include "elements/Bettungsb.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Bettungsb, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Bettungsb::Serialize(CArchive& ar) {
    // Archives a bedding region through the shared single-value region layout, with the bedding
    // modulus as the value.
    femplt::TransferSingleValueRegion(ar, *this, BeddingModulus);
}
