#pragma once

#include "kdplt/PlaneGeometry.h"

#include <string>
#include <vector>

namespace femplt::kdplt {

// The mesh settings of the size and property blocks.
struct MeshSettings {
    double maxSize = 0.0; // cm
    double minSize = 0.0; // cm
    int typeOfNet = 0;
    int location = 0;
    bool shearDef = false;
};

// What the mesher needs of the solver input: the slab's outline, the openings, and every
// outline, line and point that elements of the mesh must follow.
struct InputOutline {
    std::string what;    // for messages, e.g. "opening 2"
    PlanePolygon points; // closed implicitly; the repeated closing point is removed
};

struct InputLine {
    std::string what;
    std::vector<PlanePoint> points; // open polyline
};

struct InputPoint {
    std::string what;
    PlanePoint point;
};

struct SolverInput {
    MeshSettings settings;
    InputOutline slab;
    std::vector<InputOutline> openings;
    std::vector<InputOutline> regions; // thickness, bedding, reinforcement, span direction,
                                       // area and temperature loads, constraint contours
    std::vector<InputLine> lines;      // wall, beam and parapet axes, line loads, constraint lines
    std::vector<InputPoint> points;    // supports, point loads, constraint points
};

} // namespace femplt::kdplt
