#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// An opening: no slab inside the outline. It has no label.
class Tarsel_FemPlatte_KTA_Aussparung : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_Aussparung)

public:
    Tarsel_FemPlatte_KTA_Aussparung() = default;
    void Serialize(CArchive& ar) override;

    CStdPoint3DArray Polygon; // not persisted
    int OpeningOption = 0;
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int Colour = femplt::kDefaultColour; // not persisted

    // drawing export
    // attributes
    CKTA_FreeAttributeSetList WriteAttributes();
    int ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    void UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    // slab height
    void GetPlatteHoehe(CStdPoint3D& point);
    // previews
    // Rubber band while the points are entered, appended to `lines`.
    bool CreatePreview(const CStdPoint3DArray& points, CStdPoint3D cursor,
                       CStdLine3DArray& lines) const;
    // The lines between the points already fixed, appended to `lines`.
    bool CreatePreviewFixed(const CStdPoint3DArray& points, CStdLine3DArray& lines) const;
    // label
};
