/*
 * Draws a result field over a slab plan with cairo. MakeContourPlan sets the colour scale and the
 * extreme marks from the field's corner values. DrawContourBands fills each band's polygons and
 * strokes the contour lines over them, DrawExtremeMarks dots the extremes, and DrawLegend draws
 * the boxes, levels and extremes beside the plan. Polygons and segments go into cairo paths in
 * batches. On a vector surface, a mesh above the element limit gets its bands as one embedded
 * image.
 */
#include "femplt/ContourPlan.h"

#include <algorithm>
#include <cmath>

namespace femplt {

namespace {

// A cairo path of this many polygons is filled before the next ones are added: the
// fill's edge list grows with the path, and a million elements would hold it all.
constexpr int kPolygonsPerFill = 100000;
// Isoline segments are stroked in batches for the same reason that band polygons are filled in
// batches.
constexpr int kSegmentsPerStroke = 100000;
// Above this many elements a vector file gets the bands as an embedded image: cut
// polygons of a pixel each would make it hundreds of megabytes and slow to open.
constexpr std::size_t kMostVectorElements = 200000;
// Resolution of the embedded band image: two image pixels per unit of the page's user space.
constexpr double kEmbeddedPixelsPerUnit = 2.0;
// Legend layout in page units: one box height per band, room above the boxes for heading and
// title, and room below for the extreme lines. For 12 bands the height is 50 + 12 × 22 + 48 = 362.
constexpr double kLegendBox = 22.0;
constexpr double kLegendHead = 50.0;
constexpr double kLegendFoot = 48.0;

void SetRgb(cairo_t* cr, const Rgb& colour) {
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

} // namespace

ContourPlan MakeContourPlan(FieldMesh mesh, results::MeshField field) {
    ContourPlan plan;
    plan.mesh = std::move(mesh);
    plan.field = std::move(field);
    const FieldExtremes extremes = ExtremesOf(plan.mesh, plan.field.corners);
    // A field with no values gives a scale over [0, 0].
    plan.scale = NiceColourScale(extremes.min.found ? extremes.min.value : 0.0,
                                 extremes.max.found ? extremes.max.value : 0.0);
    if (extremes.max.found) {
        plan.extremes.push_back(
            {extremes.max.at, extremes.max.value, "max " + ShortNumber(extremes.max.value)});
        // A flat field, whose minimum equals its maximum, gets only the max mark, so two labels do
        // not sit on one point.
        if (extremes.min.value < extremes.max.value) {
            plan.extremes.push_back(
                {extremes.min.at, extremes.min.value, "min " + ShortNumber(extremes.min.value)});
        }
    }
    return plan;
}

std::string LegendHeading(const results::MeshField& field) {
    // "mx" with unit "kNm/m" gives "mx [kNm/m]"; without a unit, the quantity stands alone.
    return field.unit.empty() ? field.quantity : field.quantity + " [" + field.unit + "]";
}

double LegendHeight(const ContourPlan& plan) {
    return kLegendHead + plan.scale.Bands() * kLegendBox + kLegendFoot;
}

void HaloText(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The glyph outlines are stroked 3 wide in white, then filled dark on the same path, leaving a
    // 1.5-unit halo around each glyph. Save and restore keep the caller's source and line
    // settings.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// `pixel`: the size (mm) below which a triangle is not cut.
void FillBands(cairo_t* cr, const PlanView& view, const ContourPlan& plan, bool raster,
               double pixel) {
    cairo_save(cr);
    // Drops any path the caller left, so that it is not filled in the first band's colour.
    cairo_new_path(cr);
    if (raster) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    }
    // Unlike even-odd, the nonzero rule leaves no hole where two same-wound polygons of a band
    // overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    IsobandOptions options;
    options.smallest = pixel;
    // One path per band colour: the polygons of a band meet without seams, and a
    // handful of fills replaces one per polygon.
    for (int band = 0; band < plan.scale.Bands(); ++band) {
        SetRgb(cr, plan.scale.colours[band]);
        // The mesh is walked once per band, keeping only that band's polygons; 12 bands mean 12
        // passes.
        options.onlyBand = band;
        int pending = 0;
        ForEachBandPolygon(plan.mesh, plan.field.corners, plan.scale, options,
                           [&](int, const PlanPoint* points, int count) {
                               cairo_move_to(cr, view.X(points[0].x), view.Y(points[0].y));
                               for (int i = 1; i < count; ++i) {
                                   cairo_line_to(cr, view.X(points[i].x), view.Y(points[i].y));
                               }
                               cairo_close_path(cr);
                               // cairo_fill clears the path, so the next batch starts empty.
                               if (++pending == kPolygonsPerFill) {
                                   cairo_fill(cr);
                                   pending = 0;
                               }
                           });
        // Fills the last, partial batch of the band.
        if (pending > 0) {
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// The bands drawn into an image over the mesh's extent, and that painted in their place.
void EmbedBands(cairo_t* cr, const PlanView& view, const ContourPlan& plan) {
    // The nodes' bounding box in page coordinates, seeded by the first node. With no nodes it
    // stays at zero, giving a one-pixel image.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    for (std::size_t i = 0; i < plan.mesh.nodes.size(); ++i) {
        const double x = view.X(plan.mesh.nodes[i].x), y = view.Y(plan.mesh.nodes[i].y);
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        top = i == 0 ? y : std::min(top, y);
        bottom = i == 0 ? y : std::max(bottom, y);
    }
    // The extra pixel covers a partial last pixel and a zero extent. A width of 100.3 units gives
    // ceil(200.6) + 1 = 202 pixels.
    const int width = static_cast<int>(std::ceil((right - left) * kEmbeddedPixelsPerUnit)) + 1;
    const int height = static_cast<int>(std::ceil((bottom - top) * kEmbeddedPixelsPerUnit)) + 1;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* inner = cairo_create(image);
    cairo_scale(inner, kEmbeddedPixelsPerUnit, kEmbeddedPixelsPerUnit);
    // Scaling and then translating maps page point p to pixel 2 × (p − left), so the box's
    // top-left corner lands on pixel (0, 0).
    cairo_translate(inner, -left, -top);
    // One image pixel is 1/2 page unit, and 1/view.scale mm is one page unit. Triangles smaller
    // than one image pixel in mm are therefore not cut.
    FillBands(inner, view, plan, true, 1.0 / (view.scale * kEmbeddedPixelsPerUnit));
    cairo_destroy(inner);
    cairo_save(cr);
    cairo_translate(cr, left, top);
    // The inverse mapping, so each image pixel covers half a page unit from (left, top) on.
    cairo_scale(cr, 1.0 / kEmbeddedPixelsPerUnit, 1.0 / kEmbeddedPixelsPerUnit);
    cairo_set_source_surface(cr, image, 0.0, 0.0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The pen's advance, not the ink extent, is what has to fit the room.
    return extents.x_advance;
}

// The field's title within the legend's width: smaller, then on two lines at a space.
void ShowTitle(cairo_t* cr, const std::string& title, double left, double baseLine) {
    // The legend's width less a 16-unit margin.
    const double room = kLegendWidth - 16.0;
    cairo_set_font_size(cr, 10.0);
    const double width = TextWidth(cr, title);
    if (width > room) {
        // Shrinks in proportion to the overflow, but not below 8. A width of 228 against 174 of
        // room gives 7.6, which becomes 8; text still too wide is split.
        cairo_set_font_size(cr, std::max(8.0, 10.0 * room / width));
    }
    std::string first = title, second;
    // Tries splits at spaces from the last one backwards until the head fits or no space is left.
    // The space > 0 test keeps space − 1 from wrapping. If nothing fits, the shortest head tried
    // is kept.
    for (std::size_t space = title.rfind(' ');
         TextWidth(cr, first) > room && space != std::string::npos && space > 0;
         space = title.rfind(' ', space - 1)) {
        first = title.substr(0, space);
        second = title.substr(space + 1);
    }
    cairo_move_to(cr, left, baseLine);
    cairo_show_text(cr, first.c_str());
    if (!second.empty()) {
        cairo_move_to(cr, left, baseLine + 11.0);
        cairo_show_text(cr, second.c_str());
    }
}

} // namespace

void DrawContourBands(cairo_t* cr, const PlanView& view, const ContourPlan& plan, bool raster) {
    // Only vector surfaces get the image; a raster surface is pixels already.
    if (!raster && plan.mesh.elements.size() > kMostVectorElements) {
        EmbedBands(cr, view, plan);
    } else {
        // 1/view.scale is the size in mm of one page unit, below which a triangle is not cut.
        FillBands(cr, view, plan, raster, 1.0 / view.scale); // one pixel or point
    }

    // The contour lines cover where two bands meet.
    cairo_save(cr);
    // Translucent dark grey, so the lines mark band edges without hiding the colours.
    cairo_set_source_rgba(cr, 0.15, 0.15, 0.15, 0.6);
    cairo_set_line_width(cr, 0.5);
    int pending = 0;
    ForEachIsolineSegment(plan.mesh, plan.field.corners, plan.scale,
                          [&](const PlanPoint& a, const PlanPoint& b) {
                              cairo_move_to(cr, view.X(a.x), view.Y(a.y));
                              cairo_line_to(cr, view.X(b.x), view.Y(b.y));
                              // Each segment is its own sub-path; stroking clears the path for the
                              // next batch.
                              if (++pending == kSegmentsPerStroke) {
                                  cairo_stroke(cr);
                                  pending = 0;
                              }
                          });
    if (pending > 0) {
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawExtremeMarks(cairo_t* cr, const PlanView& view, const ContourPlan& plan) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11.0);
    for (const ExtremeMark& mark : plan.extremes) {
        const double x = view.X(mark.at.x), y = view.Y(mark.at.y);
        // Starts the dot as a new sub-path, so the arc is not joined by a line from a leftover
        // current point.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, 4.0, 0.0, 2.0 * M_PI);
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
        cairo_set_line_width(cr, 2.0);
        // A black dot of radius 4 ringed in white, readable on any band; the label sits just right
        // of it and above.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_fill(cr);
        HaloText(cr, x + 7.0, y - 6.0, mark.text);
    }
    cairo_restore(cr);
}

void DrawLegend(cairo_t* cr, const ContourPlan& plan, double left, double top) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13.0);
    // The heading's base line is at +14 and the title's at +30, or +41 for a second line. The
    // boxes start at +50.
    cairo_move_to(cr, left, top + 14.0);
    cairo_show_text(cr, LegendHeading(plan.field).c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    ShowTitle(cr, plan.field.title, left, top + 30.0);

    // The highest band on top, as a reader expects of a scale.
    const int bands = plan.scale.Bands();
    const double boxTop = top + kLegendHead;
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < bands; ++i) {
        // i counts from the top, so the first box drawn shows the highest band.
        const int band = bands - 1 - i;
        cairo_rectangle(cr, left, boxTop + i * kLegendBox, 26.0, kLegendBox);
        SetRgb(cr, plan.scale.colours[band]);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_font_size(cr, 11.0);
    // bands + 1 labels, one per level. Label i sits at the top edge of box i, so i = 0 shows
    // levels[bands], the highest; +4 centres the text on the edge.
    for (int i = 0; i <= bands; ++i) {
        const double level = plan.scale.levels[bands - i];
        cairo_move_to(cr, left + 32.0, boxTop + i * kLegendBox + 4.0);
        cairo_show_text(cr, plan.scale.Label(level).c_str());
    }
    // The extreme lines start 22 below the last box and step 15, inside the 48-unit foot.
    double y = boxTop + bands * kLegendBox + 22.0;
    for (const ExtremeMark& mark : plan.extremes) {
        // Adds the unit, as in "max 12.3 kNm/m".
        const std::string text = mark.text + (plan.field.unit.empty() ? "" : " " + plan.field.unit);
        cairo_move_to(cr, left, y);
        cairo_show_text(cr, text.c_str());
        y += 15.0;
    }
    cairo_restore(cr);
}

} // namespace femplt
