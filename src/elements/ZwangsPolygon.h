#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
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
    // previews
    // label
};
