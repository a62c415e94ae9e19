#pragma once

#include "elements/ElementDefaults.h"
#include "platform/framework/CObject.h"
#include "platform/stdgeo/CStdLine3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// A mesh constraint point: the mesh must have a node here. Persists nothing.
class Tarsel_FemPlatte_KTA_ZwangsPunkt : public CObject {
    DECLARE_SERIAL(Tarsel_FemPlatte_KTA_ZwangsPunkt)

public:
    Tarsel_FemPlatte_KTA_ZwangsPunkt() = default;
    void Serialize(CArchive& ar) override;

    int Colour = femplt::kDefaultColour;
    CStdPoint3D Position;
    double SlabMidLevel = 0.0;
    double SlabThickness = femplt::kDefaultSlabThickness;
    double SlabTopLevel = femplt::kDefaultSlabTopLevel;
    double SupportHeight = femplt::kDefaultSupportHeight;

    // drawing export
    // attributes
    // slab height
    // previews
    // A cross at Position, appended to `lines`.
    bool CreatePreview(CStdLine3DArray& lines) const;
    // label
};
