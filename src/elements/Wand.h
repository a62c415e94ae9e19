#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <string>

class CKTA_BasisText;

// A wall: a line support below the slab; its spring values are per metre.
class Tarsel_FemPlatte_KTA_Wand : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_Wand)

public:
    Tarsel_FemPlatte_KTA_Wand() = default;
    void Serialize(CArchive& ar) override;

    // Rewrites the three spring values from their support-condition codes,
    // the wall thickness and the material.
    void CountLagerbedValues();

    CStdPoint3D Start;         // not persisted
    CStdPoint3D End;           // not persisted
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight; // the wall height
    double WallThickness = 200.0;
    int LagerbedZ = 0;
    double FederZ = 0.0;
    int LagerbedRot1 = 0; // about the wall axis
    double FederRot1 = 0.0;
    int LagerbedRot2 = 0; // no computed form
    double FederRot2 = 0.0;
    int WallOption = 0;
    double EModul = 0.0;                 // MN/m2
    int Colour = femplt::kDefaultColour; // not persisted
    bool WallFlag = false;
    std::string Text1;
    std::string Text2;
    bool ShowLabel = false;

    // drawing export
    // attributes
    CKTA_FreeAttributeSetList WriteAttributes();
    int ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    void UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    // slab height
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
