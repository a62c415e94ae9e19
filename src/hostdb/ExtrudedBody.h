#pragma once

#include "platform/kta/CKTA_GeoMatrix_4x4.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// The prism that extrudes a cross-section of n points along the plan vector
// (dx, dy), with every point moved by the matrix: points 1..n the section,
// n+1..2n the section at the far end; faces start cap, end cap and n sides.
// Faces turn counter-clockwise seen from outside (orientation 1) whichever way
// round the section was entered: the section is taken from last to first when
// it would otherwise face into the body. Throws std::invalid_argument for
// fewer than three section points, a zero-length extrusion, or a section that
// encloses no area across the extrusion; none of them gives a body.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D>
Tarsel_FemPlatte_KTA_CreatePolyhedron2(const CStdPoint3DArray& section, const double& dx,
                                       const double& dy, CKTA_SmartPtr<CKTA_GeoMatrix_4x4> matrix);
