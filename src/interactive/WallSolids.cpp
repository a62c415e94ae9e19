/*
 * Gives FEM walls their 3D solid. The wall's face polyhedron supplies a start point at the mid
 * plane and an end point at the foot, and WallSolid extrudes these by the wall's thickness under
 * the placement's matrix. RenewWallSolid replaces the placement's owned solids with the new one
 * and stores the placement. Tarsel_FemPlatte_Animate_Element runs this for every wall placement
 * inside one transaction. RenewWallSolid opens none of its own, so its deletions and creations
 * depend on that transaction.
 */
#include "interactive/WallSolids.h"

#include "elements/Wand.h"
#include "hostdb/CaughtFailure.h"
#include "hostdb/DatabaseWrappers.h"
#include "hostdb/ElementKinds.h"
#include "interactive/ElementSolids.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Transaction.h"

namespace femplt {

namespace {

// The slide object whose polyhedron is the wall's face, or an empty handle.
CKTA_SmartPtr<CKTA_DBObject> FaceObject(const CKTA_BIE_MacroPlacement& placement) {
    const CKTA_SmartPtr<CKTA_BIE_Macro> macro = placement.GetMacro();
    // A placement without a macro, or whose macro has no slides, has no face, and its callers then
    // make no solid.
    if (!macro || macro->GetMacroSlides().empty()) {
        return {};
    }
    const CKTA_DBObjectList& objects = macro->GetMacroSlides().front()->GetObjects();
    return objects.empty() ? CKTA_SmartPtr<CKTA_DBObject>() : objects.front();
}

// Points are flat x, y, z triples, so point i starts at 3*i; WallSolidOf reads only 0 and 2, which
// its check for at least three points keeps in range.
CStdPoint3D PointAt(const std::vector<double>& xyz, std::size_t index) {
    return {xyz[3 * index], xyz[3 * index + 1], xyz[3 * index + 2]};
}

bool IsSolid(const CKTA_SmartPtr<CKTA_DBObject>& object) {
    // Any owned object that casts to a BasisPolyhedron3D counts as a solid.
    return CKTA_SmartPtr<CKTA_BasisPolyhedron3D>::DynamicCast(object).IsValid();
}

// Takes the wall's earlier solids out of the drawing; its labels stay.
void RemoveSolids(const CKTA_SmartPtr<CKTA_Database>& database, CKTA_BIE_MacroPlacement& wall) {
    CKTA_DBObjectList kept;
    // Collects the objects to keep and sets them afterwards instead of editing the owned list
    // while walking it.
    for (const auto& owned : wall.GetOwnedObjects()) {
        if (IsSolid(owned)) {
            database->DeleteObject(owned);
        } else {
            kept.push_back(owned);
        }
    }
    wall.SetOwnedObjects(kept);
}

} // namespace

CKTA_SmartPtr<CKTA_GeoPolyhedron3D> WallSolidOf(const CKTA_BIE_MacroPlacement& placement,
                                                double wallThickness) {
    const CKTA_SmartPtr<CKTA_DBObject> face = FaceObject(placement);
    const auto body =
        face ? face->GetGeometry<CKTA_GeoPolyhedron3D>() : CKTA_SmartPtr<CKTA_GeoPolyhedron3D>();
    if (!body || body->GetCountOfPoints() < 3) {
        return {};
    }
    const std::vector<double>& xyz = body->Points();
    // Extruded from the start towards the end: P2 - P0, so that the solid
    // covers the wall and not the length beyond its start.
    return WallSolid(PointAt(xyz, 0), PointAt(xyz, 2), wallThickness, *placement.Style()->Matrix());
}

bool RenewWallSolid(const CKTA_SmartPtr<CKTA_Database>& database,
                    const CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& wall) {
    Tarsel_FemPlatte_KTA_Wand element;
    // Only WallThickness of the element read from the wall's record is used below.
    element.ReadAttributes(wall);
    // Removing before building means a wall that no longer encloses a volume is left with no solid
    // instead of keeping its old one.
    RemoveSolids(database, *wall);
    const CKTA_SmartPtr<CKTA_GeoPolyhedron3D> geometry = WallSolidOf(*wall, element.WallThickness);
    if (geometry) {
        CKTA_SmartPtr<CKTA_BasisPolyhedron3D> solid;
        CKTA_BasisPolyhedron3D::createObject(database, solid);
        solid->SetGeometry(geometry);
        solid->GetCommonStyle()->Init();
        // FaceObject is not empty here, because the valid geometry came from that same object; the
        // solid takes the face's colour.
        solid->GetCommonStyle()->SetColor(FaceObject(*wall)->GetCommonStyle()->Color());
        // The way back from the solid to its wall is the drawing's owner query.
        wall->AddOwnedObject(solid);
    }
    // Stored even when no new solid was made, so that the removal of the old solids is kept.
    database->StoreObject(wall);
    return geometry.IsValid();
}

} // namespace femplt

int Tarsel_FemPlatte_Animate_Element(int document) {
    CKTA_SmartPtr<CKTA_Database> database;
    femplt::DatabaseCloser closer(database);
    CKTA_Transaction transaction;
    try {
        database = CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(document));
        // A throw from any wall aborts this transaction, which also undoes the walls renewed
        // before it.
        transaction.StartTransaction(database, 0);
        for (const auto& object : CKTA_DatabaseQuery(database).GetAllObjects(
                 CKTA_BIE_MacroPlacement::ExtractRuntimeClass())) {
            const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
            // DynamicCast filters the query's results; objects of other classes and placements of
            // other sub-types are passed over.
            if (placement && placement->Style()->SubType() == femplt::subtype::kWall) {
                femplt::RenewWallSolid(database, placement);
            }
        }
        transaction.Commit();
    } catch (...) {
        femplt::ReportCaughtFailure();
        transaction.Abort();
    }
    return 0;
}
