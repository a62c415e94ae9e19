/*
 * Renders a PlanPicture as PNG, PDF or SVG, or into a box of a caller's cairo context. A
 * PlanPicture holds fillings, mesh wire, lines, labels, error marks, result contours and
 * reactions. DrawPlanPicture picks the format from the file ending and lays out a Page: either a
 * plain page of kLongSide units or a sheet at 1:N. SVG is written through SvgDocument, with the
 * results embedded as a PNG; the other formats are drawn with cairo. A View maps drawing mm to
 * page units. Label corners widen the extent but depend on the scale, so scales are settled in
 * passes.
 */
#include "femplt/PlanDrawing.h"

#include "femplt/CommandErrors.h"
#include "femplt/ContourPlan.h"
#include "femplt/MeshWire.h"
#include "femplt/PngFile.h"
#include "femplt/ReactionPlan.h"
#include "femplt/SvgWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>

namespace femplt {

namespace {

// ScaleFor fits the larger extent into kLongSide - 2 * kMargin = 1504 units.
constexpr double kLongSide = 1600.0; // px or pt
constexpr double kMargin = 48.0;
// The room above the plan for the title, the note and the scale bar, which DrawTitle places at y
// 24 to 40.
constexpr double kTitleBand = 44.0;
constexpr double kLabelHeightInDrawing = 250.0; // mm: 2.5 mm at 1:100
// The bounds, in page units, between which LabelSize clamps the label height.
constexpr double kSmallestLabel = 9.0;
constexpr double kLargestLabel = 15.0;
constexpr double kMeshLineWidth = 0.6;
// The same alpha serves the cairo group paint and the SVG mesh segments.
constexpr double kMeshAlpha = 0.55;
// Mesh edges shorter than this (px or pt) are not told apart by the eye: they are shown
// as the share of each pixel their strokes would cover. Stroking them costs cairo about
// 1 us each; a million-element mesh of 1.8 px edges looks the same either way (the
// measurements in docs/performance.md).
constexpr double kFineEdge = 2.0;
constexpr double kVectorCoverResolution = 2.0; // raster pixels per pt in an SVG or PDF
constexpr std::size_t kStrokeBatch = 4096;     // segments per cairo path

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Bounds starts inverted, with minima at +inf and maxima at -inf, so the first Add sets all four
// sides and Valid stays false until then.
struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    void Add(const PlanPoint& p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    bool Valid() const { return minX <= maxX && minY <= maxY; }
};

// Every drawn point counts, but for a mesh only the nodes that some edge uses.
Bounds BoundsOf(const PlanPicture& picture) {
    Bounds bounds;
    for (const auto* paths : {&picture.fillings, &picture.lines}) {
        for (const PlanPath& path : *paths) {
            for (const PlanPoint& p : path.points) {
                bounds.Add(p);
            }
        }
    }
    for (const PlanMesh& mesh : picture.meshes) {
        for (const MeshEdge& edge : mesh.edges) {
            bounds.Add(mesh.nodes[edge.a]);
            bounds.Add(mesh.nodes[edge.b]);
        }
    }
    for (const PlanLabel& label : picture.labels) {
        bounds.Add(label.at);
    }
    for (const PlanPoint& p : picture.errorPoints) {
        bounds.Add(p);
    }
    if (picture.contours) {
        for (const PlanPoint& p : picture.contours->mesh.nodes) {
            bounds.Add(p);
        }
    }
    if (picture.reactions) {
        for (const ColumnReaction& column : picture.reactions->columns) {
            bounds.Add(column.at);
        }
        for (const WallLineForce& wall : picture.reactions->walls) {
            for (const PlanPoint& p : wall.axis) {
                bounds.Add(p);
            }
        }
    }
    // With nothing to draw, a 1000 mm square keeps the scale finite.
    if (!bounds.Valid()) {
        bounds.Add({0.0, 0.0});
        bounds.Add({1000.0, 1000.0});
    }
    return bounds;
}

// A picture of a single point or line still needs an extent.
Bounds Padded(Bounds bounds) {
    // The pad is 2 % of the larger side and at least 20 mm: a 10 m plan gets 200 mm on each side,
    // a lone point 20 mm.
    const double pad =
        std::max({bounds.maxX - bounds.minX, bounds.maxY - bounds.minY, 1000.0}) * 0.02;
    bounds.minX -= pad;
    bounds.minY -= pad;
    bounds.maxX += pad;
    bounds.maxY += pad;
    return bounds;
}

// Page units per drawing mm. A 20000 mm long side gives 1504 / 20000 = 0.0752. Padded bounds are
// at least 40 mm across, so the divisor is never zero.
double ScaleFor(const Bounds& bounds) {
    return (kLongSide - 2.0 * kMargin) /
           std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
}

// Adds the drawing bounds, the sheet's N (0 on a plain page) and the coverage resolution to
// PlanView's mapping.
struct View : PlanView {
    Bounds bounds;
    double sheetScale = 0.0; // N of 1:N on a sheet
    double cover = 1.0;      // coverage raster pixels per page unit
};

// Colours meant for the host's dark screen may vanish on white paper.
SvgColour PaperColour(const CKTA_Color& colour) {
    // Luminance uses the standard weights. Above 0.8 all three channels are scaled so that it
    // becomes 0.55: white turns into grey at 0.55, and the hue is kept.
    double r = colour.Red / 255.0, g = colour.Green / 255.0, b = colour.Blue / 255.0;
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (luminance > 0.8) {
        const double darken = 0.55 / luminance;
        r *= darken, g *= darken, b *= darken;
    }
    return {r, g, b};
}

// A negative alpha means the colour's own alpha applies.
void SetColour(cairo_t* cr, const CKTA_Color& colour, double alpha = -1.0) {
    const SvgColour paper = PaperColour(colour);
    cairo_set_source_rgba(cr, paper.red, paper.green, paper.blue,
                          alpha >= 0.0 ? alpha : colour.Alpha / 255.0);
}

void TracePath(cairo_t* cr, const View& view, const std::vector<PlanPoint>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = view.X(points[i].x), y = view.Y(points[i].y);
        // The first point starts a new sub-path; the path is left open for the caller to close,
        // fill or stroke.
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
}

void DrawFillings(cairo_t* cr, const View& view, const PlanPicture& picture) {
    for (const PlanPath& filling : picture.fillings) {
        TracePath(cr, view, filling.points);
        cairo_close_path(cr);
        SetColour(cr, filling.colour);
        // Each filling has its own colour and alpha; cairo_fill also clears the path for the next
        // one.
        cairo_fill(cr);
    }
    // A load drawn over an opening does not reach the slab there.
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    // Openings are painted opaque white after all fillings, so they cover every filling beneath
    // them.
    for (const std::vector<PlanPoint>& opening : picture.openings) {
        TracePath(cr, view, opening);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void DrawMeshes(cairo_t* cr, const View& view, const PlanPicture& picture, bool raster) {
    cairo_set_line_width(cr, kMeshLineWidth);
    // Squared lengths are compared to avoid square roots: with kFineEdge 2 the limit is 4, so a
    // 1.5-unit edge (2.25) goes to the raster.
    const double fine = kFineEdge * kFineEdge;
    for (const PlanMesh& mesh : picture.meshes) {
        if (mesh.edges.empty()) {
            continue;
        }
        // Drawn opaque in a group and laid on at the mesh's alpha: where two batches or
        // the raster and a stroke meet, the wire is not darker twice.
        cairo_push_group(cr);
        SetColour(cr, mesh.colour, 1.0);
        // The coverage raster is made only when the first fine edge appears, and it spans the
        // whole view bounds. PNG uses the device scale; vector output uses kVectorCoverResolution.
        std::optional<CoverageRaster> cover;
        std::size_t inPath = 0;
        for (const MeshEdge& edge : mesh.edges) {
            const PlanPoint& a = mesh.nodes[edge.a];
            const PlanPoint& b = mesh.nodes[edge.b];
            const double x0 = view.X(a.x), y0 = view.Y(a.y), x1 = view.X(b.x), y1 = view.Y(b.y);
            if ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) < fine) {
                if (!cover) {
                    cover.emplace(view.X(view.bounds.minX), view.Y(view.bounds.maxY),
                                  view.X(view.bounds.maxX), view.Y(view.bounds.minY),
                                  raster ? view.cover : kVectorCoverResolution, kMeshLineWidth);
                }
                // A fine edge is only added to the raster and never enters the stroked path.
                cover->Add(x0, y0, x1, y1);
                continue;
            }
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            // Cairo's stroker slows down far faster than the path grows.
            if (++inPath == kStrokeBatch) {
                cairo_stroke(cr);
                inPath = 0;
            }
        }
        // Strokes the last, partial batch.
        if (inPath > 0) {
            cairo_stroke(cr);
        }
        if (cover) {
            // The raster is painted into the same group before the group is laid on.
            cover->Paint(cr);
        }
        // The group becomes the source and is painted once at kMeshAlpha.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, kMeshAlpha);
    }
}

void DrawLines(cairo_t* cr, const View& view, const PlanPicture& picture) {
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const PlanPath& line : picture.lines) {
        // A path with fewer than two points has nothing to stroke.
        if (line.points.size() < 2) {
            continue;
        }
        TracePath(cr, view, line.points);
        SetColour(cr, line.colour, 1.0);
        cairo_stroke(cr);
    }
}

double LabelSize(double scale) {
    // The height of 250 drawing mm on the page, clamped to 9..15. At 1:100 on a sheet the scale is
    // about 0.0378, giving 9.45; at 0.0752 it gives 18.8, clamped to 15.
    return std::clamp(kLabelHeightInDrawing * scale, kSmallestLabel, kLargestLabel);
}

void SelectLabelFont(cairo_t* cr, double scale) {
    // Measuring and drawing both call this, so the measured widths match the drawn text.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, LabelSize(scale));
}

// Where a label's text starts, relative to its insertion point, in the label's own
// turned frame (page units, y down).
PlanPoint LabelOrigin(cairo_t* cr, const PlanLabel& label, double scale, double& width) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.text.c_str(), &extents);
    // The width is the pen's advance, not the ink box.
    width = extents.x_advance;
    const LabelAnchor anchor = AnchorOf(label.anchor);
    // fromLeft shifts the text left by that share of its width, and fromBottom lowers the base
    // line by that share of 0.8 × size. An anchor {0.5, 0.5} at size 10 gives (-w / 2, 4).
    return {-anchor.fromLeft * width, anchor.fromBottom * LabelSize(scale) * 0.8};
}

