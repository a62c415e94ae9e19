#include "interactive/PointModification.h"

#include "elements/AllElements.h"
#include "hostdb/CaughtFailure.h"
#include "hostdb/DatabaseWrappers.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "interactive/WallAxisRule.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/kta/CKTA_Service_Drawing.h"
#include "platform/kta/CKTA_Transaction.h"

#include <stdexcept>
#include <string>

namespace femplt {

namespace {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

void RequireOutlinePoints(const CStdPoint3DArray& outline, int needed, int subType) {
    if (outline.GetSize() < needed) {
        throw std::invalid_argument("The placement of sub-type " + std::to_string(subType) +
                                    " shows " + std::to_string(outline.GetSize()) +
                                    " outline points; its element needs " + std::to_string(needed));
    }
}

// The geometry first, then the record: the record does not carry geometry,
// and the area load places its reference points by the placement's matrix
// while reading. The attributes are written anew because the matrix is reset
// below, which would leave such transformed values behind.
template <class E, class SetGeometry>
void Rebuild(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
             SetGeometry setGeometry) {
    E element;
    setGeometry(element);
    element.ReadAttributes(placement);
    element.UpdateMacroplacement(database, placement);
    element.UpdateFreeAttributes(placement);
}

template <class E>
void RebuildOutline(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
                    const CStdPoint3DArray& outline, double, double) {
    Rebuild<E>(database, placement, [&](E& element) { element.Polygon = outline; });
}

template <class E>
void RebuildAxis(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
                 const CStdPoint3DArray& outline, double, double) {
    Rebuild<E>(database, placement, [&](E& element) {
        element.Start = outline[0];
        element.End = outline[1];
    });
}

template <class E>
void RebuildPosition(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
                     const CStdPoint3DArray& outline, double, double) {
    Rebuild<E>(database, placement, [&](E& element) { element.Position = outline[0]; });
}

void RebuildWall(const CKTA_SmartPtr<CKTA_Database>& database, const Placement& placement,
                 const CStdPoint3DArray& outline, double dx, double dy) {
    const WallAxis axis = WallAxisAfterMove(outline, dx, dy);
    Rebuild<Tarsel_FemPlatte_KTA_Wand>(database, placement, [&](Tarsel_FemPlatte_KTA_Wand& wall) {
        wall.Start = axis.start;
        wall.End = axis.end;
    });
}

// How a rebuilt kind is rebuilt, and the points it takes from its outline.
// Only the wall's rebuild looks at the move.
struct RebuiltKind {
    int subType;
    int outlinePointsNeeded;
    void (*rebuild)(const CKTA_SmartPtr<CKTA_Database>&, const Placement&, const CStdPoint3DArray&,
                    double dx, double dy);
};

// The opening keeps its outline as moved; the constraint elements and the
// mesh carry no element record to rebuild from.
constexpr RebuiltKind kRebuiltKinds[] = {
    {subtype::kSlab, 3, RebuildOutline<Tarsel_FemPlatte_KTA_Platte>},
    {subtype::kWall, 4, RebuildWall},
    {subtype::kColumn, 1, RebuildPosition<Tarsel_FemPlatte_KTA_Stuetze>},
    {subtype::kParapet, 2, RebuildAxis<Tarsel_FemPlatte_KTA_Bruestung>},
    {subtype::kThicknessRegion, 3, RebuildOutline<Tarsel_FemPlatte_KTA_Dickenb>},
    {subtype::kDownstandBeam, 2, RebuildAxis<Tarsel_FemPlatte_KTA_Unterzug>},
    {subtype::kBeddingRegion, 3, RebuildOutline<Tarsel_FemPlatte_KTA_Bettungsb>},
    {subtype::kReinforcementRegion, 3, RebuildOutline<Tarsel_FemPlatte_KTA_Bewehrung>},
    {subtype::kSpanDirectionRegion, 3, RebuildOutline<Tarsel_FemPlatte_KTA_Tragrichtung>},
    {subtype::kPointLoad, 1, RebuildPosition<Tarsel_FemPlatte_KTA_PunktLast>},
    {subtype::kLineLoad, 2, RebuildAxis<Tarsel_FemPlatte_KTA_LinienLast>},
    {subtype::kAreaLoad, 3, RebuildOutline<Tarsel_FemPlatte_KTA_FlachenLast>},
    {subtype::kTemperatureLoad, 3, RebuildOutline<Tarsel_FemPlatte_KTA_TempLast>},
};

const RebuiltKind* FindRebuiltKind(int subType) {
    for (const RebuiltKind& kind : kRebuiltKinds) {
        if (kind.subType == subType) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

bool IsRebuiltAfterPointModification(int subType) {
    return FindRebuiltKind(subType) != nullptr;
}

bool RebuildElementFromOutline(const CKTA_SmartPtr<CKTA_Database>& database,
                               const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& placement, double dx,
                               double dy) {
    const int subType = placement->Style()->SubType();
    const RebuiltKind* kind = FindRebuiltKind(subType);
    if (kind == nullptr) {
        return false;
    }
    CStdPoint3DArray outline;
    int edgeCount = 0;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
    RequireOutlinePoints(outline, kind->outlinePointsNeeded, subType);

    // One element's rebuild stores several objects; without a transaction of
    // its own a failure half way would leave the new macro under the old
    // matrix in the drawing. A transaction left by an error aborts.
    CKTA_Transaction transaction;
    transaction.StartTransaction(database, 0);
    kind->rebuild(database, placement, outline, dx, dy);
    CKTA_Service_Drawing::MDIDrawObjectInvisible(database, placement);
    placement->Style()->Matrix()->IdentityMatrix();
    database->StoreObject(placement);
    transaction.Commit();
    return true;
}

CKTA_DBObjectList UpdateElementsAfterPointModification(const CKTA_SmartPtr<CKTA_Database>& database,
                                                       double dx, double dy, CKTA_UUID* failed) {
    CKTA_DBObjectList elements;
    CKTA_Service_BasisMacroPlacement::GetAllActiveNotDeletedFemElements(database, elements);
    CKTA_DBObjectList redraw;
    for (const auto& object : elements) {
        const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (!placement) {
            continue;
        }
        try {
            if (RebuildElementFromOutline(database, placement, dx, dy)) {
                redraw.push_back(placement);
            }
        } catch (...) {
            if (failed != nullptr) {
                *failed = placement->GetKTA_UUID();
            }
            throw;
        }
    }
    CKTA_Service_Drawing::MDIDrawObjects(database, redraw);
    CKTA_Service_Drawing::MDIFlush(database);
    return redraw;
}

} // namespace femplt

void FemUdate_PointModif(int document, double dx, double dy) {
    CKTA_SmartPtr<CKTA_Database> database;
    femplt::DatabaseCloser closer(database);
    try {
        database = CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(document));
        femplt::UpdateElementsAfterPointModification(database, dx, dy);
    } catch (...) {
        // The element that failed has rolled back its own transaction.
        femplt::ReportCaughtFailure();
    }
}
