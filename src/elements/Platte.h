#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <string>

class CKTA_BasisText;

// The slab: the outline every other element lies on, and the values of the
// analysis slab record.
class Tarsel_FemPlatte_KTA_Platte : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_Platte)

public:
    Tarsel_FemPlatte_KTA_Platte() = default;
    void Serialize(CArchive& ar) override;

    CStdPoint3DArray Polygon; // not persisted
    std::string Name;         // result file names derive from it
    int SlabCode = 0;
    double TopLevel = femplt::kDefaultSlabTopLevel;
    double SecondLevel = femplt::kDefaultSupportHeight;
    double Thickness = femplt::kDefaultSlabThickness;
    double SlabParam1 = 0.0;
    double SlabParam2 = 0.0;
    double SlabParam3 = 0.0;
    double SlabParam4 = 0.0;
    double SlabParam5 = 0.0;
    double SlabParam6 = 0.0;
    int SlabOption = 0;
    bool Bedding = false;
    double BeddingValue = 0.0;
    double BeddingModulus = 0.0; // kN/m3, only when Bedding is on
    bool SlabFlag = false;
    int Colour = femplt::kDefaultColour; // not persisted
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
    // the old macro is deleted unless something else refers to it. Works inside
    // the caller's transaction.
    int UpdateMacroplacement(const CKTA_SmartPtr<CKTA_Database>& database,
                             const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    // Exports the element into the active drawing in a transaction of its own.
    int ExportInKTA();
    // Export plus the shared settings group "FemSettings" with the given sets.
    CKTA_UUID ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets);
    void ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_FreeAttributeSetList& sets);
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