// The share of the font size that the text reaches above its base line, and below.
constexpr double kAboveBase = 0.8;
constexpr double kBelowBase = 0.2;

// The page box of the turned text at its own place.
LayoutBox LabelBox(cairo_t* measure, const PlanLabel& label, const PlanView& view) {
    double width = 0.0;
    const PlanPoint origin = LabelOrigin(measure, label, view.scale, width);
    const double size = LabelSize(view.scale);
    // The text rectangle's four corners are turned by the label's angle around the insertion
    // point, and the box is their axis-aligned hull. At angle 0, c is 1 and s is 0, so the box
    // runs from ax + origin.x to ax + origin.x + width.
    const double c = std::cos(label.angle), s = std::sin(label.angle);
    const double ax = view.X(label.at.x), ay = view.Y(label.at.y);
    LayoutBox box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity()};
    for (const double u : {origin.x, origin.x + width}) {
        for (const double v : {origin.y - kAboveBase * size, origin.y + kBelowBase * size}) {
            // cairo_rotate(-angle), as DrawLabels turns the text.
            const double x = ax + u * c + v * s, y = ay - u * s + v * c;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x),
                   std::max(box.y1, y)};
        }
    }
    return box;
}

LayoutBox PageBoxOf(const std::vector<PlanPoint>& points, const PlanView& view) {
    // The box is inverted until a point is added; LayOutPlanLabels passes only non-empty columns.
    LayoutBox box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity(),
                  -std::numeric_limits<double>::infinity()};
    for (const PlanPoint& p : points) {
        box = {std::min(box.x0, view.X(p.x)), std::min(box.y0, view.Y(p.y)),
               std::max(box.x1, view.X(p.x)), std::max(box.y1, view.Y(p.y))};
    }
    return box;
}

