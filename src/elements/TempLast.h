#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

class CKTA_BasisText;

// A temperature load over an area.
class Tarsel_FemPlatte_KTA_TempLast : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_TempLast)

public:
    Tarsel_FemPlatte_KTA_TempLast() = default;
    void Serialize(CArchive& ar) override;

    static bool IsPolygonClockwise(const CStdPoint3DArray& polygon);

    CStdPoint3DArray Polygon; // not persisted
    double Temp1 = 0.0;       // degrees C, shown first
    double Temp2 = 0.0;
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int LoadCase = 0;                    // the input side always sets it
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
    // The load's geometry (first body slide); CreatePolyhedron is its symbol.
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> CreatePolyhedronForGeometry() const;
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
