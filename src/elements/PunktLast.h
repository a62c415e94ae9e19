#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

class CKTA_BasisText;
enum NA_FP_Last_DescText_Part : int; // which value of a load a label shows

// A point load: a force and two moments at one point of one load case.
class Tarsel_FemPlatte_KTA_PunktLast : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_PunktLast)

public:
    Tarsel_FemPlatte_KTA_PunktLast() = default;
    void Serialize(CArchive& ar) override;

    static bool IsPolygonClockwise(const CStdPoint3DArray& polygon);

    CStdPoint3D Position; // not persisted
    double Fz = 0.0;      // kN
    double Mx = 0.0;      // kNm
    double My = 0.0;      // kNm
    double Angle = 0.0;   // degrees: direction of the moment axes
    int LoadCase = 0;
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int Colour = femplt::kDefaultColour; // not persisted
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
    // The moment arrows in plan, one polyline each.
    std::vector<std::vector<CKTA_SmartPtr<CKTA_GeoPoint2D>>> CreateGeoPoint2DVectorArrows() const;
    // attributes
    CKTA_FreeAttributeSetList WriteAttributes();
    int ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    void UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    // slab height
    // previews
    // A cross at Position, appended to `lines`.
    bool CreatePreview(int, CStdLine3DArray& lines) const;
    // label
    // A new label text, not yet in the drawing; empty when there is none to show.
    CKTA_SmartPtr<CKTA_BasisText> CreateDescriptionText2D(NA_FP_Last_DescText_Part part) const;
};