void DrawLabels(cairo_t* cr, const View& view, const PlanPicture& picture) {
    // The same layout that the SVG writer computes, so both outputs place labels alike.
    const LabelPlan plan = LayOutPlanLabels(picture, view);
    SelectLabelFont(cr, view.scale);
    // The leaders first: one crossing a stack of labels runs under their words.
    cairo_set_line_width(cr, 0.6);
    // The first pass draws only the leaders, from the insertion point to the nearest point of the
    // label's chosen box.
    for (const PlacedLabel& placed : plan.labels) {
        if (placed.spot.leader) {
            const PlanLabel& label = picture.labels[placed.index];
            const double ax = view.X(label.at.x), ay = view.Y(label.at.y);
            double nx = 0.0, ny = 0.0;
            NearestPointOf(placed.spot.box, ax, ay, nx, ny);
            SetColour(cr, label.colour, 1.0);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, nx, ny);
            cairo_stroke(cr);
        }
    }
    for (const PlacedLabel& placed : plan.labels) {
        const PlanLabel& label = picture.labels[placed.index];
        double width = 0.0;
        const PlanPoint origin = LabelOrigin(cr, label, view.scale, width);
        const double ax = view.X(label.at.x), ay = view.Y(label.at.y);
        SetColour(cr, label.colour, 1.0);
        cairo_save(cr);
        // The spot's offset moves the text from its insertion point. The rotation is negated
        // because page y points down, so a positive angle turns the text counter-clockwise on the
        // page.
        cairo_translate(cr, ax + placed.spot.dx, ay + placed.spot.dy);
        cairo_rotate(cr, -label.angle);
        cairo_move_to(cr, origin.x, origin.y);
        cairo_show_text(cr, label.text.c_str());
        cairo_restore(cr);
    }
}

// The labels' text reaches beyond their insertion points; at the scale a first pass
// gives, their corners widen the extent so that no label is cut at the border.
void AddLabelExtents(const PlanPicture& picture, double scale, Bounds& bounds) {
    // A 1 × 1 image surface, used only to measure text.
    Surface measure(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), &cairo_surface_destroy);
    Context cr(cairo_create(measure.get()), &cairo_destroy);
    SelectLabelFont(cr.get(), scale);
    const double height = LabelSize(scale);
    for (const PlanLabel& label : picture.labels) {
        // Empty text is skipped here as in the layout, so it widens nothing.
        if (label.text.empty()) {
            continue;
        }
        double width = 0.0;
        const PlanPoint origin = LabelOrigin(cr.get(), label, scale, width);
        const double c = std::cos(label.angle), s = std::sin(label.angle);
        // The four corners of the text box, from the base line up to the full font height, in the
        // label's page frame.
        for (const PlanPoint corner :
             {PlanPoint{origin.x, origin.y}, PlanPoint{origin.x + width, origin.y},
              PlanPoint{origin.x, origin.y - height},
              PlanPoint{origin.x + width, origin.y - height}}) {
            // Page units (y down) to drawing units (y up), turned by the label's angle.
            const double u = corner.x / scale, v = -corner.y / scale;
            // The turned offset, in drawing mm, is added to the insertion point.
            bounds.Add({label.at.x + u * c - v * s, label.at.y + u * s + v * c});
        }
    }
}

// Error points stand out from every element colour: a red ring with a cross on a
// white halo.
void DrawErrorPoints(cairo_t* cr, const View& view, const PlanPicture& picture) {
    for (const PlanPoint& point : picture.errorPoints) {
        const double x = view.X(point.x), y = view.Y(point.y);
        // Two passes over the same shapes: first a wide white stroke, then a narrower red one on
        // top. The ring has radius 12 and the cross arms reach 17 units each way.
        for (const auto& [width, r, g, b] :
             {std::tuple{6.0, 1.0, 1.0, 1.0}, std::tuple{2.5, 0.85, 0.0, 0.0}}) {
            cairo_set_line_width(cr, width);
            cairo_set_source_rgb(cr, r, g, b);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 12.0, 0.0, 2.0 * M_PI);
            cairo_move_to(cr, x - 17.0, y - 17.0);
            cairo_line_to(cr, x + 17.0, y + 17.0);
            cairo_move_to(cr, x - 17.0, y + 17.0);
            cairo_line_to(cr, x + 17.0, y - 17.0);
            cairo_stroke(cr);
        }
    }
}

// A scale bar of a round length, so the reader can measure.
double ScaleBarMetres(const View& view) {
    // Picks the longest length whose bar is at most 240 units. At scale 0.0752, 2 m takes 150
    // units and 5 m would take 376, so the bar is 2 m. If even 0.5 m is too long, 0.5 m is kept.
    const double metres[] = {0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500};
    double length = metres[0];
    for (const double candidate : metres) {
        if (candidate * 1000.0 * view.scale <= 240.0) {
            length = candidate;
        }
    }
    return length;
}

