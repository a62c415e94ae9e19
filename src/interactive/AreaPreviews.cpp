// Previews of the area elements: an outline drawn at the element's level.
#include "elements/Aussparung.h"
#include "elements/Bettungsb.h"
#include "elements/Bewehrung.h"
#include "elements/Dickenb.h"
#include "elements/FlachenLast.h"
#include "elements/Platte.h"
#include "elements/TempLast.h"
#include "elements/Tragrichtung.h"
#include "elements/ZwangsPolygon.h"
#include "interactive/PreviewLines.h"

using femplt::AppendOpenPolyline;
using femplt::AppendOutlinePreview;

// Defines both preview methods for each area element listed below. CreatePreview draws the placed
// points plus the cursor as an outline at the element's SlabMidLevel, with firstSegmentAsLine
// false. CreatePreviewFixed draws only the placed points as an open polyline at that level. Both
// always return true.
#define FEMPLT_AREA_PREVIEWS(Class)                                                                \
    bool Class::CreatePreview(const CStdPoint3DArray& points, CStdPoint3D cursor,                  \
                              CStdLine3DArray& lines) const {                                      \
        AppendOutlinePreview(points, cursor, SlabMidLevel, false, lines);                          \
        return true;                                                                               \
    }                                                                                              \
    bool Class::CreatePreviewFixed(const CStdPoint3DArray& points, CStdLine3DArray& lines) const { \
        AppendOpenPolyline(points, SlabMidLevel, lines);                                           \
        return true;                                                                               \
    }

// FlachenLast is written out below instead, because its preview methods take an extra bool.
FEMPLT_AREA_PREVIEWS(Tarsel_FemPlatte_KTA_Aussparung)
FEMPLT_AREA_PREVIEWS(Tarsel_FemPlatte_KTA_Bettungsb)
FEMPLT_AREA_PREVIEWS(Tarsel_FemPlatte_KTA_Bewehrung)
FEMPLT_AREA_PREVIEWS(Tarsel_FemPlatte_KTA_Dickenb)
FEMPLT_AREA_PREVIEWS(Tarsel_FemPlatte_KTA_TempLast)
FEMPLT_AREA_PREVIEWS(Tarsel_FemPlatte_KTA_Tragrichtung)
FEMPLT_AREA_PREVIEWS(Tarsel_FemPlatte_KTA_ZwangsPolygon)

#undef FEMPLT_AREA_PREVIEWS

namespace {
// The slab is drawn at its middle plane.
double MidLevel(const Tarsel_FemPlatte_KTA_Platte& slab) {
    // Example: TopLevel 3000 and Thickness 250 give 3000 - 125 = 2875.
    return slab.TopLevel - slab.Thickness / 2.0;
}
} // namespace

// The slab derives its level from its own TopLevel and Thickness instead of reading a stored
// SlabMidLevel.
bool Tarsel_FemPlatte_KTA_Platte::CreatePreview(const CStdPoint3DArray& points, CStdPoint3D cursor,
                                                CStdLine3DArray& lines) const {
    AppendOutlinePreview(points, cursor, MidLevel(*this), false, lines);
    return true;
}

bool Tarsel_FemPlatte_KTA_Platte::CreatePreviewFixed(const CStdPoint3DArray& points,
                                                     CStdLine3DArray& lines) const {
    AppendOpenPolyline(points, MidLevel(*this), lines);
    return true;
}

// Unlike the macro versions, the caller's firstSegmentAsLine is passed on to the outline preview.
bool Tarsel_FemPlatte_KTA_FlachenLast::CreatePreview(const CStdPoint3DArray& points,
                                                     CStdPoint3D cursor, CStdLine3DArray& lines,
                                                     bool firstSegmentAsLine) const {
    AppendOutlinePreview(points, cursor, SlabMidLevel, firstSegmentAsLine, lines);
    return true;
}

// The bool is ignored, so the fixed preview is the same open polyline as for the other area
// elements.
bool Tarsel_FemPlatte_KTA_FlachenLast::CreatePreviewFixed(const CStdPoint3DArray& points,
                                                          CStdLine3DArray& lines, bool) const {
    AppendOpenPolyline(points, SlabMidLevel, lines);
    return true;
}
