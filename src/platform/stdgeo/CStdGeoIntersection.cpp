/*
 * Tests two plan segments for a common point within a tolerance. Non-finite coordinates are
 * rejected first. The signs of four cross-product orientations then detect a strict crossing, and
 * the crossing point follows from the ratio of those signed areas. Otherwise the smallest of the
 * four distances from an end point to the other segment is found by a clamped projection. The test
 * reports a crossing at the midpoint of that closest pair when this distance is within the
 * tolerance.
 */
#include "platform/stdgeo/CStdGeoIntersection.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vector {
    double x;
    double y;
};

// The vector from b to a.
Vector operator-(const CStdPoint2D& a, const CStdPoint2D& b) {
    return {a.x - b.x, a.y - b.y};
}

double cross(const Vector& a, const Vector& b) {
    return a.x * b.y - a.y * b.x;
}

double dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y;
}

// Which side of the line through `from` and `to` the point lies on.
double orientation(const CStdPoint2D& from, const CStdPoint2D& to, const CStdPoint2D& point) {
    return cross(to - from, point - from);
}

// Strict on both sides: a zero means an end point lies on the other line, so touching and
// collinear cases go to the distance test.
bool oppositeSides(double a, double b) {
    return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0);
}

CStdPoint2D closestPointOnSegment(const CStdLine2D& segment, const CStdPoint2D& point) {
    const Vector direction = segment.end - segment.start;
    const double lengthSquared = dot(direction, direction);
    // A zero-length segment has only its start as closest point, so it is tested as a point.
    if (lengthSquared == 0.0)
        return segment.start;
    // The projection parameter is clamped to the segment. For example, from (0,0) to (10,0) and
    // the point (15,3): t = 15/10, clamped to 1, gives (10,0).
    const double t = std::clamp(dot(point - segment.start, direction) / lengthSquared, 0.0, 1.0);
    return {segment.start.x + t * direction.x, segment.start.y + t * direction.y};
}

bool finite(const CStdLine2D& line) {
    return std::isfinite(line.start.x) && std::isfinite(line.start.y) &&
           std::isfinite(line.end.x) && std::isfinite(line.end.y);
}

} // namespace

eIntersection CStdGeoIntersection::Line2DLine2D(const CStdLine2D& first, const CStdLine2D& second,
                                                CStdPoint2D& point, double tolerance) {
    if (!finite(first) || !finite(second))
        return eIntersectionNone;

    const double secondStartSide = orientation(first.start, first.end, second.start);
    const double secondEndSide = orientation(first.start, first.end, second.end);
    const double firstStartSide = orientation(second.start, second.end, first.start);
    const double firstEndSide = orientation(second.start, second.end, first.end);
    if (oppositeSides(secondStartSide, secondEndSide) &&
        oppositeSides(firstStartSide, firstEndSide)) {
        // The two sides have opposite signs, so the divisor is never 0 and t lies strictly between
        // 0 and 1. For example, first (0,0)-(10,0) and second (2,-1)-(2,3): the sides are -10 and
        // 30, t = 0.25, and the point is (2,0).
        const double t = secondStartSide / (secondStartSide - secondEndSide);
        point = {second.start.x + t * (second.end.x - second.start.x),
                 second.start.y + t * (second.end.y - second.start.y)};
        return eIntersectionCross;
    }

    // No proper crossing: the segments come closest at one of the four end points.
    struct Candidate {
        CStdPoint2D endPoint;
        // Refers to one of the function's parameters, so candidates must not outlive this call.
        const CStdLine2D& other;
    } const candidates[] = {
        {first.start, second}, {first.end, second}, {second.start, first}, {second.end, first}};
    double bestDistance = INFINITY;
    CStdPoint2D bestMidpoint;
    for (const Candidate& candidate : candidates) {
        const CStdPoint2D nearest = closestPointOnSegment(candidate.other, candidate.endPoint);
        const double distance =
            std::hypot(nearest.x - candidate.endPoint.x, nearest.y - candidate.endPoint.y);
        // Strict less keeps the earlier candidate on a tie, in the order first.start, first.end,
        // second.start, second.end.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestMidpoint = {(nearest.x + candidate.endPoint.x) / 2.0,
                            (nearest.y + candidate.endPoint.y) / 2.0};
        }
    }
    // A NaN fails the comparison and takes 0. With tolerance 0, a touch at distance 0 still
    // counts.
    const double reach = tolerance >= 0.0 ? tolerance : 0.0; // NaN counts as 0 as well
    // Written as a negated <= so that a NaN distance also gives no intersection.
    if (!(bestDistance <= reach))
        return eIntersectionNone;
    point = bestMidpoint;
    return eIntersectionCross;
}