std::string ScaleBarText(const View& view) {
    char text[64];
    // The 1:N is shown only on sheets, for example "2 m   1:100".
    if (view.sheetScale > 0.0) {
        std::snprintf(text, sizeof text, "%g m   1:%g", ScaleBarMetres(view), view.sheetScale);
    } else {
        std::snprintf(text, sizeof text, "%g m", ScaleBarMetres(view));
    }
    return text;
}

void DrawTitle(cairo_t* cr, const PlanPicture& picture, const View& view) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15.0);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    // The title's base line is at 24 and the note's at 40, both half a margin from the left.
    cairo_move_to(cr, kMargin / 2, 24.0);
    cairo_show_text(cr, picture.title.c_str());
    if (!picture.note.empty()) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 12.0);
        cairo_set_source_rgb(cr, 0.8, 0.0, 0.0);
        cairo_move_to(cr, kMargin / 2, 40.0);
        cairo_show_text(cr, picture.note.c_str());
    }
    const double length = ScaleBarMetres(view);
    const double barWidth = length * 1000.0 * view.scale;
    const double right = view.left + view.width;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 2.0);
    // The bar ends at the right edge of the plan area, and its text starts above the bar's left
    // end.
    cairo_move_to(cr, right - barWidth, 30.0);
    cairo_line_to(cr, right, 30.0);
    cairo_stroke(cr);
    const std::string text = ScaleBarText(view);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11.0);
    cairo_move_to(cr, right - barWidth, 24.0);
    cairo_show_text(cr, text.c_str());
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The comparison ignores case, so "PLAN.PNG" counts as PNG.
    if (text.size() < end.size()) {
        return false;
    }
    return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

} // namespace

// fromLeft is the share of the text width left of the point, and fromBottom the share of the
// ascent below it. Any other value gives left on the base line, as 1 does.
LabelAnchor AnchorOf(int startPointDef) {
    switch (startPointDef) {
    case 1:
        return {0.0, 0.0}; // left, on the base line: beside a column
    case 2:
        return {0.5, 0.0}; // centred above the point
    case 3:
        return {1.0, 0.0}; // right
    case 4:
        return {0.0, 0.5}; // left, middle
    case 5:
        return {0.5, 0.5}; // centred on the point
    case 6:
        return {0.5, 0.0}; // centred on a line's offset point
    default:
        return {0.0, 0.0};
    }
}

LabelPlan LayOutPlanLabels(const PlanPicture& picture, const PlanView& view) {
    // Measured on an image surface whatever the output, so that a PNG, an SVG and a PDF
    // of the same plan put their labels at the same places.
    Surface measure(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), &cairo_surface_destroy);
    Context cr(cairo_create(measure.get()), &cairo_destroy);
    SelectLabelFont(cr.get(), view.scale);
    LabelPlan plan;
    // The page boxes of non-empty columns go to LayOutLabels with the label requests.
    for (const std::vector<PlanPoint>& column : picture.columns) {
        if (!column.empty()) {
            plan.columns.push_back(PageBoxOf(column, view));
        }
    }
    const double slack = 0.5; // page units: a label on the window's edge is in it
    std::vector<LabelRequest> requests;
    for (std::size_t i = 0; i < picture.labels.size(); ++i) {
        const PlanLabel& label = picture.labels[i];
        const double ax = view.X(label.at.x), ay = view.Y(label.at.y);
        // Labels with empty text, and labels whose insertion point lies outside the view (with
        // slack), get no entry. `requests` and `plan.labels` stay parallel, and each entry keeps
        // its index into picture.labels.
        if (label.text.empty() || ax < view.left - slack || ax > view.left + view.width + slack ||
            ay < view.top - slack || ay > view.top + view.height + slack) {
            continue;
        }
        requests.push_back({LabelBox(cr.get(), label, view), ax, ay});
        plan.labels.push_back({i, {}});
    }
    // Labels may reach half a margin beyond the plan area.
    const double reach = kMargin / 2.0;
    const LayoutBox frame{view.left - reach, view.top - reach, view.left + view.width + reach,
                          view.top + view.height + reach};
    const std::vector<LabelSpot> spots = LayOutLabels(requests, plan.columns, frame);
    // The spots come back parallel to the requests, and so to plan.labels.
    for (std::size_t i = 0; i < spots.size(); ++i) {
        plan.labels[i].spot = spots[i];
    }
    return plan;
}

// Releases cairo's static data and fontconfig's state. DrawPlanPicture holds one so that this runs
// after its surfaces are gone.
FontCaches::~FontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

namespace {
enum class PictureFormat { Png, Svg, Pdf };

// Everything of the plan but its title and legend.
void DrawPictureContent(cairo_t* cr, const View& view, const PlanPicture& picture, bool raster) {
    // With contours, bands replace the fillings and the mesh. Lines, labels, reactions and error
    // marks follow in that order, and extreme marks come last.
    if (picture.contours) {
        DrawContourBands(cr, view, *picture.contours, raster);
    } else {
        DrawFillings(cr, view, picture);
        DrawMeshes(cr, view, picture, raster);
    }
    DrawLines(cr, view, picture);
    DrawLabels(cr, view, picture);
    if (picture.reactions) {
        DrawReactions(cr, view, *picture.reactions);
    }
    DrawErrorPoints(cr, view, picture);
    if (picture.contours) {
        DrawExtremeMarks(cr, view, *picture.contours);
    }
}

} // namespace

