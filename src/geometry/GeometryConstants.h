#pragma once

// The tolerances and sizes of the outline and line utilities, in drawing units (mm).
namespace femplt {

// Edges that come this close count as crossing.
inline constexpr double kSegmentIntersectionTolerance = 0.01;
// An axis-parallel input rectangle must be larger than this in both directions.
inline constexpr double kMinimumRectangleExtent = 0.01;
// Points closer than this in x (or y) lie on one vertical (horizontal) line.
inline constexpr double kLineCoordinateTolerance = 1e-5;
// Slopes closer than this are parallel.
inline constexpr double kParallelSlopeTolerance = 1e-7;
// Length of the construction lines of a rectangle.
inline constexpr double kConstructionLineLength = 1000.0;

} // namespace femplt
