#pragma once

#include "femplt/LabelLayout.h"
#include "femplt/PlanPicture.h"

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

namespace femplt {

// Drawing coordinates (mm, y up) to the page (px or pt, y down).
struct PlanView {
    double scale = 1.0; // page units per mm
    double left = 0.0;
    double top = 0.0;
    double minX = 0.0;
    double maxY = 0.0;
    double width = 0.0; // the plan's area on the page, from (left, top)
    double height = 0.0;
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

// A part of the drawing, mm.
struct PlanWindow {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

// A sheet as it lies, mm.
struct PaperSize {
    double width = 0.0;
    double height = 0.0;
};

// How the plan is laid on its page. With a scale or a paper (and always for SVG) the
// page is a sheet in mm with the plan at 1:N: N as given, else the smallest usual scale
// at which the plan fits the paper (without a paper: 400 mm at its long side); without
// a paper the sheet is as large as the plan needs. Otherwise the picture is 1600 px or pt
// at its long side, as before.
struct PictureOptions {
    std::optional<PlanWindow> window; // only this part of the drawing
    std::optional<double> scale;      // N of 1:N
    std::optional<PaperSize> paper;
    std::optional<int> width; // of a PNG, px: the same page at that many pixels
};

// What a drawn picture came to.
struct DrawnPicture {
    PlanView view;
    double scale = 0.0;     // N of 1:N; 0: no sheet
    double pageWidth = 0.0; // in `unit`
    double pageHeight = 0.0;
    const char* unit = "px"; // "px" for PNG, "pt" for PDF, "mm" for SVG
    double sheetWidth = 0.0; // mm, on a sheet
    double sheetHeight = 0.0;
};

// Draws the picture into `file`: PNG, SVG or PDF by its extension. Throws UsageError for
// another extension and CommandFailure when the file cannot be written. Returns where
// the plan went on the page (page units: 1 px on a plain PNG; on a sheet, 1/96 inch).
PlanView DrawPlanPicture(const PlanPicture& picture, const std::string& file);
DrawnPicture DrawPlanPicture(const PlanPicture& picture, const std::string& file,
                             const PictureOptions& options);

// Where each label of the picture goes in the view, page units: the boxes that
// DrawPlanPicture draws them in, with the columns' boxes they keep clear of.
struct PlacedLabel {
    std::size_t index = 0; // into picture.labels; empty labels and those off the view have none
    LabelSpot spot;
};
struct LabelPlan {
    std::vector<PlacedLabel> labels;
    std::vector<LayoutBox> columns;
};
LabelPlan LayOutPlanLabels(const PlanPicture& picture, const PlanView& view);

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
