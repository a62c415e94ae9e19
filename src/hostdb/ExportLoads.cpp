// Point, line, area and temperature loads. The line, area and temperature
// loads carry their geometry in the first body slide and their load symbol in
// the second; the point load's symbol is its body.
#include "hostdb/ExportSteps.h"
#include "hostdb/LineLoadSegments.h"
#include "hostdb/LoadSymbols.h"
#include "hostdb/Polyhedra.h"

#include <functional>

using PointLoad = Tarsel_FemPlatte_KTA_PunktLast;
using LineLoad = Tarsel_FemPlatte_KTA_LinienLast;
using AreaLoad = Tarsel_FemPlatte_KTA_FlachenLast;
using TemperatureLoad = Tarsel_FemPlatte_KTA_TempLast;

namespace {

using SegmentExport = std::function<CKTA_UUID(const CKTA_SmartPtr<CKTA_Database>&)>;

// One lookup for the whole polyline, then one load per segment with the
// segment's values. The load's own values are given back afterwards, also
// when an error ends the export.
std::vector<CKTA_UUID> ExportSegments(const CKTA_SmartPtr<CKTA_Database>& database, LineLoad& load,
                                      const CStdPoint3DArray& points,
                                      const SegmentExport& exportSegment) {
    // The load's values as they were on entry. The split works from these, and Restore writes them
    // back, because the loop overwrites the load once per segment.
    const femplt::LineLoadValues remembered{load.Qz1, load.Qz2, load.M1, load.M2};
    // Only the four load values are restored. Start, End and whatever LookUpSlab and
    // DeriveMidLevel set remain as the last segment left them.
    struct Restore {
        LineLoad& load;
        femplt::LineLoadValues values;
        ~Restore() {
            load.Qz1 = values.qz1;
            load.Qz2 = values.qz2;
            load.M1 = values.m1;
            load.M2 = values.m2;
        }
    } restore{load, remembered};

    // One slab lookup for the whole point list, so every segment shares the same slab data and mid
    // level.
    femplt::LookUpSlab(database, load, {points, false});
    // Runs after the lookup, because the mid level is derived from the slab values that the lookup
    // has just set.
    femplt::DeriveMidLevel(load);
    std::vector<CKTA_UUID> identifiers;
    for (const femplt::LineLoadSegment& segment :
         femplt::SplitLineLoad(points, remembered, load.ConstantLoad)) {
        load.Start = segment.start;
        load.End = segment.end;
        load.Qz1 = segment.values.qz1;
        load.Qz2 = segment.values.qz2;
        load.M1 = segment.values.m1;
        load.M2 = segment.values.m2;
        // Places the load as it now stands. The identifiers come back in segment order.
        identifiers.push_back(exportSegment(database));
    }
    return identifiers;
}

// One load value per outline point, in the order of Polygon. The symbol and the arrows pair the
// values with the points by index.
std::vector<double> OutlineValues(const AreaLoad& load) {
    std::vector<double> values;
    for (const CStdPoint3D& point : load.Polygon) {
        values.push_back(load.LoadValueAt(point));
    }
    return values;
}

} // namespace

// --- point load

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> PointLoad::CreatePolyhedron() const {
    // The point load's symbol is its body: it is built at the mid level from the force, the two
    // moments and the angle.
    return femplt::PointLoadSymbol(Position, SlabMidLevel, Fz, Mx, My, Angle);
}

CKTA_GeoPoint2DList PointLoad::CreateGeoPoint2DVector() const {
    return femplt::PointLoadPlanCross(Position, Angle);
}

std::vector<CKTA_GeoPoint2DList> PointLoad::CreateGeoPoint2DVectorArrows() const {
    // The moment arrows in the plan. PlanItemsOf adds them because this member exists.
    return femplt::PointLoadPlanArrows(Position, Mx, My, Angle);
}

int PointLoad::ExportInKTA() {
    femplt::ExportSingle(*this);
    return 0;
}

CKTA_UUID PointLoad::ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets) {
    return femplt::ExportSingleWithSettings(*this, sets);
}

void PointLoad::ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                      const CKTA_FreeAttributeSetList& sets) {
    femplt::WriteFemSettings(database, sets);
}

