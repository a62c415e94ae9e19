#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

#include <nlohmann/json.hpp>

#include <string>

namespace femplt {

// How an element's outline reads in plan.
enum class OutlineShape {
    Area,  // a closed outline: points, extent, area
    Line,  // a line element: from its first to its second point
    Point, // a point element: its point
    Wire,  // anything else (the mesh): points and extent
};

// A few words on an outline, for lists and reports.
struct OutlineSummary {
    OutlineShape shape = OutlineShape::Wire;
    int points = 0;
    int edges = 0;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    CStdPoint3D first;   // the point, or the line's start
    CStdPoint3D second;  // the line's end
    double area = 0.0;   // m2
    double length = 0.0; // m

    std::string Text() const;
    nlohmann::ordered_json Json() const;
};

// `point`, for a point element, is its point as the analysis takes it.
OutlineSummary SummariseOutline(const CStdPoint3DArray& outline, int edgeCount, OutlineShape shape,
                                const CStdPoint3D& point = {});

} // namespace femplt
