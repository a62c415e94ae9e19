// Wall, column and downstand beam.
#include "hostdb/ExportSteps.h"
#include "hostdb/Polyhedra.h"

using Wall = Tarsel_FemPlatte_KTA_Wand;
using Column = Tarsel_FemPlatte_KTA_Stuetze;
using Beam = Tarsel_FemPlatte_KTA_Unterzug;

// The wall's face below the slab, from the mid plane down to its foot.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> Wall::CreatePolyhedron() const {
    // The foot lies SupportHeight below the slab top, e.g. top 3.00 and height 2.75 give a face
    // from the mid level down to 0.25.
    return femplt::VerticalFace(Start, End, SlabMidLevel, SlabTopLevel - SupportHeight);
}

CKTA_GeoPoint2DList Wall::CreateGeoPoint2DVector() const {
    return femplt::BandOutline(Start, End, WallThickness, true);
}

// Follows ExportSingle step by step in one transaction, looking up the slab with every point
// required on it. An error leaves the scope uncommitted and passes out.
int Wall::ExportInKTA() {
    femplt::ExportScope scope;
    femplt::TakeSlabLevels(scope.Database(), *this);
    Export1SegmentInKTA(scope.Database());
    scope.Commit();
    return 0;
}

// Same transaction as ExportInKTA, plus the shared settings group; returns the new placement's
// identifier.
CKTA_UUID Wall::ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets) {
    return femplt::ExportSingleWithSettings(*this, sets);
}

void Wall::ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                 const CKTA_FreeAttributeSetList& sets) {
    // Opens no transaction of its own: the settings go into whatever transaction the caller holds
    // on this database.
    femplt::WriteFemSettings(database, sets);
}

CKTA_UUID Wall::Export1SegmentInKTA(const CKTA_SmartPtr<CKTA_Database>& database) {
    // Placed and drawn at once inside the caller's transaction.
    return femplt::PlaceElement(database, *this)->GetKTA_UUID();
}

// A vertical line from the slab's mid plane down to the column's foot.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> Column::CreatePolyhedron() const {
    // Points are numbered from 1, so edge (1, 2) joins the mid-level point to the foot.
    femplt::PolyhedronBuilder builder;
    builder.AddPoint(Position.x, Position.y, SlabMidLevel);
    builder.AddPoint(Position.x, Position.y, SlabTopLevel - SupportHeight);
    builder.AddEdge(1, 2);
    return builder.Finish();
}

CKTA_GeoPoint2DList Column::CreateGeoPoint2DVector() const {
    // Rectangles use B, H and Angle; circles use H alone. Any other shape gives an empty outline.
    switch (Shape) {
    case kRectangle:
    case kHollowRectangle:
        return femplt::SectionRectangle(Position, B, H, Angle);
    case kCircle:
    case kHollowCircle:
        return femplt::SectionCircle(Position, H);
    default:
        return {};
    }
}

CKTA_GeoPoint2DList Column::CreateGeoPoint2DVectorInner() const {
    // Only the hollow shapes have an inner outline, built from Bi and Hi the same way as the outer
    // one.
    switch (Shape) {
    case kHollowRectangle:
        return femplt::SectionRectangle(Position, Bi, Hi, Angle);
    case kHollowCircle:
        return femplt::SectionCircle(Position, Hi);
    default:
        return {};
    }
}

int Column::ExportInKTA() {
    // The placement is dropped; callers get 0 on success.
    femplt::ExportSingle(*this);
    return 0;
}

CKTA_UUID Column::ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets) {
    return femplt::ExportSingleWithSettings(*this, sets);
}

void Column::ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                   const CKTA_FreeAttributeSetList& sets) {
    femplt::WriteFemSettings(database, sets);
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> Beam::CreatePolyhedron() const {
    CStdPoint3DArray axis;
    axis.Add(Start);
    axis.Add(End);
    // The two-point axis at the slab's mid level, left open with no closing edge.
    return femplt::OutlineBody(axis, SlabMidLevel, femplt::ClosingEdge::None);
}

CKTA_GeoPoint2DList Beam::CreateGeoPoint2DVector() const {
    return femplt::BandOutline(Start, End, Bm, true);
}

CKTA_UUID Beam::ExportInKTA() {
    return femplt::ExportSingle(*this)->GetKTA_UUID();
}

// All beams of the polyline take the slab found under any of its points.
int Beam::ExportInKTA(const CStdPoint3DArray& points) {
    // One transaction for the whole polyline. A failure in any segment aborts every segment placed
    // before it. With fewer than two points nothing is placed, but the empty transaction is still
    // committed.
    femplt::ExportScope scope;
    // The result is not checked. Without a slab, the slab values stay as they were before the
    // call.
    femplt::LookUpSlab(scope.Database(), *this, {points, false});
    femplt::DeriveMidLevel(*this);
    // Segments whose ends coincide in plan are skipped. Start and End are overwritten per segment,
    // so afterwards the object holds the last segment placed.
    femplt::ForEachSegment(points, true, [&](const CStdPoint3D& start, const CStdPoint3D& end) {
        Start = start;
        End = end;
        Export1SegmentInKTA(scope.Database());
    });
    scope.Commit();
    return 0;
}

CKTA_UUID Beam::Export1SegmentInKTA(const CKTA_SmartPtr<CKTA_Database>& database) {
    return femplt::PlaceElement(database, *this)->GetKTA_UUID();
}
