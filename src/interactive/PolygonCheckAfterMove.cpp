/*
 * Checks for the host whether moving points would make an area element's outline cross itself. The
 * placement is looked up by identifier and its outline copied through the element-polygon call.
 * The points strictly inside the selection boxes are then shifted on that copy, and the moved
 * outline is handed to CorrectPolygon. The box test and the move work on plain point arrays; only
 * Fem_CorrectPolygonCheck opens the drawing, and it only reads it.
 */
#include "interactive/PolygonCheckAfterMove.h"

#include "geometry/PolygonCheck.h"
#include "hostdb/CaughtFailure.h"
#include "hostdb/DatabaseWrappers.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_RuntimeSystem.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace femplt {

bool IsOutlineElementSubType(int subType) {
    // A fixed list searched linearly; any sub-type not in it gives false, which makes
    // Fem_CorrectPolygonCheck skip the check and answer true.
    static constexpr std::array kOutlineSubTypes = {subtype::kSlab,
                                                    subtype::kOpening,
                                                    subtype::kThicknessRegion,
                                                    subtype::kBeddingRegion,
                                                    subtype::kReinforcementRegion,
                                                    subtype::kSpanDirectionRegion,
                                                    subtype::kAreaLoad,
                                                    subtype::kTemperatureLoad,
                                                    subtype::kConstraintLineOrPolygon};
    return std::ranges::find(kOutlineSubTypes, subType) != kOutlineSubTypes.end();
}

namespace {
bool StrictlyInsideBox(const CStdPoint3D& p, const CKTA_GeoPoint3D& lowerLeft,
                       const CKTA_GeoPoint3D& upperRight) {
    // Strict comparisons on x and y only, z ignored: a point exactly on an edge or corner is
    // outside, and a box whose lower-left is not below and left of its upper-right holds no point.
    return lowerLeft.X() < p.x && p.x < upperRight.X() && lowerLeft.Y() < p.y &&
           p.y < upperRight.Y();
}
} // namespace

bool IsPointInAnyBox(const CStdPoint3D& point, const CKTA_GeoPoint3DList& boxCorners) {
    // Reads the pairs (0,1), (2,3) and so on; with five corners only (0,1) and (2,3) are tested,
    // and an empty list gives false.
    for (std::size_t k = 0; k + 1 < boxCorners.size(); k += 2) {
        if (StrictlyInsideBox(point, *boxCorners[k], *boxCorners[k + 1])) {
            return true;
        }
    }
    return false;
}

void MovePointsInBoxes(CStdPoint3DArray& points, const CKTA_GeoPoint3DList& boxCorners, double dx,
                       double dy) {
    // Points change in place, and each is tested at its old position: with dx = 10, a point at x =
    // 5 in a box spanning 0..8 ends at x = 15.
    for (int i = 0; i < points.GetSize(); ++i) {
        CStdPoint3D& p = points[i];
        if (IsPointInAnyBox(p, boxCorners)) {
            p.x += dx;
            p.y += dy;
        }
    }
}

} // namespace femplt

bool Fem_CorrectPolygonCheck(const CKTA_GeoPoint3DList& boxCorners, double dx, double dy,
                             const CKTA_UUID& element, int document) {
    // Starts true so that a missing placement, a sub-type without an outline or a caught failure
    // all let the move go ahead.
    bool result = true;
    CKTA_SmartPtr<CKTA_Database> database;
    // Declared before the try so that the closer still closes the database when OpenDatabase
    // succeeded and a later step throws.
    femplt::DatabaseCloser closer(database);
    try {
        database = CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(document));
        CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
        CKTA_DatabaseQuery(database).GetObjectByUUID(element, placement);
        if (placement.IsValid() && femplt::IsOutlineElementSubType(placement->Style()->SubType())) {
            CStdPoint3DArray outline;
            int edgeCount = 0;
            // The outline is a copy, so moving its points below leaves the placement itself
            // unchanged.
            Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
            femplt::MovePointsInBoxes(outline, boxCorners, dx, dy);
            result = CorrectPolygon(outline);
        }
    } catch (...) {
        // The check only reads the drawing: there is no transaction to undo.
        femplt::ReportCaughtFailure();
    }
    return result;
}
