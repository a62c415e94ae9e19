#include "elements/ZwangsLinie.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_ZwangsLinie, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_ZwangsLinie::Serialize(CArchive& ar) {
    femplt::TransferEmptyRecord(ar);
}
