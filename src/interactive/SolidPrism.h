#pragma once

#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

// Closed bodies for the host's 3D views. Like the extruded bodies
// (Tarsel_FemPlatte_KTA_CreatePolyhedron2) every face turns counter-clockwise
// seen from outside, whichever way round the points were given.
namespace femplt {

inline constexpr int kSolidDimension = 3;
inline constexpr int kSolidOrientation = 1;

// Twice the signed plan area of the closed ring: positive counter-clockwise.
double SignedPlanArea2(const CStdPoint3DArray& ring);

// The upright prism over a plan ring from zBottom to zTop: vertices 1..n the
// ring in the given order at the lower level, n+1..2n the same at the upper
// one (the two levels may come in either order); edges (i, i+1) round the
// bottom ring closing with (n, 1), the same round the top ring, then the
// uprights (i, n+i); faces bottom, top and one of four edges per side. An
// empty handle when the ring has fewer than three points or no area, or the
// levels coincide.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> UprightPrism(const CStdPoint3DArray& ring, double zBottom,
                                                 double zTop);

} // namespace femplt
