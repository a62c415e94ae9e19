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
    // The element's body: its outline, axis or symbol at the slab's mid level.
    CKTA_SmartPtr<class CKTA_GeoPolyhedron3D> CreatePolyhedron() const;
    // The plan symbol's points (plan slide).
    std::vector<CKTA_SmartPtr<CKTA_GeoPoint2D>> CreateGeoPoint2DVector() const;
    // A stored macro: body slide(s) and plan slide, all referred to insertionPoint.
    CKTA_SmartPtr<CKTA_BIE_Macro>
    CreateBIEmacro(const CKTA_SmartPtr<CKTA_Database>& database,
                   const CKTA_SmartPtr<CKTA_GeoPolyhedron3D>& body,
                   const CKTA_SmartPtr<CKTA_GeoPoint3D>& insertionPoint) const;
    // A stored placement of the macro with attributes, labels, colour and layer.
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement>
    CreateBIEmacroPlacement(const CKTA_SmartPtr<CKTA_Database>& database,
                            const CKTA_SmartPtr<CKTA_BIE_Macro>& macro,
                            const CKTA_SmartPtr<CKTA_GeoMatrix_4x4>& matrix);
    // Gives the placement a new macro built from the element's current data;
    // the old macro is deleted unless something else refers to it, and springs
    // of code "computed" are recomputed. Works inside the caller's transaction.
    int UpdateMacroplacement(const CKTA_SmartPtr<CKTA_Database>& database,
                             const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    // Exports the element into the active drawing in a transaction of its own.
    int ExportInKTA();
    // Export plus the shared settings group "FemSettings" with the given sets.
    CKTA_UUID ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets);
    void ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_FreeAttributeSetList& sets);
    // The inner section outline of the hollow forms; empty for the solid ones.
    std::vector<CKTA_SmartPtr<CKTA_GeoPoint2D>> CreateGeoPoint2DVectorInner() const;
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
