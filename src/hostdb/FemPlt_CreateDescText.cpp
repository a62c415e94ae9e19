/*
 * Attaches label texts to one placed element. The entry point opens the document's drawing and
 * starts a transaction. AddLabels finds the placement by identifier, rebuilds an element of the
 * matching class from its attributes and plan outline, and adds the texts that element creates as
 * objects owned by the placement. The transaction is committed only when the placement was found;
 * a missing placement or any exception aborts it.
 */
#include "hostdb/FemPlt_CreateDescText.h"

#include "hostdb/CaughtFailure.h"

#include "elements/AllElements.h"
#include "hostdb/DatabaseWrappers.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "labels/ElementLabels.h"
#include "labels/TextFormat.h"
#include "platform/framework/CException.h"
#include "platform/framework/MessageBox.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Service_Drawing.h"
#include "platform/kta/CKTA_Transaction.h"

namespace {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

constexpr int kWriteLockAtOnce = 0;

// The placement's outline in plan: the labels stand on the drawing's plane.
CStdPoint3DArray PlanOutline(const Placement& placement) {
    CStdPoint3DArray outline;
    int edgeCount = 0;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
    CStdPoint3DArray plan;
    // Each point keeps x and y and drops its height, e.g. (2, 3, 4.5) becomes (2, 3, 0).
    for (const CStdPoint3D& point : outline)
        plan.Add(CStdPoint3D(point.x, point.y, 0.0));
    return plan;
}

template <class Element> femplt::LabelTextList AreaLabels(const Placement& placement) {
    Element element;
    // Attributes come from the stored placement; the geometry is then taken from its drawn
    // outline, replacing any outline the attributes set.
    element.ReadAttributes(placement);
    element.Polygon = PlanOutline(placement);
    return femplt::CreateDescriptionTexts(element);
}

// An outline without the points a line needs carries no label.
template <class Element> femplt::LabelTextList LineLabels(const Placement& placement) {
    Element element;
    element.ReadAttributes(placement);
    const CStdPoint3DArray outline = PlanOutline(placement);
    if (outline.GetSize() < 2)
        return {};
    // The outline's first two points stand for the ends of the line; any further points are
    // ignored.
    element.Start = outline[0];
    element.End = outline[1];
    return femplt::CreateDescriptionTexts(element);
}

template <class Element> femplt::LabelTextList PointLabels(const Placement& placement) {
    Element element;
    element.ReadAttributes(placement);
    const CStdPoint3DArray outline = PlanOutline(placement);
    if (outline.GetSize() < 1)
        return {};
    // Only the outline's first point is used as the position.
    element.Position = outline[0];
    return femplt::CreateDescriptionTexts(element);
}

// The opening, the parapet, the constraint elements and the mesh have no labels.
femplt::LabelTextList LabelsOf(const Placement& placement) {
    namespace subtype = femplt::subtype;
    // Dispatch is by the style's subtype. Unlisted subtypes yield an empty list, so AddLabels
    // still stores, draws and returns true with nothing added.
    switch (placement->Style()->SubType()) {
    case subtype::kSlab:
        return AreaLabels<Tarsel_FemPlatte_KTA_Platte>(placement);
    case subtype::kWall:
        return LineLabels<Tarsel_FemPlatte_KTA_Wand>(placement);
    case subtype::kColumn:
        return PointLabels<Tarsel_FemPlatte_KTA_Stuetze>(placement);
    case subtype::kThicknessRegion:
        return AreaLabels<Tarsel_FemPlatte_KTA_Dickenb>(placement);
    case subtype::kDownstandBeam:
        return LineLabels<Tarsel_FemPlatte_KTA_Unterzug>(placement);
    case subtype::kBeddingRegion:
        return AreaLabels<Tarsel_FemPlatte_KTA_Bettungsb>(placement);
    case subtype::kReinforcementRegion:
        return AreaLabels<Tarsel_FemPlatte_KTA_Bewehrung>(placement);
    case subtype::kSpanDirectionRegion:
        return AreaLabels<Tarsel_FemPlatte_KTA_Tragrichtung>(placement);
    case subtype::kPointLoad:
        return PointLabels<Tarsel_FemPlatte_KTA_PunktLast>(placement);
    case subtype::kLineLoad:
        return LineLabels<Tarsel_FemPlatte_KTA_LinienLast>(placement);
    case subtype::kAreaLoad:
        return AreaLabels<Tarsel_FemPlatte_KTA_FlachenLast>(placement);
    case subtype::kTemperatureLoad:
        return AreaLabels<Tarsel_FemPlatte_KTA_TempLast>(placement);
    default:
        return {};
    }
}

// True when the labels were added and the transaction may be committed.
bool AddLabels(const CKTA_SmartPtr<CKTA_Database>& database, const CKTA_UUID& placementId) {
    Placement placement;
    // If no object carries this identifier, the smart pointer stays null and the caller aborts.
    CKTA_DatabaseQuery(database).GetObjectByUUID(placementId, placement);
    if (placement.IsNull())
        return false;
    for (const CKTA_SmartPtr<CKTA_BasisText>& label : LabelsOf(placement))
        placement->AddOwnedObject(label);
    // Stored after the texts are added, so their ownership is written with the placement before it
    // is redrawn.
    database->StoreObject(placement);
    CKTA_Service_Drawing::MDIDrawObject(database, placement);
    CKTA_Service_Drawing::MDIFlush(database);
    return true;
}

} // namespace

extern "C" void FemPlt_CreateDescText(CKTA_UUID placementId, int document) {
    CKTA_SmartPtr<CKTA_Database> database;
    // Closes the drawing after the transaction below has ended, on every path.
    const femplt::DatabaseCloser closer(database);
    // Declared after the closer, so it is destroyed first and ends before the drawing closes.
    CKTA_Transaction transaction;
    try {
        // Opening happens inside the try block, so a failure to open the drawing is reported
        // rather than passing out of this C entry point.
        database = CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(document));
        transaction.StartTransaction(database, kWriteLockAtOnce);
        if (AddLabels(database, placementId))
            transaction.Commit();
        else
            transaction.Abort();
    } catch (...) {
        femplt::ReportCaughtFailure();
        // The failure is reported first; then nothing done inside the transaction is kept.
        transaction.Abort();
    }
}
