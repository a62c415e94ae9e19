#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <string>

class CKTA_BasisText;

// A downstand beam stiffening the slab along its axis.
class Tarsel_FemPlatte_KTA_Unterzug : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_Unterzug)

public:
    Tarsel_FemPlatte_KTA_Unterzug() = default;
    void Serialize(CArchive& ar) override;

    CStdPoint3D Start;         // not persisted
    CStdPoint3D End;           // not persisted
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int BeamKind = 0; // section form 0 or 1
    double B = 0.0;   // web width
    double H = 0.0;
    double Bm = 0.0; // flange width
    double FlangeThickness = 0.0;
    double BeamFactor = 0.0;
    double BeamValue = 0.0;
    double LayerDist1 = 0.0;
    double LayerDist2 = 0.0;
    int Colour = 0; // unlike the other elements; not persisted
    std::string Text1;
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
