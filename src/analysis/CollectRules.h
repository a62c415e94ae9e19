#pragma once

#include "platform/records/KdGeometryRecords.h"
#include "platform/stdgeo/CStdPoint3D.h"

#include <cmath>

// How the collection turns drawing points (mm) into solver nodes (cm), how it
// compares drawing values, and the numbers that every record shares.
namespace femplt {

// A model holds one slab; records that name their slab name it 1.
inline constexpr int kAnalysedSlab = 1;

// Consecutive outline points this close in x and in y become one node (mm).
inline constexpr double kSameNodeTolerance = 0.1;
// An element lies on the analysed slab when each of its three slab values
// differs from the slab's by less than this (mm); so does a constraint's level.
inline constexpr double kSlabMatchTolerance = 0.1;
// Values are entered to a tenth of a millimetre, but 2850.1 - 2850.0 comes out
// of binary arithmetic as 0.0999999999999; differences are compared with this
// much room so that a difference that reads 0.1 counts as 0.1 (mm).
inline constexpr double kDecimalSlack = 1e-6;
// A closed outline that repeats its first point at the end (mm).
inline constexpr double kClosingPointTolerance = 1e-6;

inline bool IsWithin(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance + kDecimalSlack;
}

inline bool IsStrictlyCloser(double a, double b, double tolerance) {
    return std::fabs(a - b) < tolerance - kDecimalSlack;
}

inline bool IsSamePlanPosition(const CStdPoint3D& a, const CStdPoint3D& b) {
    return IsWithin(a.x, b.x, kSameNodeTolerance) && IsWithin(a.y, b.y, kSameNodeTolerance);
}

inline bool IsClosingPoint(const CStdPoint3D& last, const CStdPoint3D& first) {
    return IsWithin(last.x, first.x, kClosingPointTolerance) &&
           IsWithin(last.y, first.y, kClosingPointTolerance) &&
           IsWithin(last.z, first.z, kClosingPointTolerance);
}

// Appends the node at (x, y, z) given in mm; returns its number.
int AppendNode(KdNodeArray& nodes, double x, double y, double z);

inline int AppendNode(KdNodeArray& nodes, const CStdPoint3D& point) {
    return AppendNode(nodes, point.x, point.y, point.z);
}

// The node in the middle of p0 and p1 in plan, at level z (all mm).
inline int AppendMidNode(KdNodeArray& nodes, const CStdPoint3D& p0, const CStdPoint3D& p1,
                         double z) {
    return AppendNode(nodes, (p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0, z);
}

} // namespace femplt
