// The parapet: an upstand face on the slab edge, exported in its own
// transaction and error frame.
#include "hostdb/CaughtFailure.h"
#include "hostdb/DrawAll.h"
#include "hostdb/ExportSteps.h"
#include "hostdb/Polyhedra.h"
#include "platform/kta/CKTA_RuntimeSystem.h"

#include <functional>

using Parapet = Tarsel_FemPlatte_KTA_Bruestung;

namespace {

// Runs the work on the current document's drawing in a transaction of its
// own. Any failure is shown and the transaction aborted; the drawing is
// closed and everything redrawn in every case.
int RunInOwnFrame(const std::function<void(const CKTA_SmartPtr<CKTA_Database>&)>& work) {
    try {
        femplt::ExportScope scope(CKTA_DBAccessWrapper::OpenDatabase(
            CKTA_DocumentWrapper(CKTA_RuntimeSystem::GetActiveDocument())));
        work(scope.Database());
        scope.Commit();
    } catch (...) {
        femplt::ReportCaughtFailure();
    }
    Tarsel_FemPlatte_MDIDrawAll();
    return 0;
}

// The slab under the first point, else under the second; the mid level from
// it. A parapet of kind 0 takes the host's slab count as its option.
void TakeParapetLevels(const CKTA_SmartPtr<CKTA_Database>& database, Parapet& parapet,
                       const CStdPoint3DArray& points) {
    int slabCount = 0;
    for (int i = 0; i < points.GetSize() && i < 2; ++i) {
        CStdPoint3DArray one;
        one.Add(points[i]);
        if (femplt::LookUpSlab(database, parapet, {one, false}, slabCount)) {
            break;
        }
    }
    if (parapet.ParapetKind == 0) {
        parapet.ParapetOption = slabCount;
    }
    femplt::DeriveMidLevel(parapet);
}

} // namespace

// The face between levels zA and zB that its kind gives: from the mid plane
// up to the parapet's top (kinds 0, 1 and 2), or hanging D0 down from the
// top (kind 3).
CKTA_SmartPtr<CKTA_GeoPolyhedron3D> Parapet::CreatePolyhedron() const {
    const double m = SlabMidLevel;
    const double t = SlabThickness;
    double zA = m;
    double zB = m + t / 2.0 + D1;
    if (ParapetKind == 2) {
        zB = m + D0 - t / 2.0;
    } else if (ParapetKind == 3) {
        zA = m + t / 2.0 + D1;
        zB = zA - D0;
    }
    return femplt::VerticalFace(Start, End, zA, zB);
}

CKTA_GeoPoint2DList Parapet::CreateGeoPoint2DVector() const {
    return femplt::BandOutline(Start, End, ParapetWidth, false);
}

int Parapet::ExportInKTA() {
    return RunInOwnFrame([this](const CKTA_SmartPtr<CKTA_Database>& database) {
        CStdPoint3DArray ends;
        ends.Add(Start);
        ends.Add(End);
        TakeParapetLevels(database, *this, ends);
        Export1SegmentInKTA(database);
    });
}

int Parapet::ExportInKTA(const CStdPoint3DArray& points) {
    return RunInOwnFrame([this, &points](const CKTA_SmartPtr<CKTA_Database>& database) {
        TakeParapetLevels(database, *this, points);
        femplt::ForEachSegment(points, true, [&](const CStdPoint3D& start, const CStdPoint3D& end) {
            Start = start;
            End = end;
            Export1SegmentInKTA(database);
        });
    });
}

// Drawn once at the end by the frame.
int Parapet::Export1SegmentInKTA(const CKTA_SmartPtr<CKTA_Database>& database) {
    femplt::PlaceElement(database, *this, femplt::Redraw::Later);
    return 0;
}
