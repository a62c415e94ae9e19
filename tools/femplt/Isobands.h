#pragma once

#include "femplt/ColourScale.h"
#include "femplt/PlanPicture.h"
#include "platform/kta/SlabResults.h"
#include "results/MeshField.h"

#include <functional>
#include <vector>

// Filled contours of a field given at element corners: every quadrilateral is split
// into two triangles along its 0-2 diagonal, and the linear interpolant of each
// triangle is cut at the levels (marching triangles on bands, each band clipped as the
// two half-planes level <= f <= next level).
namespace femplt {

// The mesh of a field in plan coordinates (mm, y up).
struct FieldMesh {
    std::vector<PlanPoint> nodes;
    std::vector<kta::ResultElement> elements;
};

// The results' mesh: their nodes are in cm.
FieldMesh MeshOfResults(const kta::SlabResults& results);

using Corners = std::vector<std::array<double, kta::kResultCorners>>;

struct IsobandOptions {
    int onlyBand = -1; // -1: every band
    // A triangle whose extent is below this (mm) is not cut: it goes whole into the band
    // of its mean, since a picture cannot show what lies inside one pixel.
    double smallest = 0.0;
};

// Calls `sink` with each band polygon (3 to 5 points, counter-clockwise when the
// element is). Elements naming a node the mesh lacks are left out.
using BandSink = std::function<void(int band, const PlanPoint* points, int count)>;
void ForEachBandPolygon(const FieldMesh& mesh, const Corners& corners, const ColourScale& scale,
                        const IsobandOptions& options, const BandSink& sink);

// The contour lines at the inner levels, one segment per triangle crossed.
using SegmentSink = std::function<void(const PlanPoint& a, const PlanPoint& b)>;
void ForEachIsolineSegment(const FieldMesh& mesh, const Corners& corners, const ColourScale& scale,
                           const SegmentSink& sink);

// The largest and smallest value over the used corners, and where they occur.
struct FieldExtreme {
    double value = 0.0;
    PlanPoint at;
    bool found = false;
};
struct FieldExtremes {
    FieldExtreme min;
    FieldExtreme max;
};
FieldExtremes ExtremesOf(const FieldMesh& mesh, const Corners& corners);

} // namespace femplt
