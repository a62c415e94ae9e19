#pragma once

// Infinite lines through two plan points.

namespace femplt {
// Kinds of line that ParameterFuerLinie reports.
inline constexpr int kGeneralLine = 0;    // y = slope * x + offset
inline constexpr int kHorizontalLine = 1; // y = offset; also two coinciding points
inline constexpr int kVerticalLine = 2;   // x = offset
// Results of LinienSchnittpunkt.
inline constexpr int kLinesIntersect = 0;
inline constexpr int kLinesParallel = 1;
} // namespace femplt

// Describes the line through (x1, y1) and (x2, y2): returns its kind and sets
// slope (0 unless general) and offset. Coordinates within
// femplt::kLineCoordinateTolerance count as equal.
int ParameterFuerLinie(double x1, double y1, double x2, double y2, double& slope, double& offset);

// Intersects the line through (x1, y1), (x2, y2) with the line through (x3, y3),
// (x4, y4). Returns femplt::kLinesIntersect with the point in xs, ys, or
// femplt::kLinesParallel with xs, ys untouched: for parallel lines (slopes within
// femplt::kParallelSlopeTolerance) and for lines so nearly parallel, or points so
// far out, that no finite point results. Of a horizontal and a vertical line the
// point takes x from the vertical line's second point and y from the horizontal
// line's first point.
int LinienSchnittpunkt(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, double& xs, double& ys);
