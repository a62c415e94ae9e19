#pragma once

#include "platform/stdgeo/CStdLine2D.h"
#include "platform/stdgeo/CStdPoint2D.h"

// Outcome of a segment test. Callers only ever ask for the value 1.
enum eIntersection {
    eIntersectionNone = 0,  // no common point, not even within the tolerance
    eIntersectionCross = 1, // the segments meet (see Line2DLine2D)
};

class CStdGeoIntersection {
public:
    // Tests two plan segments for a common point.
    //
    // Result 1 (eIntersectionCross) whenever the shortest distance between the two
    // segments is at most `tolerance`. That covers a proper crossing, an end point
    // lying on the other segment or within the tolerance of it (touching, also at a
    // shared end point), and two segments overlapping along a line. Our callers test
    // only non-adjacent outline edges, where every common point means the outline
    // touches itself; counting touches and overlaps as crossings keeps such outlines
    // out. A zero-length segment is tested as a point.
    //
    // `point` receives a common point: the crossing point; for a touch or an
    // overlap the midpoint between the closest pair of points, one of which is an
    // end point. With result 0 `point` is left unchanged. A negative tolerance
    // counts as 0; coordinates that are not finite give 0.
    static eIntersection Line2DLine2D(const CStdLine2D& first, const CStdLine2D& second,
                                      CStdPoint2D& point, double tolerance);
};
