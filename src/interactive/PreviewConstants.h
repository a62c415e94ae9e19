#pragma once

// Sizes of the preview lines drawn while an element is entered, in drawing
// units (mm) and radians.
namespace femplt {

// A band segment no longer than this has no direction and is left out.
inline constexpr double kMinimumBandSegmentLength = 0.001;
// Half the size of the cross that marks a point element.
inline constexpr double kPointCrossHalfSize = 100.0;
// A column circle is this many lines, each turned by 10 degrees taken with
// pi as 3.14159; the circle therefore stops just short of its start.
inline constexpr int kColumnCircleSteps = 36;
inline constexpr double kColumnCircleStep = 0.1745327777777778;

} // namespace femplt
