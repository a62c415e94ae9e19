/*
 * Changes a slab's thickness, top level and support height in a drawing, then carries the new
 * values to the FEM elements on the slab. SlabHeightCommand checks the request, reads the
 * drawing's contents and picks the slab. It loads the slab's stored attributes and overrides only
 * the values that were given. Inside one transaction it rewrites the slab placement, updates the
 * active elements and reads the drawing again. Comparing which elements the slab collected before
 * with which any slab collects afterwards gives the list of elements left behind, reported on
 * standard error after the new values are printed.
 */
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <set>
#include <vector>

namespace femplt {

namespace {

// Refuses a request that changes nothing, any given option that is NaN or infinite, and a
// thickness of zero or below. For example, --thickness 0 or --thickness -5 both throw.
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

// Uses %g, so 250.0 prints as "250", 0.00001 as "1e-05", and 1234567 as "1.23457e+06" (six
// significant digits).
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Gathers the identifiers of the elements that IsCollectedBy assigns to this slab, so that
// NotCarried can look them up by identifier after the drawing is read again.
std::set<std::string> CollectedBy(const DrawingContents& contents, const PlacedElement& slab) {
    std::set<std::string> collected;
    for (const PlacedElement& element : contents.elements) {
        if (IsCollectedBy(contents, element, slab)) {
            collected.insert(element.Identifier());
        }
    }
    return collected;
}

// The elements the slab's analysis collected before the change and no slab's
// analysis collects now: those off the outline that kept the old values.
std::vector<std::string> NotCarried(const std::set<std::string>& collectedBefore,
                                    const DrawingContents& after) {
    std::vector<std::string> lost;
    for (const PlacedElement& element : after.elements) {
        // Skips an element that this slab did not collect before, and also one that some slab,
        // this one or another, still collects now. Only elements that dropped out of every slab's
        // analysis are reported.
        if (collectedBefore.count(element.Identifier()) == 0 ||
            !CollectingSlabs(after, element).empty()) {
            continue;
        }
        std::string text = element.Describe() + " (" + element.Summary().Text() + ")";
        // slabValues is optional; without it the line gives only the element and its summary.
        if (element.reading.slabValues) {
            const CarriedSlabValues& v = *element.reading.slabValues;
            text += " keeps thickness " + Number(v.thickness) + ", top level " +
                    Number(v.topLevel) + ", support height " + Number(v.supportHeight);
        }
        lost.push_back(text);
    }
    return lost;
}

} // namespace

void SlabHeightCommand(const std::string& drawing, const std::optional<std::string>& slabName,
                       const SlabHeightChange& change) {
    RequireSound(change);
    DrawingSession session(drawing);
    const CKTA_SmartPtr<CKTA_Database>& database = session.Database();
    const DrawingContents contents = ReadDrawingContents(database);
    const PlacedElement& placed = SelectSlab(contents, slabName);

    // Starting from the slab's stored attributes keeps every value the request leaves out. The
    // polygon is taken from the placement's current outline.
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.ReadAttributes(placed.placement);
    slab.Polygon = placed.Outline();
    // With only --thickness 300, for example, Thickness becomes 300 while TopLevel and SecondLevel
    // keep the values just read.
    slab.Thickness = change.thickness.value_or(slab.Thickness);
    slab.TopLevel = change.topLevel.value_or(slab.TopLevel);
    slab.SecondLevel = change.supportHeight.value_or(slab.SecondLevel);

    // The slab first, then what lies on it, as the host's slab command does; one
    // transaction so that a failure leaves slab and elements as they were.
    CKTA_Transaction transaction;
    transaction.StartTransaction(database, 0);
    slab.UpdateMacroplacement(database, placed.placement);
    slab.UpdateFreeAttributes(placed.placement);
    // The style matrix is reset to identity before the placement is stored.
    placed.placement->Style()->Matrix()->IdentityMatrix();
    database->StoreObject(placed.placement);
    CKTA_DBObjectList elements;
    // Every active, not-deleted FEM element is passed along with the slab's outline and its new
    // thickness, second level and top level.
    CKTA_Service_BasisMacroPlacement::GetAllActiveNotDeletedFemElements(database, elements);
    UpdateElementsWhenPlateHeightMoved(database, placed.Outline(), elements, slab.Thickness,
                                       slab.SecondLevel, slab.TopLevel);
    // contents was read before any write, so CollectedBy gives the old membership. The second read
    // happens inside the transaction after the updates, so it gives the new one.
    const std::vector<std::string> lost =
        NotCarried(CollectedBy(contents, placed), ReadDrawingContents(database));
    transaction.Commit();
    // The views are redrawn and flushed only after the commit.
    CKTA_Service_Drawing::MDIDrawAll(database);
    CKTA_Service_Drawing::MDIFlush(database);

    std::cout << "slab \"" << Windows1252ToUtf8(slab.Name) << "\": thickness " << slab.Thickness
              << ", top level " << slab.TopLevel << ", support height " << slab.SecondLevel
              << " (mm)\n";
    for (const std::string& element : lost) {
        std::cerr << "femplt: not carried: " << element
                  << ": no point of it lies on the slab's outline, and no slab's analysis "
                     "collects it now\n";
    }
}

} // namespace femplt
