#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

class CKTA_BasisText;
enum NA_FP_Last_DescText_Part : int; // which value of a load a label shows

// A line load: a load and a line moment along a line, constant or varying
// linearly from start to end.
class Tarsel_FemPlatte_KTA_LinienLast : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_LinienLast)

public:
    Tarsel_FemPlatte_KTA_LinienLast() = default;
    void Serialize(CArchive& ar) override;

    CStdPoint3D Start;         // not persisted
    CStdPoint3D End;           // not persisted
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    bool ConstantLoad = false; // the label then shows Qz1 only
    double Qz1 = 0.0;          // kN/m at the start, or the constant value
    double M1 = 0.0;
    double Qz2 = 0.0; // kN/m at the end
    double M2 = 0.0;
    int LoadCase = 0;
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
    // The load's geometry (first body slide); CreatePolyhedron is its symbol.
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> CreatePolyhedronForGeometry() const;
    // One load per segment of the polyline, the values interpolated along it.
    int ExportInKTA(const CStdPoint3DArray& points);
    std::vector<CKTA_UUID> ExportInKTAWithCommonData(const CStdPoint3DArray& points,
                                                     const CKTA_FreeAttributeSetList& sets);
    void ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_FreeAttributeSetList& sets);

private:
    // One placement for the segment Start -> End inside the caller's transaction.
    CKTA_UUID Export1SegmentInKTA(const CKTA_SmartPtr<CKTA_Database>& database);

public:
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
    CKTA_SmartPtr<CKTA_BasisText> CreateDescriptionText2D(NA_FP_Last_DescText_Part part) const;
};
