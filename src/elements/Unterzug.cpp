#include "elements/Unterzug.h"

#include "elements/ElementRecord.h"

IMPLEMENT_SERIAL(Tarsel_FemPlatte_KTA_Unterzug, CObject, VERSIONABLE_SCHEMA)

void Tarsel_FemPlatte_KTA_Unterzug::Serialize(CArchive& ar) {
    using femplt::Transfer;
    femplt::TransferRecordHeader(ar);
    femplt::DeferredField beamKind(ar, BeamKind);
    Transfer(ar, B);
    Transfer(ar, H);
    Transfer(ar, Bm);
    Transfer(ar, FlangeThickness);
    Transfer(ar, BeamFactor);
    Transfer(ar, BeamValue);
    Transfer(ar, LayerDist1);
    Transfer(ar, LayerDist2);
    femplt::TransferSlabHeights(ar, *this);
    Transfer(ar, Text1);
    Transfer(ar, ShowLabel);
    beamKind.Assign();
}
