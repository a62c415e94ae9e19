#include "elements/ZwangsPunkt.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_ZwangsPunkt, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_ZwangsPunkt::Serialize(CArchive& ar) {
    femplt::TransferEmptyRecord(ar);
}
