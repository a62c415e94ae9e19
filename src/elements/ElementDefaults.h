#pragma once

namespace femplt {

// The slab assumed under an element until the slab-height lookup has found the
// real one; the slab itself starts with the same values.
inline constexpr double kDefaultSlabThickness = 200.0;
inline constexpr double kDefaultSlabTopLevel = 2850.0;
inline constexpr double kDefaultSupportHeight = 2850.0;

// Host colour number of a new element's placement.
inline constexpr int kDefaultColour = 1;

} // namespace femplt
