/*
 * Rebuilds the export records of one slab from the drawing. FindAllFemElements clears the per-run
 * arrays but keeps materials and load cases, adds the slab from its own placement and, in a
 * results run, restores the settings of the mesh placement the slab owns. It then walks every FEM
 * element in the database, reads each one back by its sub-type and passes it to the matching Add
 * method only when it carries the slab's thickness, support height and top level within
 * kSlabMatchTolerance. Constraint points and lines are not read back; they are matched by the z of
 * their first outline point against the slab's mid-plane. A failed read is rethrown with the
 * element's identifier and sub-type, which ends the whole collection.
 */
#include "analysis/CollectRules.h"
#include "analysis/Mesh.h"
#include "elements/AllElements.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include <string>

namespace {

using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;
namespace subtype = femplt::subtype;

// The three values every element copies from its slab. MidLevel gives the mid-plane; for example,
// top 2850 and thickness 200 give 2850 - 100 = 2750.
struct SlabValues {
    double thickness;
    double topLevel;
    double secondLevel;

    double MidLevel() const { return topLevel - thickness / 2.0; }
};

// Every element carries the values of the slab it was placed on; that is what
// ties it to the slab.
template <class Element> bool CarriesSlab(const Element& element, const SlabValues& slab) {
    // All three values must match. An element on another slab of the same thickness still fails on
    // its levels.
    const double tolerance = femplt::kSlabMatchTolerance;
    return femplt::IsStrictlyCloser(element.SlabThickness, slab.thickness, tolerance) &&
           femplt::IsStrictlyCloser(element.SupportHeight, slab.secondLevel, tolerance) &&
           femplt::IsStrictlyCloser(element.SlabTopLevel, slab.topLevel, tolerance);
}

// An empty outline gives false, so a constraint without a body is skipped.
bool LiesAtMidLevel(const CStdPoint3DArray& outline, const SlabValues& slab) {
    return outline.GetSize() > 0 &&
           femplt::IsStrictlyCloser(outline[0].z, slab.MidLevel(), femplt::kSlabMatchTolerance);
}

// Reads the element back from its placement and hands it on when it lies on the slab.
template <class Element, class Add>
void CollectOnSlab(const Placement& placement, const SlabValues& slab, Add add) {
    Element element;
    try {
        element.ReadAttributes(placement);
    } catch (const CKTA_AppException& e) {
        // The host's own words do not say which element; the run's message must.
        throw CKTA_AppException("the element " + placement->GetKTA_UUID().ObjectUUID().ToString() +
                                " (sub-type " + std::to_string(placement->Style()->SubType()) +
                                ") cannot be read: " + e.GetMessage());
    }
    // Reached only when the read succeeded; a failed read has already left through the throw
    // above.
    if (CarriesSlab(element, slab)) {
        add(element);
    }
}

} // namespace

