#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_SmartPtr.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <vector>

class CKTA_BasisText;

// An area load: uniform, or varying linearly between the reference points
// A and B.
class Tarsel_FemPlatte_KTA_FlachenLast : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_FlachenLast)

public:
    Tarsel_FemPlatte_KTA_FlachenLast() = default;
    void Serialize(CArchive& ar) override;

    static bool IsPolygonClockwise(const CStdPoint3DArray& polygon);

    // Load value (kN/m2) at a point in plan: the value at A plus the change
    // towards B along the line A->B.
    double LoadValueAt(const CStdPoint3D& point) const;
    // Fills OutlineLoadValues with the load value at every outline point.
    void ComputeOutlineLoadValues();

    CStdPoint3DArray Polygon;  // not persisted
    double SlabMidLevel = 0.0; // not persisted
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    double Qz = 0.0; // kN/m2 when Uniform
    double ValueA = 0.0;
    double ValueB = 0.0;
    bool Uniform = false;
    double Q1 = 0.0; // corner values of the first three outline points
    double Q2 = 0.0;
    double Q3 = 0.0;
    double PointAX = 0.0;
    double PointBX = 0.0;
    double PointAY = 0.0;
    double PointBY = 1.0;
    int LoadCase = 0;
    int Colour = femplt::kDefaultColour; // not persisted
    bool ShowLabel = false;

    // Transient: the load value at each outline point, computed while the
    // load body is built and read by the corner labels.
    std::vector<double> OutlineLoadValues;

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
    // One arrow per outline point in plan, its length from the load there.
    std::vector<std::vector<CKTA_SmartPtr<CKTA_GeoPoint2D>>> CreateGeoPoint2DVectorArrows() const;
    // attributes
    CKTA_FreeAttributeSetList WriteAttributes();
    int ReadAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    void UpdateFreeAttributes(const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement);
    // slab height
    void GetPlatteHoehe(CStdPoint3D& point);
    // previews
    // Rubber band while the points are entered, appended to `lines`; with
    // `firstSegmentAsLine` the first segment is a line instead of a rectangle.
    bool CreatePreview(const CStdPoint3DArray& points, CStdPoint3D cursor, CStdLine3DArray& lines,
                       bool firstSegmentAsLine) const;
    // The lines between the points already fixed, appended to `lines`.
    bool CreatePreviewFixed(const CStdPoint3DArray& points, CStdLine3DArray& lines, bool) const;
    // label
    // A new label text, not yet in the drawing; empty when there is none to show.
    CKTA_SmartPtr<CKTA_BasisText> CreateDescriptionText2D(int corner) const;
};
