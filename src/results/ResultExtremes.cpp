/*
 * Finds, for each plate quantity, the largest value on the upper side and the least on the lower
 * side, with the node and element where it occurs. Search scans deflections per node or corner
 * forces per element corner in file units, and Offer keeps the best value found so far. ExtremesOf
 * then converts the value to shown units and takes the node's coordinates in mm.
 */
#include "results/ResultExtremes.h"

#include "analysis/ExportUnits.h"

#include <algorithm>

namespace femplt::results {

namespace {

struct Candidate {
    bool found = false;
    double value = 0.0; // file units
    int node = -1;
    int element = -1;
};

void Offer(Candidate& best, bool maximum, double value, int node, int element) {
    // The comparison is strict, so on a tie the first value in scan order is kept.
    if (!best.found || (maximum ? value > best.value : value < best.value)) {
        best = {true, value, node, element};
    }
}

Candidate Search(const kta::SlabResults& results, const ResultSide& side, const Quantity& quantity,
                 bool maximum) {
    Candidate best;
    // Deflections are per node, so the element is -1.
    if (quantity.origin == QuantityOrigin::Deflection) {
        for (std::size_t n = 0; n < side.w.size(); ++n) {
            Offer(best, maximum, side.w[n], static_cast<int>(n), -1);
        }
        return best;
    }
    // Without corner forces nothing is found, and ExtremesOf skips the quantity.
    if (!side.corners) {
        return best;
    }
    // Only elements that have both mesh data and corner forces are scanned.
    const std::size_t elements = std::min(side.corners->size(), results.elements.size());
    for (std::size_t e = 0; e < elements; ++e) {
        const kta::ResultElement& element = results.elements[e];
        for (int c = 0; c < element.count && c < kta::kResultCorners; ++c) {
            Offer(best, maximum, (*side.corners)[e][static_cast<std::size_t>(c)].*quantity.member,
                  element.nodes[static_cast<std::size_t>(c)], static_cast<int>(e));
        }
    }
    return best;
}

} // namespace

std::vector<Extreme> ExtremesOf(const kta::SlabResults& results, const ResultRange& range) {
    std::vector<Extreme> extremes;
    for (const Quantity& quantity : PlateQuantities()) {
        for (const bool maximum : {true, false}) {
            const Candidate best =
                Search(results, maximum ? range.upper : range.lower, quantity, maximum);
            // Skips a quantity when nothing was found or its node is outside the mesh, e.g. an
            // empty mesh.
            if (!best.found || best.node < 0 ||
                static_cast<std::size_t>(best.node) >= results.nodes.size()) {
                continue;
            }
            const kta::ResultNode& node = results.nodes[static_cast<std::size_t>(best.node)];
            extremes.push_back({&quantity, maximum, quantity.shown(best.value), units::Mm(node.x),
                                units::Mm(node.y), best.node, best.element});
        }
    }
    return extremes;
}

} // namespace femplt::results
