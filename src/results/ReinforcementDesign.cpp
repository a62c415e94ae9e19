/*
 * Computes the required slab reinforcement at every element corner and every node from the
 * load-case results. Both DesignReinforcement overloads collect the load cases and either list the
 * load arrangements or fall back to a combination's max/min envelope, then pass a DesignInput to
 * Design. Design checks the sizes and depths first. For each corner it then turns the moments onto
 * the reinforcement axes of the node's section, takes Wood-Armer design moments and designs the
 * four layers for bending. It folds the corner steel into per-node maxima with overload bits.
 * PickSection builds each node's section from the drawing regions, and SteelField turns one layer
 * of a finished design into a MeshField.
 */
#include "results/ReinforcementDesign.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace femplt::results {

namespace {

// An outline of fewer than three points holds nothing; a point within kRegionEdgeTolerance of the
// outline counts as inside, so a node on a region's border takes that region's values.
bool Holds(const std::vector<kta::PlanPoint>& outline, double x, double y) {
    return outline.size() >= 3 && (kta::IsInsideRing(outline, x, y) ||
                                   kta::IsOnRingEdge(outline, x, y, kRegionEdgeTolerance));
}

// Only the three moments enter the design; the shear forces are dropped.
MomentTriple TripleOf(const kta::ResultForces& f) {
    return {f.mx, f.my, f.mxy};
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Bounds of one turned component c1 mx + c2 my + c3 mxy over the box [min, max].
void TurnedBounds(const MomentTriple& max, const MomentTriple& min, double c1, double c2, double c3,
                  double& high, double& low) {
    // For an upper bound a non-negative coefficient takes the box's max and a negative one its
    // min, and the lower bound does the opposite. Example: c = -0.5, hi = 4, lo = -2 gives 1 as
    // the upper part and -2 as the lower.
    const auto part = [](double c, double hi, double lo, bool upper) {
        return (c >= 0.0) == upper ? c * hi : c * lo;
    };
    high = part(c1, max.mx, min.mx, true) + part(c2, max.my, min.my, true) +
           part(c3, max.mxy, min.mxy, true);
    low = part(c1, max.mx, min.mx, false) + part(c2, max.my, min.my, false) +
          part(c3, max.mxy, min.mxy, false);
}

// An upper bound of the design moments over every triple of the envelope, on axes
// turned by `angle`: each turned component is linear in (mx, my, mxy), so its extremes
// over the box lie at the box's corners chosen by the signs of its coefficients.
DesignMoments TurnedBound(const MomentTriple& max, const MomentTriple& min, double angle) {
    // The three coefficient rows are the same rotation as TurnMoments. At angle 0 (c = 1, s = 0)
    // high and low are just max and min, so the result equals WoodArmerBound(max, min).
    const double c = std::cos(angle), s = std::sin(angle);
    MomentTriple high, low;
    TurnedBounds(max, min, c * c, s * s, 2.0 * s * c, high.mx, low.mx);
    TurnedBounds(max, min, s * s, c * c, -2.0 * s * c, high.my, low.my);
    TurnedBounds(max, min, -s * c, s * c, c * c - s * s, high.mxy, low.mxy);
    return WoodArmerBound(high, low);
}

// The factors of each arrangement index `cases` by position, so the cases keep the combination's
// order. The envelope pointers must stay valid for the whole Design call.
struct DesignInput {
    std::vector<const kta::ResultLoadCase*> cases;
    Arrangements arrangements;
    // Used when the arrangements are not enumerated.
    const kta::ResultLoadCase* envelopeMax = nullptr;
    const kta::ResultLoadCase* envelopeMin = nullptr;
};

ReinforcementDesign Design(const kta::SlabResults& results, const DesignInput& input,
                           const std::vector<SectionInput>& sections) {
    // Sections and depths are indexed by node number, so the counts must match before any element
    // is read.
    if (sections.size() != results.nodes.size()) {
        throw std::invalid_argument(
            "the design needs one section per node: " + std::to_string(sections.size()) +
            " sections for " + std::to_string(results.nodes.size()) + " nodes");
    }
    std::vector<EffectiveDepths> depths;
    depths.reserve(sections.size());
    for (std::size_t n = 0; n < sections.size(); ++n) {
        const EffectiveDepths d = DepthsOf(sections[n]);
        // Written as a negated test so that NaN throws too. Example: 200 mm thick, axis 35, bar 10
        // gives 165/155 and passes; 40 mm thick gives 5 and -5 and throws, naming the node from 1.
        if (!(std::min({d.bottomX, d.bottomY, d.topX, d.topY}) > 0.0)) {
            throw std::invalid_argument("node " + std::to_string(n + 1) +
                                        ": no effective depth is left in a " +
                                        std::to_string(sections[n].thickness) + " mm section");
        }
        depths.push_back(d);
    }
    const std::size_t elementCount = results.elements.size();
    // Each case is indexed below as corners[e][k], so it needs exactly one corner line per
    // element.
    for (const kta::ResultLoadCase* c : input.cases) {
        if (c->corners.size() != elementCount) {
            throw std::invalid_argument("load case " + std::to_string(c->number) + " has " +
                                        std::to_string(c->corners.size()) +
                                        " corner force lines for " + std::to_string(elementCount) +
                                        " elements");
        }
    }
    ReinforcementDesign design;
    design.enumerated = input.arrangements.enumerated;
    design.arrangements = input.arrangements.factors.size();
    design.moments.resize(elementCount);
    design.corners.resize(elementCount);
    design.cornerOverloaded.resize(elementCount);
    // Node steel starts at zero so that the std::max below keeps the largest corner value at each
    // node.
    design.nodes.assign(results.nodes.size(), SteelAreas{});
    design.nodeOverloaded.assign(results.nodes.size(), 0u);
    for (std::size_t e = 0; e < elementCount; ++e) {
        const kta::ResultElement& element = results.elements[e];
        for (int k = 0; k < kta::kResultCorners; ++k) {
            // Every corner is reset first, so corners beyond element.count stay at zero moments,
            // steel and bits.
            design.moments[e][k] = {};
            design.corners[e][k] = {};
            design.cornerOverloaded[e][k] = 0u;
            if (k >= element.count) {
                continue;
            }
            // Element node numbers are 0-based indices into sections and depths. An index out of
            // range throws, reported from 1.
            const auto node = static_cast<std::size_t>(element.nodes[k]);
            if (node >= sections.size()) {
                throw std::invalid_argument("element " + std::to_string(e + 1) + " names node " +
                                            std::to_string(node + 1) + " beyond the mesh");
            }
            const SectionInput& section = sections[node];
            const double angle = Radians(section.angle);
            DesignMoments moments;
            if (input.arrangements.enumerated) {
                // Each arrangement sums factor times case moments (e.g. factors 1.35 and 1.5 on mx
                // of 10 and 4 give 19.5), turns them to the section's axes and takes Wood-Armer.
                // Larger keeps each layer's maximum, so different layers may come from different
                // arrangements.
                for (const Arrangement& factors : input.arrangements.factors) {
                    MomentTriple m;
                    for (std::size_t c = 0; c < factors.size(); ++c) {
                        const kta::ResultForces& f = input.cases[c]->corners[e][k];
                        m.mx += factors[c] * f.mx;
                        m.my += factors[c] * f.my;
                        m.mxy += factors[c] * f.mxy;
                    }
                    moments = Larger(moments, WoodArmer(TurnMoments(m, angle)));
                }
            } else {
                // Without enumeration the design uses the bound over the whole box between the
                // envelope's max and min components at this corner, which is at or above any
                // single triple in that box.
                moments = TurnedBound(TripleOf(input.envelopeMax->corners[e][k]),
                                      TripleOf(input.envelopeMin->corners[e][k]), angle);
            }
            const ConcreteSteel materials{section.fck, section.fyk};
            const EffectiveDepths& d = depths[node];
            // Each layer is designed on its own depth: the x layers are the outer ones, and the y
            // layers lie one bar diameter further in.
            const BendingResult bx = DesignBending(moments.bottomX, d.bottomX, materials);
            const BendingResult by = DesignBending(moments.bottomY, d.bottomY, materials);
            const BendingResult tx = DesignBending(moments.topX, d.topX, materials);
            const BendingResult ty = DesignBending(moments.topY, d.topY, materials);
            const SteelAreas steel{bx.as, by.as, tx.as, ty.as};
            // Builds a SteelLayerBit mask with one bit per layer whose bending design reports
            // overload.
            const unsigned overloaded = (bx.overloaded ? kBottomX : 0u) |
                                        (by.overloaded ? kBottomY : 0u) |
                                        (tx.overloaded ? kTopX : 0u) | (ty.overloaded ? kTopY : 0u);
            design.moments[e][k] = moments;
            design.corners[e][k] = steel;
            design.cornerOverloaded[e][k] = overloaded;
            // A node takes each layer's maximum over every corner at it, across all elements
            // sharing it. Overload bits are OR-ed, so one overloaded corner marks the node.
            SteelAreas& atNode = design.nodes[node];
            atNode = {std::max(atNode.bottomX, steel.bottomX),
                      std::max(atNode.bottomY, steel.bottomY), std::max(atNode.topX, steel.topX),
                      std::max(atNode.topY, steel.topY)};
            design.nodeOverloaded[node] |= overloaded;
        }
    }
    return design;
}

} // namespace

// In mm: with the defaults (200 thick, axis 35, bar 10) the depths are 165 for the x layers and
// 155 for the y layers at each face.
EffectiveDepths DepthsOf(const SectionInput& section) {
    const double h = section.thickness, bar = section.barDiameter;
    return {h - section.bottomAxis, h - section.bottomAxis - bar, h - section.topAxis,
            h - section.topAxis - bar};
}

// Starts from the slab's values. Each region kind is scanned in order and later matches overwrite
// earlier ones. Bar diameter, fck and fyk always stay the slab's.
SectionInput PickSection(const SectionRegions& regions, double x, double y) {
    SectionInput section = regions.slab;
    for (const ThicknessRegion& region : regions.thicknesses) {
        // A thickness region with thickness <= 0 is skipped, even if it holds the point.
        if (region.thickness > 0.0 && Holds(region.outline, x, y)) {
            section.thickness = region.thickness;
        }
    }
    for (const SpanDirectionRegion& region : regions.spanDirections) {
        // A span direction region applies even when its angle is 0.
        if (Holds(region.outline, x, y)) {
            section.angle = region.angle;
        }
    }
    for (const ReinforcementRegion& region : regions.reinforcement) {
        if (Holds(region.outline, x, y)) {
            // A zero axis distance falls back to the slab's own value, not to a value that an
            // earlier matching region set.
            section.bottomAxis =
                region.bottomAxis > 0.0 ? region.bottomAxis : regions.slab.bottomAxis;
            section.topAxis = region.topAxis > 0.0 ? region.topAxis : regions.slab.topAxis;
        }
    }
    return section;
}

// Indices from 0, ascending, of the nodes with any overload bit.
std::vector<int> ReinforcementDesign::OverloadedNodes() const {
    std::vector<int> found;
    for (std::size_t n = 0; n < nodeOverloaded.size(); ++n) {
        if (nodeOverloaded[n] != 0u) {
            found.push_back(static_cast<int>(n));
        }
    }
    return found;
}

ReinforcementDesign DesignReinforcement(const kta::SlabResults& results,
                                        const LoadCombination& combination,
                                        const std::vector<SectionInput>& sections) {
    DesignInput input;
    for (const CombinationCase& c : combination.cases) {
        input.cases.push_back(&CaseResults(results, c.loadCase, combination.name));
    }
    input.arrangements = LoadArrangements(combination);
    // Declared outside the branch so that envelopeMax and envelopeMin still point at live values
    // during the Design call.
    CombinationEnvelope envelope;
    if (!input.arrangements.enumerated) {
        envelope = Combine(results, combination);
        input.envelopeMax = &envelope.max;
        input.envelopeMin = &envelope.min;
    }
    ReinforcementDesign design = Design(results, input, sections);
    design.title = "Combination " + combination.name;
    return design;
}

ReinforcementDesign DesignReinforcement(const kta::SlabResults& results, int loadCase,
                                        const std::vector<SectionInput>& sections) {
    DesignInput input;
    const kta::ResultLoadCase& c = CaseResults(results, loadCase, "load case");
    input.cases.push_back(&c);
    // A single arrangement with factor 1.0 on the only case, so the design uses the case's own
    // moments.
    input.arrangements.factors = {{1.0}};
    ReinforcementDesign design = Design(results, input, sections);
    design.title = "Load case " + std::to_string(loadCase) + " '" + c.name + "'";
    return design;
}

MeshField SteelField(const ReinforcementDesign& design, SteelLayer layer) {
    struct Named {
        const char* quantity;
        const char* title;
        double SteelAreas::*area;
    };
    // Indexed by the SteelLayer value, so the rows must follow the enumerators' order.
    static constexpr Named kNames[] = {
        {"as-bottom-x", "bottom x", &SteelAreas::bottomX},
        {"as-bottom-y", "bottom y", &SteelAreas::bottomY},
        {"as-top-x", "top x", &SteelAreas::topX},
        {"as-top-y", "top y", &SteelAreas::topY},
    };
    const Named& named = kNames[static_cast<int>(layer)];
    MeshField field;
    field.quantity = named.quantity;
    field.unit = "cm²/m";
    field.title = design.title + ", required reinforcement " + named.title;
    field.corners.resize(design.corners.size());
    // Copies every corner, including the unused ones, which Design left at zero.
    for (std::size_t e = 0; e < design.corners.size(); ++e) {
        for (int k = 0; k < kta::kResultCorners; ++k) {
            field.corners[e][k] = design.corners[e][k].*named.area;
        }
    }
    return field;
}

} // namespace femplt::results