namespace {

// 96 units per inch, so 1 mm is about 3.78 units.
constexpr double kPageUnitsPerMm = 96.0 / 25.4; // on a sheet: 1/96 inch
// PDF points per page unit: 0.75.
constexpr double kPointsPerPageUnit = 72.0 / 96.0;
// Without a paper size, the plan may take up to 400 mm each way, about 1512 units.
constexpr double kLongestDefaultSheet = 400.0; // mm
constexpr double kUsualScales[] = {1,    2,    5,    10,    20,    25,    50,    75,   100,
                                   125,  150,  200,  250,   500,   750,   1000,  1250, 2000,
                                   2500, 5000, 7500, 10000, 20000, 50000, 100000};

// The smallest usual N at which `length` mm of drawing take at most `room` page units.
double UsualScaleFor(double length, double room) {
    // 30000 mm into 1400 units needs N of at least about 81, so 100 is chosen. The 1e-9 tolerance
    // lets an exact fit keep its scale despite rounding. Beyond the table, N is rounded up to a
    // whole number.
    const double least = length * kPageUnitsPerMm / std::max(room, 1.0);
    for (const double n : kUsualScales) {
        if (n >= least * (1.0 - 1e-9)) {
            return n;
        }
    }
    return std::ceil(least);
}

// The plan's extent: the window, or everything with room for the labels at `scale`.
Bounds ExtentAt(const PlanPicture& picture, const PictureOptions& options, double scale) {
    // A window fixes the extent exactly; labels do not widen it.
    if (options.window) {
        Bounds bounds;
        bounds.Add({options.window->x0, options.window->y0});
        bounds.Add({options.window->x1, options.window->y1});
        return bounds;
    }
    Bounds bounds = Padded(BoundsOf(picture));
    AddLabelExtents(picture, scale, bounds);
    return bounds;
}

// A page's size, the view of the plan on it, and whether drawing is cut at the plan area.
struct Page {
    View view;
    double width = 0.0; // page units
    double height = 0.0;
    bool clip = false;
};

// As it always was: 1600 units at the long side.
Page PlainPage(const PlanPicture& picture, const PictureOptions& options) {
    Bounds bounds = Padded(BoundsOf(picture));
    if (!options.window) {
        // A first widening, measured at the scale of the padded extent.
        AddLabelExtents(picture, ScaleFor(bounds), bounds);
        // The wider extent shrinks the scale and with it the labels: a second pass
        // settles it.
        bounds = Padded(BoundsOf(picture));
        // The extent is rebuilt, and labels are measured at 95 % of the padded extent's scale,
        // because widening lowers the scale.
        AddLabelExtents(picture, ScaleFor(bounds) * 0.95, bounds);
    } else {
        // With a window, ExtentAt returns the window and ignores the scale.
        bounds = ExtentAt(picture, options, 1.0);
    }
    const double dx = bounds.maxX - bounds.minX;
    const double dy = bounds.maxY - bounds.minY;
    Page page;
    View& view = page.view;
    view.bounds = bounds;
    view.minX = bounds.minX;
    view.maxY = bounds.maxY;
    view.scale = ScaleFor(bounds);
    const double legend = picture.contours ? kLegendWidth : 0.0;
    // The page is at least 640 units wide, and the legend column is added at the right.
    page.width = std::max(dx * view.scale + 2.0 * kMargin + legend, 640.0);
    page.height = dy * view.scale + 2.0 * kMargin + kTitleBand;
    if (picture.contours) {
        // The page is made tall enough for the legend.
        page.height = std::max(page.height, kMargin + kTitleBand + LegendHeight(*picture.contours));
    }
    // The plan is centred in the width that the legend leaves.
    view.left = (page.width - legend - dx * view.scale) / 2.0;
    view.top = kMargin + kTitleBand;
    view.width = dx * view.scale;
    view.height = dy * view.scale;
    // Only a window can leave content beyond the plan area.
    page.clip = options.window.has_value();
    return page;
}

// The plan at 1:N on a sheet, page units of 1/96 inch.
Page SheetPage(const PlanPicture& picture, const PictureOptions& options) {
    const double legend = picture.contours ? kLegendWidth : 0.0;
    // The room is the paper less the margins, less the legend across and the title band down;
    // without paper it is 400 mm each way.
    const double roomX = options.paper
                             ? options.paper->width * kPageUnitsPerMm - 2.0 * kMargin - legend
                             : kLongestDefaultSheet * kPageUnitsPerMm;
    const double roomY = options.paper
                             ? options.paper->height * kPageUnitsPerMm - 2.0 * kMargin - kTitleBand
                             : kLongestDefaultSheet * kPageUnitsPerMm;
    // A given scale wins. Otherwise the larger N of the two axes is taken, so that both fit.
    const auto scaleFor = [&](const Bounds& b) {
        if (options.scale) {
            return *options.scale;
        }
        return std::max(UsualScaleFor(b.maxX - b.minX, roomX),
                        UsualScaleFor(b.maxY - b.minY, roomY));
    };
    // N from the padded extent, the extent widened by labels at that N, N again for the wider
    // extent, then labels remeasured at that final N, because label size changes with N.
    double n = scaleFor(Padded(BoundsOf(picture)));
    Bounds bounds = ExtentAt(picture, options, kPageUnitsPerMm / n);
    n = scaleFor(bounds);
    bounds = ExtentAt(picture, options, kPageUnitsPerMm / n);
    const double dx = bounds.maxX - bounds.minX;
    const double dy = bounds.maxY - bounds.minY;
    Page page;
    View& view = page.view;
    view.sheetScale = n;
    view.bounds = bounds;
    view.minX = bounds.minX;
    view.maxY = bounds.maxY;
    view.scale = kPageUnitsPerMm / n;
    double areaWidth = dx * view.scale, areaHeight = dy * view.scale;
    if (options.paper) {
        page.width = options.paper->width * kPageUnitsPerMm;
        page.height = options.paper->height * kPageUnitsPerMm;
        // Too large for the sheet: its middle, cut at the sheet's margins.
        page.clip = areaWidth > roomX + 1e-6 || areaHeight > roomY + 1e-6 || options.window;
        // The area is limited to the room, and the clip trims what falls outside.
        areaWidth = std::min(areaWidth, roomX);
        areaHeight = std::min(areaHeight, roomY);
    } else {
        // Without paper, the page is sized to the whole plan.
        page.width = areaWidth + 2.0 * kMargin + legend;
        page.height = areaHeight + 2.0 * kMargin + kTitleBand;
        if (picture.contours) {
            page.height =
                std::max(page.height, kMargin + kTitleBand + LegendHeight(*picture.contours));
        }
        page.clip = options.window.has_value();
    }
    // The plan's middle in the middle of its area.
    const double areaLeft = kMargin + (page.width - 2.0 * kMargin - legend - areaWidth) / 2.0;
    const double areaTop = kMargin + kTitleBand;
    // These first centre the whole plan in the area; the lines below move the area's edges onto
    // what shows.
    view.left = areaLeft + areaWidth / 2.0 - dx * view.scale / 2.0;
    view.top = areaTop + areaHeight / 2.0 - dy * view.scale / 2.0;
    // What a reader of the view takes for the plan's area: what the page shows of it.
    view.minX += (areaLeft - view.left) / view.scale;
    // A plan 2000 units wide in a 1400-unit area gets view.left = areaLeft - 300, so minX grows by
    // 300 / scale mm, the drawing x at the area's left edge.
    view.maxY -= (areaTop - view.top) / view.scale;
    view.left = areaLeft;
    view.top = areaTop;
    view.width = areaWidth;
    view.height = areaHeight;
    return page;
}

// ---- SVG -----------------------------------------------------------------------------

// The results' bands, reactions and legend, which their own modules draw with cairo, as
// one transparent image under the vector plan.
std::string ResultsAsPng(const PlanPicture& picture, const Page& page) {
    constexpr double kLongestImage = 4000.0; // px
    // Two pixels per page unit, unless the long side would exceed 4000 px: a 3000-unit page gets
    // 4000 / 3000, about 1.33.
    const double resolution = std::min(2.0, kLongestImage / std::max(page.width, page.height));
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                             static_cast<int>(std::ceil(page.width * resolution)),
                                             static_cast<int>(std::ceil(page.height * resolution))),
                  &cairo_surface_destroy);
    {
        // The context is scoped so that it is destroyed before AppendPng reads the surface.
        Context cr(cairo_create(image.get()), &cairo_destroy);
        cairo_scale(cr.get(), resolution, resolution);
        if (picture.contours) {
            DrawContourBands(cr.get(), page.view, *picture.contours, true);
            DrawExtremeMarks(cr.get(), page.view, *picture.contours);
            DrawLegend(cr.get(), *picture.contours, page.width - kLegendWidth + 8.0, page.view.top);
        }
        if (picture.reactions) {
            DrawReactions(cr.get(), page.view, *picture.reactions);
        }
    }
    std::string png;
    AppendPng(image.get(), png, "the results image");
    return png;
}

