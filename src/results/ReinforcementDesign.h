#pragma once

#include "platform/kta/PlanShape.h"
#include "platform/kta/SlabResults.h"
#include "results/BendingDesign.h"
#include "results/LoadCombinations.h"
#include "results/MeshField.h"
#include "results/WoodArmer.h"

#include <array>
#include <string>
#include <vector>

// Required slab reinforcement per element corner and per node: Wood-Armer design
// moments in the reinforcement directions, each designed for bending on its own
// effective depth (docs/results.md, "Required reinforcement").
namespace femplt::results {

inline constexpr double kDefaultCover = 30.0;       // mm
inline constexpr double kDefaultBarDiameter = 10.0; // mm
inline constexpr double kDefaultAxisDistance = kDefaultCover + kDefaultBarDiameter / 2.0;

// The section at one node, as the drawing gives it. Direction x of the reinforcement
// lies at `angle` to the plan's x axis; its layer is the outer one at each face, the
// y layer lies one bar diameter further in.
struct SectionInput {
    double thickness = 200.0;                 // mm
    double bottomAxis = kDefaultAxisDistance; // mm, bottom face to the outer layer's axis
    double topAxis = kDefaultAxisDistance;    // mm, top face to the outer layer's axis
    double barDiameter = kDefaultBarDiameter; // mm
    double angle = 0.0;                       // degrees, counter-clockwise
    double fck = 30.0, fyk = 500.0;           // MPa
};

struct EffectiveDepths {
    double bottomX, bottomY, topX, topY; // mm
};
EffectiveDepths DepthsOf(const SectionInput& section);

// Regions of the drawing, outlines in cm as the results are.
struct ReinforcementRegion {
    std::vector<kta::PlanPoint> outline;
    double bottomAxis = 0.0, topAxis = 0.0; // ReinDist1, ReinDist2 in mm; 0 keeps the default
};
struct SpanDirectionRegion {
    std::vector<kta::PlanPoint> outline;
    double angle = 0.0; // degrees
};
struct ThicknessRegion {
    std::vector<kta::PlanPoint> outline;
    double thickness = 0.0; // mm
};

struct SectionRegions {
    SectionInput slab; // the slab's own values, where no region says otherwise
    std::vector<ReinforcementRegion> reinforcement;
    std::vector<SpanDirectionRegion> spanDirections;
    std::vector<ThicknessRegion> thicknesses;
};

// A point on an outline counts as inside.
inline constexpr double kRegionEdgeTolerance = 0.01; // cm

// The section at (x, y) in cm: of each kind of region, the last one that holds the
// point gives its values.
SectionInput PickSection(const SectionRegions& regions, double x, double y);

struct SteelAreas {
    double bottomX = 0.0, bottomY = 0.0, topX = 0.0, topY = 0.0; // cm²/m
};

// Bits of a layer whose moment needs more than the section can give (mu > mu_lim).
enum SteelLayerBit : unsigned {
    kBottomX = 1u,
    kBottomY = 2u,
    kTopX = 4u,
    kTopY = 8u,
};

struct ReinforcementDesign {
    std::string title;
    // Per element corner, in the element's node order.
    std::vector<std::array<DesignMoments, kta::kResultCorners>> moments; // kNm/m
    std::vector<std::array<SteelAreas, kta::kResultCorners>> corners;
    std::vector<std::array<unsigned, kta::kResultCorners>> cornerOverloaded;
    // Per node: the largest over the corners at the node.
    std::vector<SteelAreas> nodes;
    std::vector<unsigned> nodeOverloaded;
    bool enumerated = true;       // every load arrangement designed, else the bound
    std::size_t arrangements = 0; // how many

    std::vector<int> OverloadedNodes() const; // from 0
};

// Designs a combination (normally "uls"); `sections` holds one entry per node.
// Throws std::invalid_argument for a missing load case, a section count that is not
// the node count, or an effective depth <= 0 (naming the node).
ReinforcementDesign DesignReinforcement(const kta::SlabResults& results,
                                        const LoadCombination& combination,
                                        const std::vector<SectionInput>& sections);
// One load case as it stands (its results taken as design values).
ReinforcementDesign DesignReinforcement(const kta::SlabResults& results, int loadCase,
                                        const std::vector<SectionInput>& sections);

enum class SteelLayer { BottomX, BottomY, TopX, TopY };
// "as-bottom-x" and so on, in cm²/m per element corner.
MeshField SteelField(const ReinforcementDesign& design, SteelLayer layer);

} // namespace femplt::results
