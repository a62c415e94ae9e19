#pragma once

#include "femplt/DrawingContents.h"

#include <string>
#include <vector>

// Values that the analysis takes as they are but that no building has: a slab entered in
// metres, a load a thousand times too large, an element placed twice. Warnings, not
// findings: the analysis drops nothing, and a rare structure may truly have them.
namespace femplt {

// The largest load of a kind that a building plausibly carries (docs/scene.md, "Values").
struct LoadLimit {
    const char* kind;
    double largest;
    const char* unit;
};

inline constexpr LoadLimit kLoadLimits[] = {
    {"area_load", 100.0, "kN/m²"},
    {"line_load", 500.0, "kN/m"},
    {"point_load", 5000.0, "kN"},
};

// Below this in both plan directions a slab was entered in metres or cm.
inline constexpr double kSmallestSlabExtent = 500.0; // mm
inline constexpr double kThinnestSlab = 50.0;        // mm
inline constexpr double kThickestSlab = 2000.0;      // mm

std::vector<std::string> PlausibilityWarnings(const DrawingContents& contents);

} // namespace femplt
