#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// A mesh constraint line: element edges must follow it. It is exported one
// segment (Start, End) at a time. Persists nothing.
class Tarsel_FemPlatte_KTA_ZwangsLinie : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_ZwangsLinie)

public:
    Tarsel_FemPlatte_KTA_ZwangsLinie() = default;
    void Serialize(CArchive& ar) override;

    CStdPoint3DArray Polygon; // the points as entered
    CStdPoint3D Start;
    CStdPoint3D End;
    double SlabMidLevel = 0.0;
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;
    int Colour = femplt::kDefaultColour;

    // drawing export
    // attributes
    // slab height
    // previews
    // Rubber band while the points are entered, appended to `lines`.
    bool CreatePreview(const CStdPoint3DArray& points, CStdPoint3D cursor,
                       CStdLine3DArray& lines) const;
    // The lines between the points already fixed, appended to `lines`.
    bool CreatePreviewFixed(const CStdPoint3DArray& points, CStdLine3DArray& lines) const;
    // label
};