void Tarsel_FemPlatte_KTA_Mesh::FindAllFemElements(CKTA_SmartPtr<CKTA_Database>& database,
                                                   bool resultsRun, Placement& slabPlacement) {
    // false keeps the materials and load cases that the host registered before the run.
    ClearExportArrays(false);
    // Stays true unless a results run finds a stored mesh below.
    MeshMissing = true;

    CStdPoint3DArray slabOutline;
    int edgeCount = 0;
    Tarsel_FemPlatte_KTA_GetElementPolygon(slabPlacement, slabOutline, edgeCount);
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.ReadAttributes(slabPlacement);
    AddSlab(slabOutline, slab);
    // AddSlab adds nothing for an outline with too few points; this check detects that case.
    if (KdSlabArray.GetSize() == 0) {
        return; // a slab without outline: nothing to hang elements on
    }
    const SlabValues slabValues{slab.Thickness, slab.TopLevel, slab.SecondLevel};

    // A results run computes on the stored mesh, with the settings it was made with.
    for (const auto& owned : slabPlacement->GetOwnedObjects()) {
        const Placement mesh = Placement::DynamicCast(owned);
        // In a mesh run the stored mesh is ignored. If a slab owns several mesh placements, each
        // is read in turn and the last one's settings remain.
        if (mesh && mesh->Style()->SubType() == subtype::kMesh && resultsRun) {
            ReadAttributes(mesh);
            MeshMissing = false;
        }
    }

    CKTA_DBObjectList elements;
    if (!CKTA_Service_BasisMacroPlacement::GetAllFemElements(database, elements)) {
        // When the lookup fails, the records hold only the slab.
        return;
    }
    for (const auto& object : elements) {
        const Placement placement = Placement::DynamicCast(object);
        // A placed mesh is no input, and its body is the biggest thing in the drawing.
        if (!placement || placement->Style()->SubType() == subtype::kMesh) {
            continue;
        }
        // Fresh for every element: a placement without body leaves them untouched.
        CStdPoint3DArray outline;
        edgeCount = 0;
        Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
        const auto& s = slabValues;
        // The sub-type chooses the element class to read back and the Add method that receives it.
        switch (placement->Style()->SubType()) {
        case subtype::kWall:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Wand>(placement, s,
                                                     [&](auto& e) { AddWall(outline, e); });
            break;
        case subtype::kColumn:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Stuetze>(placement, s,
                                                        [&](auto& e) { AddColumn(outline, e); });
            break;
        case subtype::kOpening:
            // An opening contributes only its outline; the element is read back just for the slab
            // check.
            CollectOnSlab<Tarsel_FemPlatte_KTA_Aussparung>(placement, s,
                                                           [&](auto&) { AddOpening(outline); });
            break;
        case subtype::kParapet:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Bruestung>(placement, s,
                                                          [&](auto& e) { AddParapet(outline, e); });
            break;
        case subtype::kThicknessRegion:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Dickenb>(
                placement, s, [&](auto& e) { AddThickregion(outline, e); });
            break;
        case subtype::kDownstandBeam:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Unterzug>(placement, s,
                                                         [&](auto& e) { AddBeam(outline, e); });
            break;
        case subtype::kBeddingRegion:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Bettungsb>(
                placement, s, [&](auto& e) { AddBeddingregion(outline, e); });
            break;
        case subtype::kReinforcementRegion:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Bewehrung>(
                placement, s, [&](auto& e) { AddReinRegion(outline, e); });
            break;
        case subtype::kSpanDirectionRegion:
            CollectOnSlab<Tarsel_FemPlatte_KTA_Tragrichtung>(
                placement, s, [&](auto& e) { AddReinRegionRotate(outline, e); });
            break;
        case subtype::kPointLoad:
            // AddPointLoad takes the element as non-const and normalises its Angle, but this
            // element is a local copy that is discarded afterwards.
            CollectOnSlab<Tarsel_FemPlatte_KTA_PunktLast>(
                placement, s, [&](auto& e) { AddPointLoad(outline, e); });
            break;
        case subtype::kLineLoad:
            CollectOnSlab<Tarsel_FemPlatte_KTA_LinienLast>(
                placement, s, [&](auto& e) { AddLineLoad(outline, e); });
            break;
        case subtype::kAreaLoad:
            CollectOnSlab<Tarsel_FemPlatte_KTA_FlachenLast>(
                placement, s, [&](auto& e) { AddAreaLoad(outline, e); });
            break;
        case subtype::kTemperatureLoad:
            CollectOnSlab<Tarsel_FemPlatte_KTA_TempLast>(placement, s,
                                                         [&](auto& e) { AddTempLoad(outline, e); });
            break;
        case subtype::kConstraintPoint:
            // Not read back: only the z of the first outline point ties a constraint point to this
            // slab.
            if (LiesAtMidLevel(outline, s)) {
                AddZwPoint(outline);
            }
            break;
        case subtype::kConstraintLineOrPolygon:
            // An open line has one edge fewer than points, a polygon as many.
            if (LiesAtMidLevel(outline, s)) {
                const int points = outline.GetSize();
                // For example, 4 points with 3 edges give a line and 4 points with 4 edges give a
                // polygon. One or two points always give a line, and any other combination, such
                // as 5 points with 3 edges, adds nothing.
                if (points < 3 || points == edgeCount + 1) {
                    AddZwLine(outline);
                } else if (points == edgeCount) {
                    AddZwPolygon(outline);
                }
            }
            break;
        default:
            // Unlisted sub-types, including slabs, add nothing.
            break; // slabs, the mesh and anything else
        }
    }
}
