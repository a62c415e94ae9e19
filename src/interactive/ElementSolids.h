#pragma once

#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/stdgeo/CStdPoint3D.h"

class Tarsel_FemPlatte_KTA_Stuetze;
class Tarsel_FemPlatte_KTA_Unterzug;

// The solids by which slabs, thickness regions, walls, parapets, columns and
// downstand beams appear in the host's 3D views. Each gives an empty handle
// where its element's geometry encloses no volume (no length, no width, no
// height), so that nothing divides by zero.
namespace femplt {

// Slab and thickness region: the upright prism over the outline, thickness
// centred on the level of the outline's first point. A clockwise outline is
// taken from its last point to its first, so the bottom ring always runs
// counter-clockwise and both ways round give the same solid.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> OutlinePrism(const CStdPoint3DArray& outline, double thickness);

// Wall and parapet: the box of the given thickness along the plan axis from
// p1 to p2, between the levels of p1 and p2 (whichever is lower is the
// bottom). Bottom vertices p1 + o, p2 + o, p2 - o, p1 - o with o half the
// thickness along the axis's left normal, the top ones above them.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> AxisBox(const CStdPoint3D& p1, const CStdPoint3D& p2,
                                            double thickness);

// Column: the box of its section at its position between the two levels:
// B x H turned by Angle for the rectangular shapes, H x H (the diameter)
// for the circular ones.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> ColumnBox(const Tarsel_FemPlatte_KTA_Stuetze& column, double zA,
                                              double zB);

// Downstand beam: the eight-corner section (web width B, flange width Bm,
// flange thickness FlangeThickness, height H; the flange on top for
// BeamKind 1 at the bottom, on top otherwise) hanging from topLevel,
// extruded along the axis from start to end: 16 vertices, 24 edges, 10 faces.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> BeamPrism(const Tarsel_FemPlatte_KTA_Unterzug& beam,
                                              const CStdPoint3D& start, const CStdPoint3D& end,
                                              double topLevel);

// The wall solid of the 3D views: the wall's cross-section at P0 (its start
// at the mid plane), of the wall's thickness and from P0's level to P2's (the
// end at the foot), extruded along the axis to the end, each point moved by
// the matrix. Empty when the axis has no plan length or the section no area.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> WallSolid(const CStdPoint3D& p0, const CStdPoint3D& p2,
                                              double thickness, const CKTA_GeoMatrix_4x4& matrix);

} // namespace femplt
