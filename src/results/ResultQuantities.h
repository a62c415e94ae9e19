#pragma once

#include "platform/kta/SlabResults.h"

#include <span>
#include <string_view>

// The plate results an engineer can ask for by name: where each comes from in the
// results file and the unit it is shown in.
namespace femplt::results {

enum class QuantityOrigin {
    Deflection, // per node, w
    Force,      // per element corner, one of the stress resultants
};

struct Quantity {
    std::string_view name;
    std::string_view unit;
    std::string_view description;
    QuantityOrigin origin;
    double kta::ResultForces::*member; // Force only
    double (*shown)(double fileValue); // file unit -> shown unit
};

std::span<const Quantity> PlateQuantities();
// nullptr when the name is none of them.
const Quantity* FindQuantity(std::string_view name);

} // namespace femplt::results
