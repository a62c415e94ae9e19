#pragma once

#include "platform/kta/CKTA_GeoMatrix_4x4.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// The prism that extrudes a cross-section of n points along the plan vector
// (dx, dy), with every point moved by the matrix: points 1..n the section,
// n+1..2n the section at the far end; faces start cap, end cap and n sides,
// oriented consistently whichever way the section was entered. Throws
// std::invalid_argument for fewer than three section points or a zero-length
// extrusion, which give no body.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D>
Tarsel_FemPlatte_KTA_CreatePolyhedron2(const CStdPoint3DArray& section, const double& dx,
                                       const double& dy, CKTA_SmartPtr<CKTA_GeoMatrix_4x4> matrix);
