#pragma once

#include "femplt/PlanPicture.h"

#include <cairo.h>

#include <string>

namespace femplt {

// Drawing coordinates (mm, y up) to the page (px or pt, y down).
struct PlanView {
    double scale = 1.0; // page units per mm
    double left = 0.0;
    double top = 0.0;
    double minX = 0.0;
    double maxY = 0.0;
    double X(double x) const { return left + (x - minX) * scale; }
    double Y(double y) const { return top + (maxY - y) * scale; }
};

// Cairo and fontconfig keep font caches for the whole process; a tool that draws one
// picture or document gives them back, so that a leak checker sees only real leaks.
// Declare it before the first surface: it must end after the last.
class FontCaches {
public:
    FontCaches() = default;
    ~FontCaches();
    FontCaches(const FontCaches&) = delete;
    FontCaches& operator=(const FontCaches&) = delete;
};

// Draws the picture with cairo into `file`: PNG, SVG or PDF by its extension. Throws
// UsageError for another extension and CommandFailure when the file cannot be written.
// Returns where the plan went on the page.
PlanView DrawPlanPicture(const PlanPicture& picture, const std::string& file);

// Draws the picture without its title, fitted into the box of a page (pt), the legend of
// a contour plan at the box's right.
PlanView DrawPlanPictureInBox(cairo_t* cr, const PlanPicture& picture, double left, double top,
                              double width, double height);

// How a label's StartPointDef anchors it at its insertion point, as this host shows
// it: which fraction of the text's width lies left of the point (0 left .. 1 right)
// and of its height below it (0 bottom .. 1 top).
struct LabelAnchor {
    double fromLeft;
    double fromBottom;
};
LabelAnchor AnchorOf(int startPointDef);

} // namespace femplt
