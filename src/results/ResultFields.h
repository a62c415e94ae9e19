#pragma once

#include "results/MeshField.h"
#include "results/ResultQuantities.h"
#include "results/ResultView.h"

// A plate quantity of one side of a load case or combination as a field for a picture.
namespace femplt::results {

MeshField FieldOf(const kta::SlabResults& results, const ResultSide& side, const Quantity& quantity,
                  const std::string& title);

} // namespace femplt::results
