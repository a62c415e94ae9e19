#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// A parapet: an upstand wall on the slab edge. It has no label and no texts.
class Tarsel_FemPlatte_KTA_Bruestung : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_Bruestung)

public:
    Tarsel_FemPlatte_KTA_Bruestung() = default;
    void Serialize(CArchive& ar) override;

    CStdPoint3D Start;         // not persisted
    CStdPoint3D End;           // not persisted
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int ParapetKind = 0; // 0 to 3
    double ParapetWidth = 200.0;
    double D0 = 0.0;
    double Bm = 0.0;
    double D1 = 0.0;
    double Fac = 0.0;
    double ParapetValue = 0.0;
    double dso = 0.0;
    double dsu = 0.0;
    int ParapetOption = 0;
    int Colour = femplt::kDefaultColour; // not persisted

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
    // Export into the current document with its own transaction and error
    // report; a failure is shown, nothing of it is kept, and 0 is returned.
    int ExportInKTA();
    // One parapet per consecutive pair of points, as above.
    int ExportInKTA(const CStdPoint3DArray& points);

private:
    // One placement for the segment Start -> End inside the caller's transaction.
    int Export1SegmentInKTA(const CKTA_SmartPtr<CKTA_Database>& database);

public:
    // attributes
    CKTA_FreeAttributeSetList WriteAttributes();
    int ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    void UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    // slab height
    // previews
    // The two side lines of the points entered and the cursor, appended to `lines`.
    bool CreatePreview(int, const CStdPoint3DArray& points, CStdPoint3D cursor,
                       CStdLine3DArray& lines) const;
    // label
};
