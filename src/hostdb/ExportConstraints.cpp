// The mesh constraint elements. They carry no attributes and no label; their
// multi-part exports work inside the caller's transaction.
#include "hostdb/ExportSteps.h"
#include "hostdb/Polyhedra.h"

using ConstraintPoint = Tarsel_FemPlatte_KTA_ZwangsPunkt;
using ConstraintLine = Tarsel_FemPlatte_KTA_ZwangsLinie;
using ConstraintPolygon = Tarsel_FemPlatte_KTA_ZwangsPolygon;

// --- constraint point

// A cross: points 1 and 2 across x, 3 and 4 across y; its centre is the point.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> ConstraintPoint::CreatePolyhedron() const {
    const double a = femplt::kConstraintCrossArm;
    femplt::PolyhedronBuilder builder;
    builder.AddPoint(Position.x - a, Position.y, SlabMidLevel);
    builder.AddPoint(Position.x + a, Position.y, SlabMidLevel);
    builder.AddPoint(Position.x, Position.y - a, SlabMidLevel);
    builder.AddPoint(Position.x, Position.y + a, SlabMidLevel);
    builder.AddEdge(1, 2);
    builder.AddEdge(3, 4);
    return builder.Finish();
}

CKTA_GeoPoint2DList ConstraintPoint::CreateGeoPoint2DVector() const {
    return femplt::ConstraintCross(Position);
}

int ConstraintPoint::ExportInKTA() {
    femplt::ExportSingle(*this);
    return 0;
}

// Each point as given, its z the level; drawn together at the end.
int ConstraintPoint::ExportInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                 const CStdPoint3DArray& points) {
    CKTA_DBObjectList placed;
    for (const CStdPoint3D& point : points) {
        Position = point;
        SlabMidLevel = point.z;
        placed.push_back(femplt::PlaceElement(database, *this, femplt::Redraw::Later));
    }
    CKTA_Service_Drawing::MDIDrawObjects(database, placed);
    CKTA_Service_Drawing::MDIFlush(database);
    return 0;
}

// --- constraint line

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> ConstraintLine::CreatePolyhedron() const {
    CStdPoint3DArray ends;
    ends.Add(Start);
    ends.Add(End);
    return femplt::OutlineBody(ends, SlabMidLevel, femplt::ClosingEdge::None);
}

CKTA_GeoPoint2DList ConstraintLine::CreateGeoPoint2DVector() const {
    return femplt::PlanPoints({{Start.x, Start.y}, {End.x, End.y}});
}

int ConstraintLine::ExportInKTA() {
    femplt::ExportSingle(*this);
    return 0;
}

// All segments at the level of the first point.
int ConstraintLine::ExportInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                const CStdPoint3DArray& points) {
    if (points.GetSize() > 0) {
        SlabMidLevel = points[0].z;
    }
    femplt::ForEachSegment(points, false, [&](const CStdPoint3D& start, const CStdPoint3D& end) {
        Start = start;
        End = end;
        Export1SegmentInKTA(database);
    });
    return 0;
}

int ConstraintLine::Export1SegmentInKTA(const CKTA_SmartPtr<CKTA_Database>& database) {
    femplt::PlaceElement(database, *this);
    return 0;
}

// --- constraint polygon

// The points in their stored order, closed.
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> ConstraintPolygon::CreatePolyhedron() const {
    return femplt::OutlineBody(Polygon, SlabMidLevel, femplt::ClosingEdge::LastToFirst);
}

CKTA_GeoPoint2DList ConstraintPolygon::CreateGeoPoint2DVector() const {
    return femplt::ClosedPlanOutline(Polygon);
}

int ConstraintPolygon::ExportInKTA() {
    femplt::ExportSingle(*this);
    return 0;
}

int ConstraintPolygon::ExportInKTA(const CKTA_SmartPtr<CKTA_Database>& database) {
    femplt::TakeSlabLevels(database, *this);
    femplt::PlaceElement(database, *this);
    return 0;
}
