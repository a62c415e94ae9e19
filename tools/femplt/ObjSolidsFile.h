#pragma once

#include "platform/kta/CKTA_Color.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"

#include <string>
#include <vector>

namespace femplt {

struct NamedSolid {
    std::string name; // an OBJ object name: no blanks
    CKTA_Color colour;
    CKTA_SmartPtr<CKTA_GeoPolyhedron3D> body; // mm
};

// Lengths in the drawing are mm; viewers take OBJ coordinates as m.
inline constexpr double kObjUnitsPerMillimetre = 0.001;

// The material file that an OBJ file at `objPath` refers to: the same name ending
// in ".mtl".
std::string MaterialFileFor(const std::string& objPath);

// Writes the solids as one OBJ object each, faces as the bodies give them, with a
// material per colour in MaterialFileFor(objPath). Each file is written beside its
// place and renamed into it, so that a failure leaves no half-written file. Throws
// CommandFailure.
void WriteObjSolids(const std::vector<NamedSolid>& solids, const std::string& objPath);

} // namespace femplt
