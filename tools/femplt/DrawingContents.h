#pragma once

#include "femplt/FemSettingsStore.h"
#include "femplt/OutlineSummary.h"
#include "femplt/SceneKind.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_Database.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Every FEM placement of a drawing, read back the way the analysis reads it: the
// outline through the element lookup, the element through its ReadAttributes.
namespace femplt {

struct SlabData {
    std::string name; // UTF-8
    double thickness = 0.0;
    double topLevel = 0.0;
    double secondLevel = 0.0;
    double MidLevel() const { return topLevel - thickness / 2.0; }
};

struct MeshFigures;

struct PlacedElement {
    int number = 0; // position among the drawing's FEM placements, from 1
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
    int subType = 0;
    const SceneKind* kind = nullptr; // nullptr: the mesh, or a 74 that fits no rule
    std::string kindName;
    ElementReading reading;
    std::string readProblem;               // the record cannot be read
    std::optional<SlabData> slab;          // sub-type 56
    const PlacedElement* meshOf = nullptr; // sub-type 72: the slab it is connected to
    // Sub-type 72: its figures as measured when it was placed (MeshFigures.h); none when the
    // drawing has none for it.
    std::shared_ptr<const MeshFigures> figures;

    bool IsMesh() const;
    // The placement's outline points and edge count; a mesh's (its body, a million points on
    // a big slab) are read when first asked for.
    const CStdPoint3DArray& Outline() const;
    int EdgeCount() const;
    // The outline as the kind reads in plan: a point element by its point as the
    // analysis takes it (a column's or point load's first outline point, the middle
    // of a constraint point's cross), a line element by its first segment.
    OutlineSummary Summary() const;
    std::string Identifier() const; // the placement's object GUID
    // "column #4", how reports name it.
    std::string Describe() const;

private:
    void ReadOutline() const;
    mutable CStdPoint3DArray m_outline;
    mutable int m_edgeCount = 0;
    mutable bool m_outlineRead = false;
};

struct DrawingContents {
    std::vector<PlacedElement> elements; // in the order the host lists them
    FemSettingsContent settings;

    std::vector<const PlacedElement*> Slabs() const;
};

// Throws CommandFailure when the drawing cannot be read.
DrawingContents ReadDrawingContents(const CKTA_SmartPtr<CKTA_Database>& database);

// The slabs whose analysis collects the element: for elements tied by their values,
// the slabs whose thickness, top level and second level match those carried within
// 0.1 (strictly); for constraint elements the slabs whose mid-plane is within 0.1 of
// the level of their first point. The slab itself and the mesh: none.
std::vector<const PlacedElement*> CollectingSlabs(const DrawingContents& contents,
                                                  const PlacedElement& element);

// Whether the slab's analysis collects the element (see CollectingSlabs).
bool IsCollectedBy(const DrawingContents& contents, const PlacedElement& element,
                   const PlacedElement& slab);

// The slab a command is asked for: by name or by identifier (the object GUID, or the
// full form "<object>@<drawing>"); without one, the drawing's only slab. Throws
// UsageError when the choice is missing or names no slab, CommandFailure when the
// drawing has no slab at all.
const PlacedElement& SelectSlab(const DrawingContents& contents,
                                const std::optional<std::string>& slab);

} // namespace femplt
