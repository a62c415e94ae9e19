#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// A mesh constraint polygon: element edges must follow the closed outline.
// Persists nothing.
class Tarsel_FemPlatte_KTA_ZwangsPolygon : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_ZwangsPolygon)

public:
    Tarsel_FemPlatte_KTA_ZwangsPolygon() = default;
    void Serialize(CArchive& ar) override;

    static bool IsPolygonClockwise(const CStdPoint3DArray& polygon);

    CStdPoint3DArray Polygon;
    double SlabMidLevel = 0.0;
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int Colour = femplt::kDefaultColour;

    // drawing export
    // attributes
    // slab height
    void GetPlatteHoehe(CStdPoint3D& point);
    // previews
    // Rubber band while the points are entered, appended to `lines`.
    bool CreatePreview(const CStdPoint3DArray& points, CStdPoint3D cursor,
                       CStdLine3DArray& lines) const;
    // The lines between the points already fixed, appended to `lines`.
    bool CreatePreviewFixed(const CStdPoint3DArray& points, CStdLine3DArray& lines) const;
    // label
};
