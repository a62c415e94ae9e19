/*
 * Turns openings, slab regions and mesh constraints into solver records. Each Add method returns
 * at once on an empty outline. Otherwise it appends a polyline through AddPolyline, closed for
 * areas and open for constraint lines, and fills a record tagged with kAnalysedSlab before adding
 * it to its array. A Num field is the array's size before the add plus one, so it is the record's
 * 1-based position. A reinforcement region also becomes a constraint polygon.
 */
#include "analysis/CollectRules.h"
#include "analysis/ExportUnits.h"
#include "analysis/Mesh.h"
#include "elements/Bettungsb.h"
#include "elements/Bewehrung.h"
#include "elements/Dickenb.h"
#include "elements/Tragrichtung.h"

// Areas of the slab (openings and regions) and the mesh constraints.

namespace {

using femplt::kAnalysedSlab;
using femplt::units::Cm;

// Reinforcement codes by ReinMode; any other mode has code 0 (plus its offset).
constexpr int kReinCodeMode0 = 49;
// Mode 0 maps to 49 and mode 1 to 54.
constexpr int kReinCodeMode1 = 54;

// Maps a ReinMode to its base code, with 0 for any mode other than 0 or 1.
int ReinCode(int mode) {
    switch (mode) {
    case 0:
        return kReinCodeMode0;
    case 1:
        return kReinCodeMode1;
    default:
        return 0;
    }
}

bool IsEmpty(const CStdPoint3DArray& outline) {
    return outline.GetSize() == 0;
}

} // namespace

void Tarsel_FemPlatte_KTA_Mesh::AddOpening(const CStdPoint3DArray& outline) {
    if (IsEmpty(outline)) {
        return;
    }
    KdHole hole;
    hole.Slab = kAnalysedSlab;
    hole.PolNr = AddPolyline(outline, true);
    KdHoleArray.Add(hole);
}

void Tarsel_FemPlatte_KTA_Mesh::AddThickregion(const CStdPoint3DArray& outline,
                                               const Tarsel_FemPlatte_KTA_Dickenb& region) {
    if (IsEmpty(outline)) {
        return;
    }
    KdThickRegion record;
    record.Slab = kAnalysedSlab;
    record.Thick = Cm(region.Thickness);
    record.PolNr = AddPolyline(outline, true);
    KdThickRegionArray.Add(record);
}

void Tarsel_FemPlatte_KTA_Mesh::AddBeddingregion(const CStdPoint3DArray& outline,
                                                 const Tarsel_FemPlatte_KTA_Bettungsb& region) {
    if (IsEmpty(outline)) {
        return;
    }
    KdBeddingregion record;
    record.Slab = kAnalysedSlab;
    // The first record gets 1, the second 2, and so on.
    record.Num = KdBeddingregionArray.GetSize() + 1;
    record.Bedd = femplt::units::PerCm3(region.BeddingModulus);
    record.PolNr = AddPolyline(outline, true);
    record.Ctrl = 0;
    KdBeddingregionArray.Add(record);
}

// The region's outline also becomes a mesh constraint, with nodes of its own,
// so that element edges follow the region's border.
void Tarsel_FemPlatte_KTA_Mesh::AddReinRegion(const CStdPoint3DArray& outline,
                                              const Tarsel_FemPlatte_KTA_Bewehrung& region) {
    if (IsEmpty(outline)) {
        return;
    }
    KdReinregion record;
    record.Slab = kAnalysedSlab;
    record.Num = KdReinregionArray.GetSize() + 1;
    record.RegionVal1 = region.ReinValue;
    record.RegionVal2 = 0.0;
    record.RegionVal3 = 0.0;
    record.RegionVal4 = 0.0;
    record.Dist1 = Cm(region.ReinDist1);
    record.Dist2 = Cm(region.ReinDist2);
    record.Value1 = region.ReinValue1;
    record.Value2 = region.ReinValue2;
    // For example, mode 1 with offset 2 gives 56, while mode 5 with offset 2 gives just 2.
    record.ReinCode = ReinCode(region.ReinMode) + region.ReinCodeOffset;
    record.ReinIndex = region.ReinIndex;
    record.PolNr = AddPolyline(outline, true);
    record.Ctrl = 0;
    KdReinregionArray.Add(record);
    // Called after the record is added, so the record's PolNr keeps the first polyline.
    // AddZwPolygon appends a second polyline with new nodes.
    AddZwPolygon(outline);
}

void Tarsel_FemPlatte_KTA_Mesh::AddReinRegionRotate(
    const CStdPoint3DArray& outline, const Tarsel_FemPlatte_KTA_Tragrichtung& spanDirection) {
    if (IsEmpty(outline)) {
        return;
    }
    KdReinregionRotate record;
    record.Slab = kAnalysedSlab;
    record.Num = KdReinregionRotateArray.GetSize() + 1;
    // Ctrl and Pos are always 1 for span-direction regions.
    record.Ctrl = 1;
    record.Pos = 1;
    record.Angle = spanDirection.Angle;
    record.PolNr = AddPolyline(outline, true);
    KdReinregionRotateArray.Add(record);
}

// The constraint point's outline is a cross whose first arm p0 -> p1 is
// centred on the point.
void Tarsel_FemPlatte_KTA_Mesh::AddZwPoint(const CStdPoint3DArray& outline) {
    // The midpoint needs two points, so an outline with fewer adds nothing.
    if (outline.GetSize() < 2) {
        return;
    }
    KDZGeoPoint record;
    record.Slab = kAnalysedSlab;
    // The node lies between p0 and p1, at the height of p0.
    record.Kn = femplt::AppendMidNode(KdNodeArray, outline[0], outline[1], outline[0].z);
    KDZGeoPointArray.Add(record);
}

void Tarsel_FemPlatte_KTA_Mesh::AddZwLine(const CStdPoint3DArray& outline) {
    if (IsEmpty(outline)) {
        return;
    }
    KDZGeoLine record;
    record.Slab = kAnalysedSlab;
    // Open, so the first node is not repeated at the end.
    record.PolNr = AddPolyline(outline, false);
    KDZGeoLineArray.Add(record);
}

void Tarsel_FemPlatte_KTA_Mesh::AddZwPolygon(const CStdPoint3DArray& outline) {
    if (IsEmpty(outline)) {
        return;
    }
    KDZGeoCont record;
    record.Slab = kAnalysedSlab;
    // Closed, so the polyline ends by repeating its first node.
    record.PolNr = AddPolyline(outline, true);
    KDZGeoContArray.Add(record);
}
