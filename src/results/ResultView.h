#pragma once

#include "platform/kta/SlabResults.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What a summary or a picture reads of one load case or one combination, in the results
// file's units. A load case is one set of values; a combination an upper and a lower
// envelope, each value taken from the load arrangement that makes it largest or least.
namespace femplt::results {

using CornerForces = std::vector<std::array<kta::ResultForces, kta::kResultCorners>>;

struct ResultSide {
    std::vector<double> w;                 // per node, cm
    const CornerForces* corners = nullptr; // per element corner
    const std::vector<kta::ResultReaction>* reactions = nullptr;
};

struct Equilibrium {
    double applied = 0.0; // kN, downward
    double reacted = 0.0; // kN, supports and bedding
};

struct ResultRange {
    std::string title; // "load case 1 'Dead load'", "combination ULS"
    bool envelope = false;
    ResultSide upper, lower; // a load case: the same values twice
    std::optional<Equilibrium> equilibrium;
};

// The values of a load case; the range refers to the load case, which must outlive it.
ResultRange CaseRange(const kta::ResultLoadCase& loadCase, const std::string& title);
// A combination's envelope; its equilibrium is that of the largest loads, which all
// come from the arrangement with every load acting unfavourably.
ResultRange EnvelopeRange(const kta::ResultLoadCase& max, const kta::ResultLoadCase& min,
                          const std::string& title);

} // namespace femplt::results
