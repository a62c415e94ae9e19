#pragma once

#include "results/LoadCombinations.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

// Load combinations in a scene (docs/scene.md, "Combinations"):
//   {"name": "ULS", "kind": "uls", "gammaGSup": 1.35, "gammaGInf": 1.0, "gammaQ": 1.5,
//    "cases": [{"case": 1, "role": "permanent"},
//              {"case": 2, "role": "variable", "psi0": 0.7, "psi1": 0.5, "psi2": 0.3}]}
// Names stay UTF-8 here; the drawing keeps them in Windows-1252.
namespace femplt {

inline constexpr std::size_t kMostCombinationCases = 100;

// Throws FieldError naming the field ("cases", "case 2: psi1", ...); a case must be one
// of `loadCases`.
results::LoadCombination ReadCombination(const nlohmann::json& entry,
                                         const std::set<int>& loadCases);
nlohmann::ordered_json CombinationToJson(const results::LoadCombination& combination);

} // namespace femplt