void WriteSvgPicture(const PlanPicture& picture, const Page& page, const std::string& file) {
    const View& view = page.view;
    // SVG lengths are mm: page units times 25.4 / 96.
    constexpr double mm = 1.0 / kPageUnitsPerMm;
    const auto on = [&view](const PlanPoint& p) {
        return SvgPoint{view.X(p.x) * mm, view.Y(p.y) * mm};
    };
    const auto all = [&on](const std::vector<PlanPoint>& points) {
        std::vector<SvgPoint> out;
        out.reserve(points.size());
        for (const PlanPoint& p : points) {
            out.push_back(on(p));
        }
        return out;
    };
    SvgDocument svg(page.width * mm, page.height * mm);
    std::string clip;
    // The same clip as the cairo output: the plan area widened by half a margin.
    if (page.clip) {
        const double reach = kMargin / 2.0;
        svg.ClipRectangle("plan-area", (view.left - reach) * mm, (view.top - reach) * mm,
                          (view.width + 2.0 * reach) * mm, (view.height + 2.0 * reach) * mm);
        clip = "clip-path=\"url(#plan-area)\"";
    }
    // The results raster covers the whole page, under the vector groups.
    if (picture.contours || picture.reactions) {
        svg.OpenGroup("results", clip);
        svg.Image(ResultsAsPng(picture, page), 0.0, 0.0, page.width * mm, page.height * mm);
        svg.CloseGroup();
    }
    svg.OpenGroup("plan", clip);
    // Drawn in this order, as the picture is: the areas under the mesh, the outlines over.
    const auto layer = [&](const char* name) {
        // One group per layer name, holding its fillings, white openings (only for "openings") and
        // then its lines. No group is written when the layer is empty, and with contours the
        // fillings and openings are left out.
        const auto mine = [name](const PlanPath& path) { return std::string(path.layer) == name; };
        const bool openings = std::string(name) == "openings";
        const bool fills = !picture.contours &&
                           std::any_of(picture.fillings.begin(), picture.fillings.end(), mine);
        const bool empty = !fills &&
                           std::none_of(picture.lines.begin(), picture.lines.end(), mine) &&
                           !(openings && !picture.contours && !picture.openings.empty());
        if (empty) {
            return;
        }
        svg.OpenGroup(name);
        if (!picture.contours) {
            for (const PlanPath& filling : picture.fillings) {
                if (mine(filling)) {
                    svg.Polygon(all(filling.points), PaperColour(filling.colour),
                                filling.colour.Alpha / 255.0);
                }
            }
            if (openings) {
                for (const std::vector<PlanPoint>& opening : picture.openings) {
                    svg.Polygon(all(opening), {1.0, 1.0, 1.0}, 1.0);
                }
            }
        }
        for (const PlanPath& line : picture.lines) {
            if (mine(line)) {
                svg.Polyline(all(line.points), PaperColour(line.colour), 1.6 * mm);
            }
        }
        svg.CloseGroup();
    };
    for (const char* name : {"loads", "regions", "openings"}) {
        layer(name);
    }
    if (!picture.contours && !picture.meshes.empty()) {
        svg.OpenGroup("mesh");
        for (const PlanMesh& mesh : picture.meshes) {
            std::vector<SvgPoint> ends;
            ends.reserve(2 * mesh.edges.size());
            for (const MeshEdge& edge : mesh.edges) {
                ends.push_back(on(mesh.nodes[edge.a]));
                ends.push_back(on(mesh.nodes[edge.b]));
            }
            // One element per mesh at kMeshAlpha; SVG strokes every edge, with no coverage raster.
            svg.Segments(ends, PaperColour(mesh.colour), kMeshLineWidth * mm, kMeshAlpha);
        }
        svg.CloseGroup();
    }
    for (const char* name : {"slab", "beams", "walls", "columns", "supports"}) {
        layer(name);
    }
    // The same layout that DrawLabels uses.
    const LabelPlan labels = LayOutPlanLabels(picture, view);
    if (!labels.labels.empty()) {
        svg.OpenGroup("labels");
        const double size = LabelSize(view.scale);
        for (const PlacedLabel& placed : labels.labels) {
            const PlanLabel& label = picture.labels[placed.index];
            const double ax = view.X(label.at.x), ay = view.Y(label.at.y);
            if (placed.spot.leader) {
                double nx = 0.0, ny = 0.0;
                NearestPointOf(placed.spot.box, ax, ay, nx, ny);
                svg.Polyline({{ax * mm, ay * mm}, {nx * mm, ny * mm}}, PaperColour(label.colour),
                             0.6 * mm);
            }
        }
        for (const PlacedLabel& placed : labels.labels) {
            const PlanLabel& label = picture.labels[placed.index];
            const SvgColour colour = PaperColour(label.colour);
            const double ax = view.X(label.at.x), ay = view.Y(label.at.y);
            const LabelAnchor anchor = AnchorOf(label.anchor);
            // fromLeft 0 maps to start, 1 to end, and anything between to middle.
            const char* align = anchor.fromLeft <= 0.0   ? "start"
                                : anchor.fromLeft >= 1.0 ? "end"
                                                         : "middle";
            // The base line's point in the label's turned frame, as DrawLabels turns it.
            const double v = anchor.fromBottom * size * 0.8;
            // The base-line offset runs along the turned frame's y axis: at angle 0 it points
            // straight down by v. The angle goes to SVG in degrees.
            const double x = ax + placed.spot.dx + v * std::sin(label.angle);
            const double y = ay + placed.spot.dy + v * std::cos(label.angle);
            svg.Text(label.text, x * mm, y * mm, size * mm, colour, align,
                     label.angle * 180.0 / M_PI);
        }
        svg.CloseGroup();
    }
    if (!picture.errorPoints.empty()) {
        svg.OpenGroup("errors");
        for (const PlanPoint& point : picture.errorPoints) {
            const double x = view.X(point.x), y = view.Y(point.y);
            // The same white halo and red ring with cross as DrawErrorPoints.
            for (const auto& [width, colour] : {std::pair{6.0, SvgColour{1.0, 1.0, 1.0}},
                                                std::pair{2.5, SvgColour{0.85, 0.0, 0.0}}}) {
                svg.Circle(x * mm, y * mm, 12.0 * mm, colour, width * mm);
                svg.Segments({{(x - 17.0) * mm, (y - 17.0) * mm},
                              {(x + 17.0) * mm, (y + 17.0) * mm},
                              {(x - 17.0) * mm, (y + 17.0) * mm},
                              {(x + 17.0) * mm, (y - 17.0) * mm}},
                             colour, width * mm, 1.0);
            }
        }
        svg.CloseGroup();
    }
    // Closes the "plan" group, so the title below is not clipped.
    svg.CloseGroup();
    svg.OpenGroup("title");
    const SvgColour ink{0.1, 0.1, 0.1};
    // The title, note and scale bar sit where DrawTitle puts them.
    svg.Text(picture.title, kMargin / 2.0 * mm, 24.0 * mm, 15.0 * mm, ink, "start", 0.0, true);
    if (!picture.note.empty()) {
        svg.Text(picture.note, kMargin / 2.0 * mm, 40.0 * mm, 12.0 * mm, {0.8, 0.0, 0.0});
    }
    const double barWidth = ScaleBarMetres(view) * 1000.0 * view.scale;
    const double right = view.left + view.width;
    svg.Polyline({{(right - barWidth) * mm, 30.0 * mm}, {right * mm, 30.0 * mm}}, ink, 2.0 * mm);
    svg.Text(ScaleBarText(view), (right - barWidth) * mm, 24.0 * mm, 11.0 * mm, ink);
    svg.CloseGroup();
    svg.Write(file);
}

} // namespace

