#pragma once

#include "femplt/ColourScale.h"
#include "femplt/Isobands.h"
#include "femplt/PlanDrawing.h"
#include "results/MeshField.h"

#include <cairo.h>

#include <string>

// A field drawn over the plan: coloured bands, the contour lines between them, its
// extremes marked where they occur, and a legend. Where the field comes from (a load
// case, a combination, a design value) is not its business.
namespace femplt {

struct ExtremeMark {
    PlanPoint at; // mm
    double value = 0.0;
    std::string text; // "max 12.3"
};

struct ContourPlan {
    FieldMesh mesh;
    results::MeshField field;
    ColourScale scale;
    std::vector<ExtremeMark> extremes; // the maximum, then the minimum where it differs
};

ContourPlan MakeContourPlan(FieldMesh mesh, results::MeshField field);

// The legend's head line: "mx [kNm/m]".
std::string LegendHeading(const results::MeshField& field);

// The page room the legend takes right of the plan.
inline constexpr double kLegendWidth = 190.0;
double LegendHeight(const ContourPlan& plan);

// Text on a white halo, readable over any band; (x, y) is its base line's start.
void HaloText(cairo_t* cr, double x, double y, const std::string& text);

// `raster`: the surface is an image, so cut edges need no smoothing (neighbouring
// bands then meet without a hairline of background between them).
void DrawContourBands(cairo_t* cr, const PlanView& view, const ContourPlan& plan, bool raster);
void DrawExtremeMarks(cairo_t* cr, const PlanView& view, const ContourPlan& plan);
void DrawLegend(cairo_t* cr, const ContourPlan& plan, double left, double top);

} // namespace femplt
