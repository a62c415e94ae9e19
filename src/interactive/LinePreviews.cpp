// Previews of the line elements: an open polyline and the bands of walls and
// downstand beams.
#include "elements/Bruestung.h"
#include "elements/LinienLast.h"
#include "elements/Unterzug.h"
#include "elements/Wand.h"
#include "elements/ZwangsLinie.h"
#include "interactive/PreviewLines.h"

using femplt::AppendBandPreview;
using femplt::AppendBandPreviewFixed;
using femplt::AppendOpenPolyline;
using femplt::AppendPolylinePreview;

// Only the segment from the last fixed point to the cursor, at the slab's mid level; nothing is
// added before the first point, and the result is true either way.
bool Tarsel_FemPlatte_KTA_LinienLast::CreatePreview(const CStdPoint3DArray& points,
                                                    CStdPoint3D cursor,
                                                    CStdLine3DArray& lines) const {
    AppendPolylinePreview(points, cursor, SlabMidLevel, lines);
    return true;
}

// Joins each fixed point to the next at the slab's mid level; fewer than two points add no lines.
bool Tarsel_FemPlatte_KTA_LinienLast::CreatePreviewFixed(const CStdPoint3DArray& points,
                                                         CStdLine3DArray& lines) const {
    AppendOpenPolyline(points, SlabMidLevel, lines);
    return true;
}

// Same open-polyline preview as the line load, drawn at this element's own SlabMidLevel.
bool Tarsel_FemPlatte_KTA_ZwangsLinie::CreatePreview(const CStdPoint3DArray& points,
                                                     CStdPoint3D cursor,
                                                     CStdLine3DArray& lines) const {
    AppendPolylinePreview(points, cursor, SlabMidLevel, lines);
    return true;
}

bool Tarsel_FemPlatte_KTA_ZwangsLinie::CreatePreviewFixed(const CStdPoint3DArray& points,
                                                          CStdLine3DArray& lines) const {
    AppendOpenPolyline(points, SlabMidLevel, lines);
    return true;
}

// The band of the line being input takes the wall thickness as its width and the slab's mid level
// as its level.
bool Tarsel_FemPlatte_KTA_Wand::CreatePreview(const CStdPoint3DArray& points, CStdPoint3D cursor,
                                              CStdLine3DArray& lines) const {
    AppendBandPreview(points, cursor, WallThickness, SlabMidLevel, lines);
    return true;
}

// The fixed points' band, of the same width and level as the preview to the cursor.
bool Tarsel_FemPlatte_KTA_Wand::CreatePreviewFixed(const CStdPoint3DArray& points,
                                                   CStdLine3DArray& lines) const {
    AppendBandPreviewFixed(points, WallThickness, SlabMidLevel, lines);
    return true;
}

// The band's width is Bm, the width BeamPrism gives the flange, so the preview shows the beam at
// its widest drawn part.
bool Tarsel_FemPlatte_KTA_Unterzug::CreatePreview(const CStdPoint3DArray& points,
                                                  CStdPoint3D cursor,
                                                  CStdLine3DArray& lines) const {
    AppendBandPreview(points, cursor, Bm, SlabMidLevel, lines);
    return true;
}

// Fixed band for the points already input, with the same width Bm.
bool Tarsel_FemPlatte_KTA_Unterzug::CreatePreviewFixed(const CStdPoint3DArray& points,
                                                       CStdLine3DArray& lines) const {
    AppendBandPreviewFixed(points, Bm, SlabMidLevel, lines);
    return true;
}

// The leading int argument is ignored; the sides preview uses ParapetWidth at the slab's mid
// level.
bool Tarsel_FemPlatte_KTA_Bruestung::CreatePreview(int, const CStdPoint3DArray& points,
                                                   CStdPoint3D cursor,
                                                   CStdLine3DArray& lines) const {
    femplt::AppendSidesPreview(points, cursor, ParapetWidth, SlabMidLevel, lines);
    return true;
}
