#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <string>

class CKTA_BasisText;

// A reinforcement region: given reinforcement inside the outline, either as
// two texts (`ReinMode` 0) or as two numbers (`ReinMode` 1).
class Tarsel_FemPlatte_KTA_Bewehrung : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_Bewehrung)

public:
    Tarsel_FemPlatte_KTA_Bewehrung() = default;
    void Serialize(CArchive& ar) override;

    CStdPoint3DArray Polygon; // not persisted
    int ReinIndex = 0;
    double ReinValue = 0.0;
    double ReinDist1 = 0.0;
    double ReinDist2 = 0.0;
    int ReinMode = 0;
    int ReinCodeOffset = 0;
    double ReinValue1 = 0.0;
    double ReinValue2 = 0.0;
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int Colour = femplt::kDefaultColour; // not persisted
    std::string Text1;
    std::string Text2;
    bool ShowLabel = false;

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
    // A new label text, not yet in the drawing; empty when there is none to show.
    CKTA_SmartPtr<CKTA_BasisText> CreateDescriptionText2D() const;
};
