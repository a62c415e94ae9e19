#pragma once

#include <string>
#include <vector>

// Plan geometry of an imported DXF in scene units (mm): arcs and bulged polyline
// segments flattened to a chord tolerance, and loose lines and arcs chained into closed
// outlines, small gaps closed and doubled pieces dropped.
namespace femplt {

struct DxfPoint {
    double x = 0.0;
    double y = 0.0;
};

struct DxfBulgePoint {
    double x = 0.0;
    double y = 0.0;
    double bulge = 0.0; // of the segment to the next point
};

// The points of a polyline with bulges (the first included; closed: back to the first
// without repeating it). Each arc is cut into chords whose sagitta is at most `chord`.
std::vector<DxfPoint> FlattenBulges(const std::vector<DxfBulgePoint>& points, bool closed,
                                    double chord);
std::vector<DxfPoint> FlattenCircle(DxfPoint centre, double radius, double chord);

// A loose piece of an outline: a line, an arc or an open polyline, already flattened.
struct DxfPiece {
    std::vector<DxfPoint> points;
    std::string what; // "LINE", "ARC", for messages
};

struct ChainedOutlines {
    std::vector<std::vector<DxfPoint>> outlines;
    std::vector<std::string> notes; // each gap closed, each piece dropped
};

// Joins the pieces end to end into closed outlines: ends within `gap` meet (their mean
// point), a piece that repeats or lies on another is dropped. An end that meets none
// throws DxfError naming `layer` and the open ends.
ChainedOutlines ChainPieces(std::vector<DxfPiece> pieces, double gap, const std::string& layer);

// Points closer than 0.1 mm to their predecessor go (the scene's "one place"), and so
// does a last point on the first.
std::vector<DxfPoint> WithoutRepeatedPoints(const std::vector<DxfPoint>& outline);
double SignedArea(const std::vector<DxfPoint>& outline);

// A closed outline read as a rectangle (4 corners, right angles within 0.01 rad).
struct DxfRectangle {
    DxfPoint centre;
    double longSide = 0.0;
    double shortSide = 0.0;
    double angle = 0.0; // radians, direction of the long side, in (-pi/2, pi/2]
};
bool AsRectangle(const std::vector<DxfPoint>& outline, DxfRectangle& rectangle);
// A closed outline of 8 or more corners on one circle (within 1 % of its radius): a
// round column drawn as a polygon.
bool AsCircle(const std::vector<DxfPoint>& outline, DxfPoint& centre, double& radius);

std::string PointText(DxfPoint point);

} // namespace femplt
