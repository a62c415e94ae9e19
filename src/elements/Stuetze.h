#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <string>

class CKTA_BasisText;

// A column: a point support below the slab with three springs.
class Tarsel_FemPlatte_KTA_Stuetze : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_Stuetze)

public:
    // Cross-section forms of `Shape`.
    enum SectionShape { kRectangle = 0, kCircle = 1, kHollowRectangle = 2, kHollowCircle = 3 };

    Tarsel_FemPlatte_KTA_Stuetze() = default;
    void Serialize(CArchive& ar) override;

    // Rewrites the three spring values from their support-condition codes,
    // the section and the material.
    void CountLagerbedValues();
    static bool IsPolygonClockwise(const CStdPoint3DArray& polygon);

    int Shape = kRectangle;
    CStdPoint3D Position; // not persisted
    double B = 300.0;
    double H = 300.0; // the diameter of the circular forms
    double Bi = 100.0;
    double Hi = 100.0; // the inner diameter of the hollow circle
    double Angle = 0.0;
    int ColumnOption = 0;
    bool ColumnFlag = false;
    int LagerbedZ = 0;
    double FederZ = 0.0;
    int LagerbedRot1 = 0;
    double FederRot1 = 0.0;
    int LagerbedRot2 = 0;
    double FederRot2 = 0.0;
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight; // the column length
    int Colour = femplt::kDefaultColour;                  // not persisted
    double EModul = 0.0;                                  // MN/m2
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
    // The cross-section outline at Position, appended to `lines`.
    bool CreatePreview(int, CStdLine3DArray& lines) const;
    // label
    // A new label text, not yet in the drawing; empty when there is none to show.
    CKTA_SmartPtr<CKTA_BasisText> CreateDescriptionText2D() const;
};