PlanView DrawPlanPicture(const PlanPicture& picture, const std::string& file) {
    // Default options: a plain page unless the file is SVG.
    return DrawPlanPicture(picture, file, PictureOptions{}).view;
}

DrawnPicture DrawPlanPicture(const PlanPicture& picture, const std::string& file,
                             const PictureOptions& options) {
    // Declared first: released after every surface and context below.
    const FontCaches caches;
    PictureFormat format = PictureFormat::Png;
    if (EndsWith(file, ".svg")) {
        format = PictureFormat::Svg;
    } else if (EndsWith(file, ".pdf")) {
        format = PictureFormat::Pdf;
    } else if (!EndsWith(file, ".png")) {
        throw UsageError(file + ": the picture file must end in .svg or .png or .pdf");
    }
    // SVG is always laid out as a sheet; PNG and PDF only when a scale or a paper size is given.
    const bool sheet = options.scale || options.paper || format == PictureFormat::Svg;
    Page page = sheet ? SheetPage(picture, options) : PlainPage(picture, options);
    View& view = page.view;
    // Device units per page unit.
    double device = 1.0;
    // A PNG width of 3200 on a 1600-unit page gives device 2. PDF sheets use 0.75 pt per unit, and
    // a plain PDF uses 1 pt per unit.
    if (format == PictureFormat::Png && options.width) {
        device = *options.width / page.width;
    } else if (format != PictureFormat::Png && sheet) {
        device = kPointsPerPageUnit;
    }
    // The coverage raster follows the device resolution.
    view.cover = device;
    if (format == PictureFormat::Svg) {
        WriteSvgPicture(picture, page, file);
        // SVG reports its size in mm, both as the drawn size and as the sheet size.
        return {view,
                view.sheetScale,
                page.width / kPageUnitsPerMm,
                page.height / kPageUnitsPerMm,
                "mm",
                page.width / kPageUnitsPerMm,
                page.height / kPageUnitsPerMm};
    }
    // A 400 mm sheet is about 1512 units, so 1134 pt in PDF.
    const double width = page.width * device, height = page.height * device;

    cairo_surface_t* created = nullptr;
    switch (format) {
    case PictureFormat::Svg:
    case PictureFormat::Pdf:
        created = cairo_pdf_surface_create(file.c_str(), width, height);
        break;
    case PictureFormat::Png:
        created =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width)),
                                       static_cast<int>(std::ceil(height)));
        break;
    }
    Surface surface(created, &cairo_surface_destroy);
    // cairo reports a failed creation through the surface's status.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw CommandFailure(file + ": " +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    {
        Context cr(cairo_create(surface.get()), &cairo_destroy);
        // The white background covers the whole surface, painted before scaling.
        cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
        cairo_paint(cr.get());
        cairo_scale(cr.get(), device, device);
        // save and restore keep the clip off the legend and the title.
        cairo_save(cr.get());
        if (page.clip) {
            const double reach = kMargin / 2.0;
            cairo_rectangle(cr.get(), view.left - reach, view.top - reach, view.width + 2.0 * reach,
                            view.height + 2.0 * reach);
            cairo_clip(cr.get());
        }
        DrawPictureContent(cr.get(), view, picture, format == PictureFormat::Png);
        cairo_restore(cr.get());
        if (picture.contours) {
            DrawLegend(cr.get(), *picture.contours, page.width - kLegendWidth + 8.0, view.top);
        }
        DrawTitle(cr.get(), picture, view);
        // cairo errors stick to the context, so one check after drawing catches them all.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            throw CommandFailure(file + ": " + cairo_status_to_string(cairo_status(cr.get())));
        }
    }
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (format != PictureFormat::Png) {
        // Finishing the PDF surface writes the file; a write error shows in the surface status.
        cairo_surface_finish(surface.get());
        status = cairo_surface_status(surface.get());
    } else {
        WritePngFile(surface.get(), file);
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw CommandFailure(file +
                             ": cannot write the picture: " + cairo_status_to_string(status));
    }
    const char* unit = format == PictureFormat::Png ? "px" : "pt";
    // The size is in px or pt; the sheet size in mm is given only for sheets and is 0 otherwise.
    return {view,
            view.sheetScale,
            width,
            height,
            unit,
            sheet ? page.width / kPageUnitsPerMm : 0.0,
            sheet ? page.height / kPageUnitsPerMm : 0.0};
}

