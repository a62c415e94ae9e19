#pragma once

#include "results/ResultQuantities.h"
#include "results/ResultView.h"

#include <string>
#include <vector>

// The largest and least values of a load case or combination and where they occur, in
// the units they are shown in (ResultQuantities) and drawing coordinates (mm).
namespace femplt::results {

struct Extreme {
    const Quantity* quantity = nullptr;
    bool maximum = true;
    double value = 0.0;
    double x = 0.0, y = 0.0; // mm
    int node = -1;           // from 0
    int element = -1;        // from 0, -1 for node values
};

// Per quantity of PlateQuantities() its maximum (of the upper side) and minimum (of the
// lower side). Empty when the mesh has no nodes.
std::vector<Extreme> ExtremesOf(const kta::SlabResults& results, const ResultRange& range);

} // namespace femplt::results
