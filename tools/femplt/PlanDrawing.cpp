#include "femplt/PlanDrawing.h"

#include "femplt/CommandErrors.h"
#include "femplt/ContourPlan.h"
#include "femplt/MeshWire.h"
#include "femplt/ReactionPlan.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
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

constexpr double kLongSide = 1600.0; // px or pt
constexpr double kMargin = 48.0;
constexpr double kTitleBand = 44.0;
constexpr double kLabelHeightInDrawing = 250.0; // mm: 2.5 mm at 1:100
constexpr double kSmallestLabel = 9.0;
constexpr double kLargestLabel = 15.0;
constexpr double kMeshLineWidth = 0.6;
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
    if (!bounds.Valid()) {
        bounds.Add({0.0, 0.0});
        bounds.Add({1000.0, 1000.0});
    }
    return bounds;
}

// A picture of a single point or line still needs an extent.
Bounds Padded(Bounds bounds) {
    const double pad =
        std::max({bounds.maxX - bounds.minX, bounds.maxY - bounds.minY, 1000.0}) * 0.02;
    bounds.minX -= pad;
    bounds.minY -= pad;
    bounds.maxX += pad;
    bounds.maxY += pad;
    return bounds;
}

double ScaleFor(const Bounds& bounds) {
    return (kLongSide - 2.0 * kMargin) /
           std::max(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY);
}

struct View : PlanView {
    Bounds bounds;
};

// Colours meant for the host's dark screen may vanish on white paper.
void SetColour(cairo_t* cr, const CKTA_Color& colour, double alpha = -1.0) {
    double r = colour.Red / 255.0, g = colour.Green / 255.0, b = colour.Blue / 255.0;
    const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    if (luminance > 0.8) {
        const double darken = 0.55 / luminance;
        r *= darken, g *= darken, b *= darken;
    }
    cairo_set_source_rgba(cr, r, g, b, alpha >= 0.0 ? alpha : colour.Alpha / 255.0);
}

void TracePath(cairo_t* cr, const View& view, const std::vector<PlanPoint>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = view.X(points[i].x), y = view.Y(points[i].y);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
}

void DrawFillings(cairo_t* cr, const View& view, const PlanPicture& picture) {
    for (const PlanPath& filling : picture.fillings) {
        TracePath(cr, view, filling.points);
        cairo_close_path(cr);
        SetColour(cr, filling.colour);
        cairo_fill(cr);
    }
    // A load drawn over an opening does not reach the slab there.
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    for (const std::vector<PlanPoint>& opening : picture.openings) {
        TracePath(cr, view, opening);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void DrawMeshes(cairo_t* cr, const View& view, const PlanPicture& picture, bool raster) {
    cairo_set_line_width(cr, kMeshLineWidth);
    const double fine = kFineEdge * kFineEdge;
    for (const PlanMesh& mesh : picture.meshes) {
        if (mesh.edges.empty()) {
            continue;
        }
        // Drawn opaque in a group and laid on at the mesh's alpha: where two batches or
        // the raster and a stroke meet, the wire is not darker twice.
        cairo_push_group(cr);
        SetColour(cr, mesh.colour, 1.0);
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
                                  raster ? 1.0 : kVectorCoverResolution, kMeshLineWidth);
                }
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
        if (inPath > 0) {
            cairo_stroke(cr);
        }
        if (cover) {
            cover->Paint(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, kMeshAlpha);
    }
}

void DrawLines(cairo_t* cr, const View& view, const PlanPicture& picture) {
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const PlanPath& line : picture.lines) {
        if (line.points.size() < 2) {
            continue;
        }
        TracePath(cr, view, line.points);
        SetColour(cr, line.colour, 1.0);
        cairo_stroke(cr);
    }
}

double LabelSize(double scale) {
    return std::clamp(kLabelHeightInDrawing * scale, kSmallestLabel, kLargestLabel);
}

void SelectLabelFont(cairo_t* cr, double scale) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, LabelSize(scale));
}

// Where a label's text starts, relative to its insertion point, in the label's own
// turned frame (page units, y down).
PlanPoint LabelOrigin(cairo_t* cr, const PlanLabel& label, double scale, double& width) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.text.c_str(), &extents);
    width = extents.x_advance;
    const LabelAnchor anchor = AnchorOf(label.anchor);
    return {-anchor.fromLeft * width, anchor.fromBottom * LabelSize(scale) * 0.8};
}

void DrawLabels(cairo_t* cr, const View& view, const PlanPicture& picture) {
    SelectLabelFont(cr, view.scale);
    for (const PlanLabel& label : picture.labels) {
        if (label.text.empty()) {
            continue;
        }
        double width = 0.0;
        const PlanPoint origin = LabelOrigin(cr, label, view.scale, width);
        cairo_save(cr);
        cairo_translate(cr, view.X(label.at.x), view.Y(label.at.y));
        cairo_rotate(cr, -label.angle);
        SetColour(cr, label.colour, 1.0);
        cairo_move_to(cr, origin.x, origin.y);
        cairo_show_text(cr, label.text.c_str());
        cairo_restore(cr);
    }
}