PlanView DrawPlanPictureInBox(cairo_t* cr, const PlanPicture& picture, double left, double top,
                              double width, double height) {
    const double legend = picture.contours ? kLegendWidth : 0.0;
    const auto fit = [&](const Bounds& b) {
        // The scale fits the box less the legend. Each extent counts as at least 1 mm, and the
        // scale is at least 1e-9.
        return std::max(std::min((width - legend) / std::max(b.maxX - b.minX, 1.0),
                                 height / std::max(b.maxY - b.minY, 1.0)),
                        1e-9);
    };
    Bounds bounds = Padded(BoundsOf(picture));
    // A single widening pass, measured at the unwidened fit.
    AddLabelExtents(picture, fit(bounds), bounds);
    const double dx = std::max(bounds.maxX - bounds.minX, 1.0);
    const double dy = std::max(bounds.maxY - bounds.minY, 1.0);
    View view;
    view.bounds = bounds;
    view.minX = bounds.minX;
    view.maxY = bounds.maxY;
    view.scale = fit(bounds);
    view.left = left + (width - legend - dx * view.scale) / 2.0;
    view.top = top + (height - dy * view.scale) / 2.0;
    view.width = dx * view.scale;
    view.height = dy * view.scale;
    // Drawn as vectors (no raster), without title or clip; the caller's context keeps its own
    // state.
    DrawPictureContent(cr, view, picture, false);
    if (picture.contours) {
        DrawLegend(cr, *picture.contours, left + width - legend + 8.0, top);
    }
    return view;
}

} // namespace femplt
