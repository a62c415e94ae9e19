/*
 * Condenses an outline's points into an OutlineSummary and renders that summary as text or JSON.
 * SummariseOutline takes the extent of all points, then fills only the fields its shape needs. It
 * falls back to Wire for an empty outline and for a line with fewer than two points. Text and Json
 * then choose what to show by that possibly changed shape. Coordinates stay in drawing units,
 * while length and area are divided into m and m2.
 */
#include "femplt/OutlineSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace femplt {

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    // The precision comes in as an argument: Fixed(1234.567, 0) gives "1235".
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Only x and y, rounded to whole drawing units.
std::string At(const CStdPoint3D& point) {
    return "(" + Fixed(point.x, 0) + ", " + Fixed(point.y, 0) + ")";
}

const char* ShapeName(OutlineShape shape) {
    switch (shape) {
    case OutlineShape::Area:
        return "area";
    case OutlineShape::Line:
        return "line";
    case OutlineShape::Point:
        return "point";
    // Wire, and any value outside the enum, prints as "wire".
    default:
        return "wire";
    }
}

} // namespace

OutlineSummary SummariseOutline(const CStdPoint3DArray& outline, int edgeCount, OutlineShape shape,
                                const CStdPoint3D& point) {
    OutlineSummary summary;
    summary.shape = shape;
    summary.points = outline.GetSize();
    summary.edges = edgeCount;
    if (summary.points == 0) {
        // An empty outline keeps a zero extent; Text then reports "no outline" whatever the shape.
        summary.shape = OutlineShape::Wire;
        return summary;
    }
    summary.minX = summary.maxX = outline[0].x;
    summary.minY = summary.maxY = outline[0].y;
    for (const CStdPoint3D& p : outline) {
        summary.minX = std::min(summary.minX, p.x);
        summary.maxX = std::max(summary.maxX, p.x);
        summary.minY = std::min(summary.minY, p.y);
        summary.maxY = std::max(summary.maxY, p.y);
    }
    // For a point element, the given analysis point replaces the outline's first point.
    summary.first = shape == OutlineShape::Point ? point : outline[0];
    if (shape == OutlineShape::Line && summary.points >= 2) {
        summary.second = outline[1];
        // From (0, 0) to (3000, 4000) the distance is 5000 mm, and dividing by 1000 gives 5 m.
        summary.length =
            std::hypot(summary.second.x - summary.first.x, summary.second.y - summary.first.y) /
            1000.0;
    } else if (shape == OutlineShape::Line) {
        // With fewer than two points there is no second point to end the line at.
        summary.shape = OutlineShape::Wire;
    }
    if (shape == OutlineShape::Area) {
        // The shoelace sum over the closed polygon, where the last point pairs with the first. For
        // the square (0,0), (2000,0), (2000,2000), (0,2000) it gives 8e6, so the area is 4e6 mm2,
        // that is 4 m2. fabs makes the winding direction irrelevant.
        double twiceArea = 0.0;
        for (int i = 0; i < summary.points; ++i) {
            const CStdPoint3D& a = outline[i];
            const CStdPoint3D& b = outline[(i + 1) % summary.points];
            twiceArea += a.x * b.y - b.x * a.y;
        }
        summary.area = std::fabs(twiceArea) / 2.0 / 1.0e6;
    }
    return summary;
}

std::string OutlineSummary::Text() const {
    if (points == 0) {
        return "no outline";
    }
    switch (shape) {
    case OutlineShape::Point:
        return "at " + At(first);
    case OutlineShape::Line:
        return "from " + At(first) + " to " + At(second) + ", " + Fixed(length, 2) + " m";
    case OutlineShape::Area:
        // For example "4 points, (0, 0) .. (2000, 2000), 4.00 m2".
        return std::to_string(points) + " points, " + At({minX, minY}) + " .. " + At({maxX, maxY}) +
               ", " + Fixed(area, 2) + " m2";
    default:
        return std::to_string(points) + " points, " + At({minX, minY}) + " .. " + At({maxX, maxY});
    }
}

nlohmann::ordered_json OutlineSummary::Json() const {
    nlohmann::ordered_json json;
    json["shape"] = ShapeName(shape);
    json["points"] = points;
    json["edges"] = edges;
    json["min"] = {minX, minY};
    json["max"] = {maxX, maxY};
    // The level is the first point's z, whatever the shape.
    json["level"] = first.z;
    if (shape == OutlineShape::Point) {
        json["at"] = {first.x, first.y};
    } else if (shape == OutlineShape::Line) {
        json["from"] = {first.x, first.y};
        json["to"] = {second.x, second.y};
        json["length_m"] = length;
    } else if (shape == OutlineShape::Area) {
        json["area_m2"] = area;
    }
    return json;
}

} // namespace femplt
