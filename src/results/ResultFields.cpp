/*
 * Builds the picture field of one quantity on one side: each element corner gets its node's
 * deflection or its own corner force, passed through quantity.shown.
 */
#include "results/ResultFields.h"

namespace femplt::results {

MeshField FieldOf(const kta::SlabResults& results, const ResultSide& side, const Quantity& quantity,
                  const std::string& title) {
    MeshField field;
    field.quantity = std::string(quantity.name);
    field.unit = std::string(quantity.unit);
    field.title = title;
    field.corners.resize(results.elements.size());
    for (std::size_t e = 0; e < results.elements.size(); ++e) {
        const kta::ResultElement& element = results.elements[e];
        auto& values = field.corners[e];
        // Corners beyond the element's count keep the zero that resize gave them.
        for (int c = 0; c < element.count && c < kta::kResultCorners; ++c) {
            const auto corner = static_cast<std::size_t>(c);
            double value = 0.0;
            if (quantity.origin == QuantityOrigin::Deflection) {
                const auto node = static_cast<std::size_t>(element.nodes[corner]);
                // A node without a deflection, or an element without corner forces, gives
                // shown(0).
                value = node < side.w.size() ? side.w[node] : 0.0;
            } else if (side.corners && e < side.corners->size()) {
                value = (*side.corners)[e][corner].*quantity.member;
            }
            values[corner] = quantity.shown(value);
        }
    }
    return field;
}

} // namespace femplt::results