// --- line load

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> LineLoad::CreatePolyhedronForGeometry() const {
    CStdPoint3DArray axis;
    axis.Add(Start);
    axis.Add(End);
    // An open two-point axis with no closing edge; this is the geometry body.
    return femplt::OutlineBody(axis, SlabMidLevel, femplt::ClosingEdge::None);
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> LineLoad::CreatePolyhedron() const {
    // A constant load draws Qz1 at both ends and ignores Qz2.
    return femplt::LineLoadSymbol(Start, End, SlabMidLevel, Qz1, ConstantLoad ? Qz1 : Qz2);
}

CKTA_GeoPoint2DList LineLoad::CreateGeoPoint2DVector() const {
    return femplt::PlanPoints({{Start.x, Start.y}, {End.x, End.y}});
}

int LineLoad::ExportInKTA(const CStdPoint3DArray& points) {
    // ExportScope provides the database. Commit runs only after every segment has been placed, so
    // an exception skips it.
    femplt::ExportScope scope;
    ExportSegments(scope.Database(), *this, points,
                   [this](const auto& database) { return Export1SegmentInKTA(database); });
    scope.Commit();
    return 0;
}

std::vector<CKTA_UUID> LineLoad::ExportInKTAWithCommonData(const CStdPoint3DArray& points,
                                                           const CKTA_FreeAttributeSetList& sets) {
    femplt::ExportScope scope;
    std::vector<CKTA_UUID> identifiers =
        ExportSegments(scope.Database(), *this, points,
                       [this](const auto& database) { return Export1SegmentInKTA(database); });
    // The settings are written after the segments, inside the same scope, and before the flush and
    // the commit.
    femplt::WriteFemSettings(scope.Database(), sets);
    CKTA_Service_Drawing::MDIFlush(scope.Database());
    scope.Commit();
    return identifiers;
}

void LineLoad::ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                     const CKTA_FreeAttributeSetList& sets) {
    femplt::WriteFemSettings(database, sets);
}

CKTA_UUID LineLoad::Export1SegmentInKTA(const CKTA_SmartPtr<CKTA_Database>& database) {
    // PlaceElement's result is dereferenced straight away to read its identifier.
    return femplt::PlaceElement(database, *this)->GetKTA_UUID();
}

// --- area load

// The outline in its stored order; its closing edge is written (1, n).
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> AreaLoad::CreatePolyhedronForGeometry() const {
    // Uses FirstToLast, whereas the temperature load closes the same kind of outline with
    // LastToFirst.
    return femplt::OutlineBody(Polygon, SlabMidLevel, femplt::ClosingEdge::FirstToLast);
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> AreaLoad::CreatePolyhedron() const {
    // The outline values are recomputed on every call; the plan arrows compute them again
    // separately.
    return femplt::AreaLoadSymbol(Polygon, OutlineValues(*this), SlabMidLevel);
}

CKTA_GeoPoint2DList AreaLoad::CreateGeoPoint2DVector() const {
    return femplt::ClosedPlanOutline(Polygon);
}

std::vector<CKTA_GeoPoint2DList> AreaLoad::CreateGeoPoint2DVectorArrows() const {
    return femplt::AreaLoadPlanArrows(Polygon, OutlineValues(*this));
}

int AreaLoad::ExportInKTA() {
    femplt::ExportSingle(*this);
    return 0;
}

CKTA_UUID AreaLoad::ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets) {
    return femplt::ExportSingleWithSettings(*this, sets);
}

void AreaLoad::ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                     const CKTA_FreeAttributeSetList& sets) {
    femplt::WriteFemSettings(database, sets);
}

// --- temperature load

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> TemperatureLoad::CreatePolyhedronForGeometry() const {
    // The closed outline at the mid level, kept in stored order and not reordered.
    return femplt::OutlineBody(Polygon, SlabMidLevel, femplt::ClosingEdge::LastToFirst);
}

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> TemperatureLoad::CreatePolyhedron() const {
    // Built from the slab thickness as well as the mid level, with the two temperatures Temp1 and
    // Temp2.
    return femplt::TemperatureSymbol(Polygon, SlabMidLevel, SlabThickness, Temp1, Temp2);
}

CKTA_GeoPoint2DList TemperatureLoad::CreateGeoPoint2DVector() const {
    return femplt::ClosedPlanOutline(Polygon);
}

int TemperatureLoad::ExportInKTA() {
    femplt::ExportSingle(*this);
    return 0;
}

CKTA_UUID TemperatureLoad::ExportInKTAWithCommonData(const CKTA_FreeAttributeSetList& sets) {
    return femplt::ExportSingleWithSettings(*this, sets);
}

void TemperatureLoad::ExportCommonDataInKTA(const CKTA_SmartPtr<CKTA_Database>& database,
                                            const CKTA_FreeAttributeSetList& sets) {
    femplt::WriteFemSettings(database, sets);
}
