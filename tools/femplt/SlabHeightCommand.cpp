#include "elements/Platte.h"
#include "femplt/CommandErrors.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"
#include "femplt/InteractiveCommands.h"
#include "femplt/Windows1252.h"
#include "hostdb/PlateHeightMoved.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "platform/kta/CKTA_Service_Drawing.h"
#include "platform/kta/CKTA_Transaction.h"

#include <cmath>
#include <iostream>

namespace femplt {

namespace {

void RequireSound(const SlabHeightChange& change) {
    if (!change.thickness && !change.topLevel && !change.supportHeight) {
        throw UsageError("give at least one of --thickness, --top-level, --support-height");
    }
    for (const auto& [value, option] :
         {std::pair{change.thickness, "--thickness"}, std::pair{change.topLevel, "--top-level"},
          std::pair{change.supportHeight, "--support-height"}}) {
        if (value && !std::isfinite(*value)) {
            throw UsageError(std::string(option) + " must be a finite number");
        }
    }
    if (change.thickness && !(*change.thickness > 0.0)) {
        throw UsageError("--thickness must be greater than 0");
    }
}

} // namespace

void SlabHeightCommand(const std::string& drawing, const std::optional<std::string>& slabName,
                       const SlabHeightChange& change) {
    RequireSound(change);
    DrawingSession session(drawing);
    const CKTA_SmartPtr<CKTA_Database>& database = session.Database();
    const DrawingContents contents = ReadDrawingContents(database);
    const PlacedElement& placed = SelectSlab(contents, slabName);

    Tarsel_FemPlatte_KTA_Platte slab;
    slab.ReadAttributes(placed.placement);
    slab.Polygon = placed.outline;
    slab.Thickness = change.thickness.value_or(slab.Thickness);
    slab.TopLevel = change.topLevel.value_or(slab.TopLevel);
    slab.SecondLevel = change.supportHeight.value_or(slab.SecondLevel);

    // The slab first, then what lies on it, as the host's slab command does; one
    // transaction so that a failure leaves slab and elements as they were.
    CKTA_Transaction transaction;
    transaction.StartTransaction(database, 0);
    slab.UpdateMacroplacement(database, placed.placement);
    slab.UpdateFreeAttributes(placed.placement);
    placed.placement->Style()->Matrix()->IdentityMatrix();
    database->StoreObject(placed.placement);
    CKTA_DBObjectList elements;
    CKTA_Service_BasisMacroPlacement::GetAllActiveNotDeletedFemElements(database, elements);
    UpdateElementsWhenPlateHeightMoved(database, placed.outline, elements, slab.Thickness,
                                       slab.SecondLevel, slab.TopLevel);
    transaction.Commit();
    CKTA_Service_Drawing::MDIDrawAll(database);
    CKTA_Service_Drawing::MDIFlush(database);

    std::cout << "slab \"" << Windows1252ToUtf8(slab.Name) << "\": thickness " << slab.Thickness
              << ", top level " << slab.TopLevel << ", support height " << slab.SecondLevel
              << " (mm)\n";
}

} // namespace femplt