// The labels' text reaches beyond their insertion points; at the scale a first pass
// gives, their corners widen the extent so that no label is cut at the border.
void AddLabelExtents(const PlanPicture& picture, double scale, Bounds& bounds) {
    Surface measure(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), &cairo_surface_destroy);
    Context cr(cairo_create(measure.get()), &cairo_destroy);
    SelectLabelFont(cr.get(), scale);
    const double height = LabelSize(scale);
    for (const PlanLabel& label : picture.labels) {
        if (label.text.empty()) {
            continue;
        }
        double width = 0.0;
        const PlanPoint origin = LabelOrigin(cr.get(), label, scale, width);
        const double c = std::cos(label.angle), s = std::sin(label.angle);
        for (const PlanPoint corner :
             {PlanPoint{origin.x, origin.y}, PlanPoint{origin.x + width, origin.y},
              PlanPoint{origin.x, origin.y - height},
              PlanPoint{origin.x + width, origin.y - height}}) {
            // Page units (y down) to drawing units (y up), turned by the label's angle.
            const double u = corner.x / scale, v = -corner.y / scale;
            bounds.Add({label.at.x + u * c - v * s, label.at.y + u * s + v * c});
        }
    }
}

// Error points stand out from every element colour: a red ring with a cross on a
// white halo.
void DrawErrorPoints(cairo_t* cr, const View& view, const PlanPicture& picture) {
    for (const PlanPoint& point : picture.errorPoints) {
        const double x = view.X(point.x), y = view.Y(point.y);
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

void DrawTitle(cairo_t* cr, const PlanPicture& picture, const View& view) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15.0);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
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
    // A scale bar of a round length, so the reader can measure.
    const double metres[] = {0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500};
    double length = metres[0];
    for (const double candidate : metres) {
        if (candidate * 1000.0 * view.scale <= 240.0) {
            length = candidate;
        }
    }
    const double barWidth = length * 1000.0 * view.scale;
    const double right = view.left + (view.bounds.maxX - view.bounds.minX) * view.scale;
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, right - barWidth, 30.0);
    cairo_line_to(cr, right, 30.0);
    cairo_stroke(cr);
    char text[32];
    std::snprintf(text, sizeof text, "%g m", length);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11.0);
    cairo_move_to(cr, right - barWidth, 24.0);
    cairo_show_text(cr, text);
}

bool EndsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) {
        return false;
    }
    return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

} // namespace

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

FontCaches::~FontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

namespace {
enum class PictureFormat { Png, Svg, Pdf };

// Everything of the plan but its title and legend.
void DrawPictureContent(cairo_t* cr, const View& view, const PlanPicture& picture, bool raster) {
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

PlanView DrawPlanPicture(const PlanPicture& picture, const std::string& file) {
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
    Bounds bounds = Padded(BoundsOf(picture));
    AddLabelExtents(picture, ScaleFor(bounds), bounds);
    // The wider extent shrinks the scale and with it the labels: a second pass
    // settles it.
    bounds = Padded(BoundsOf(picture));
    AddLabelExtents(picture, ScaleFor(bounds) * 0.95, bounds);
    const double dx = bounds.maxX - bounds.minX;
    const double dy = bounds.maxY - bounds.minY;
    View view;
    view.bounds = bounds;
    view.minX = bounds.minX;
    view.maxY = bounds.maxY;
    view.scale = ScaleFor(bounds);
    const double legend = picture.contours ? kLegendWidth : 0.0;
    const double width = std::max(dx * view.scale + 2.0 * kMargin + legend, 640.0);
    double height = dy * view.scale + 2.0 * kMargin + kTitleBand;
    if (picture.contours) {
        height = std::max(height, kMargin + kTitleBand + LegendHeight(*picture.contours));
    }
    view.left = (width - legend - dx * view.scale) / 2.0;
    view.top = kMargin + kTitleBand;

    cairo_surface_t* created = nullptr;
    switch (format) {
    case PictureFormat::Svg:
        created = cairo_svg_surface_create(file.c_str(), width, height);
        break;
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
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw CommandFailure(file + ": " +
                             cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    {
        Context cr(cairo_create(surface.get()), &cairo_destroy);
        cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
        cairo_paint(cr.get());
        DrawPictureContent(cr.get(), view, picture, format == PictureFormat::Png);
        if (picture.contours) {
            DrawLegend(cr.get(), *picture.contours, width - kLegendWidth + 8.0, view.top);
        }
        DrawTitle(cr.get(), picture, view);
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            throw CommandFailure(file + ": " + cairo_status_to_string(cairo_status(cr.get())));
        }
    }
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (format != PictureFormat::Png) {
        cairo_surface_finish(surface.get());
        status = cairo_surface_status(surface.get());
    } else {
        status = cairo_surface_write_to_png(surface.get(), file.c_str());
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        throw CommandFailure(file +
                             ": cannot write the picture: " + cairo_status_to_string(status));
    }
    return view;
}

PlanView DrawPlanPictureInBox(cairo_t* cr, const PlanPicture& picture, double left, double top,
                              double width, double height) {
    const double legend = picture.contours ? kLegendWidth : 0.0;
    const auto fit = [&](const Bounds& b) {
        return std::max(std::min((width - legend) / std::max(b.maxX - b.minX, 1.0),
                                 height / std::max(b.maxY - b.minY, 1.0)),
                        1e-9);
    };
    Bounds bounds = Padded(BoundsOf(picture));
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
    DrawPictureContent(cr, view, picture, false);
    if (picture.contours) {
        DrawLegend(cr, *picture.contours, left + width - legend + 8.0, top);
    }
    return view;
}

} // namespace femplt
