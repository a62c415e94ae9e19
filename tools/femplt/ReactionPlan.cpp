/*
 * Turns a ReactionPlan into page text and a Cairo drawing: each column gets a filled square with
 * its value, and each wall gets a line-force diagram drawn across its axis, with values written at
 * its ends and at its largest magnitude. Every wall shares one scale, chosen so that the largest
 * magnitude over all walls reaches kLargestOrdinate on the page, which keeps the diagrams
 * comparable. ReactionTexts and DrawReactions pick the written wall nodes with the same
 * ShownNodes, but ReactionTexts places them on the axis in mm and DrawReactions at the diagram's
 * tips.
 */
#include "femplt/ReactionPlan.h"

#include "femplt/ColourScale.h"
#include "femplt/ContourPlan.h"

#include <algorithm>
#include <cmath>

namespace femplt {

namespace {

// An empty unit gives the number alone, with no trailing space.
std::string WithUnit(double value, const std::string& unit) {
    return unit.empty() ? ShortNumber(value) : ShortNumber(value) + " " + unit;
}

// The nodes whose values a wall shows: its ends and its largest magnitude.
std::vector<std::size_t> ShownNodes(const WallLineForce& wall) {
    // Axis and values may differ in length; only their common prefix is used, and an empty one
    // shows nothing.
    const std::size_t count = std::min(wall.axis.size(), wall.values.size());
    if (count == 0) {
        return {};
    }
    std::size_t largest = 0;
    // The strict comparison keeps the first of equal magnitudes: for values {4, -4, 1}, node 0
    // stays the largest.
    for (std::size_t i = 1; i < count; ++i) {
        if (std::abs(wall.values[i]) > std::abs(wall.values[largest])) {
            largest = i;
        }
    }
    // Sorting and removing duplicates merges the cases where the largest is an end: values {5, 1}
    // give {0, 0, 1}, then {0, 1}; a one-node wall gives {0}.
    std::vector<std::size_t> shown{0, largest, count - 1};
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    return shown;
}

// The largest magnitude over every wall's values, or 0 when there are none, so that DrawReactions
// can scale all walls alike.
double LargestLineForce(const ReactionPlan& plan) {
    double largest = 0.0;
    for (const WallLineForce& wall : plan.walls) {
        for (const double value : wall.values) {
            largest = std::max(largest, std::abs(value));
        }
    }
    return largest;
}

// The diagram's ordinate at each node, on the page: across the axis, in proportion to
// the value.
std::vector<PlanPoint> Ordinates(const PlanView& view, const WallLineForce& wall, double factor) {
    const std::size_t count = std::min(wall.axis.size(), wall.values.size());
    std::vector<PlanPoint> page(count), tips(count);
    for (std::size_t i = 0; i < count; ++i) {
        page[i] = {view.X(wall.axis[i].x), view.Y(wall.axis[i].y)};
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The direction at a node runs from its previous node to its next one, one-sided at the
        // ends, so an interior ordinate stands across the mean direction of its two segments.
        const PlanPoint& a = page[i == 0 ? 0 : i - 1];
        const PlanPoint& b = page[i + 1 == count ? i : i + 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // Two coincident points have no direction, so the unit x direction is taken instead and
        // the division by zero is avoided.
        dx = length > 0.0 ? dx / length : 1.0;
        dy = length > 0.0 ? dy / length : 0.0;
        const double ordinate = wall.values[i] * factor;
        // The tip is the node moved by the ordinate along the normal (-dy, dx) of the unit
        // direction, so positive and negative values lie on opposite sides of the axis.
        tips[i] = {page[i].x - dy * ordinate, page[i].y + dx * ordinate};
    }
    return tips;
}

} // namespace

std::vector<ReactionText> ReactionTexts(const ReactionPlan& plan) {
    std::vector<ReactionText> texts;
    for (const ColumnReaction& column : plan.columns) {
        texts.push_back({column.at, WithUnit(column.value, plan.columnUnit)});
    }
    for (const WallLineForce& wall : plan.walls) {
        for (const std::size_t i : ShownNodes(wall)) {
            texts.push_back({wall.axis[i], WithUnit(wall.values[i], plan.wallUnit)});
        }
    }
    return texts;
}

void DrawReactions(cairo_t* cr, const PlanView& view, const ReactionPlan& plan) {
    cairo_save(cr);
    const double largest = LargestLineForce(plan);
    // With factor = 30 / largest, a largest line force of 60 gives 0.5 page units per unit of
    // value, so a node of 20 stands 10 off the axis; all-zero values give factor 0 and diagrams
    // that lie flat on the axis.
    const double factor = largest > 0.0 ? kLargestOrdinate / largest : 0.0;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10.0);
    for (const WallLineForce& wall : plan.walls) {
        const std::vector<PlanPoint> tips = Ordinates(view, wall, factor);
        // A diagram needs two nodes to make a segment; walls with fewer are skipped, their labels
        // included.
        if (tips.size() < 2) {
            continue;
        }
        // Pressure (positive) warm, tension cold; each segment by the sign of its mean.
        for (const int sign : {1, -1}) {
            // Every segment of one sign is added to the path and filled at once; a segment whose
            // two values sum to exactly 0 belongs to neither sign and stays unfilled.
            for (std::size_t i = 0; i + 1 < tips.size(); ++i) {
                if ((wall.values[i] + wall.values[i + 1]) * sign <= 0.0) {
                    continue;
                }
                cairo_move_to(cr, view.X(wall.axis[i].x), view.Y(wall.axis[i].y));
                cairo_line_to(cr, view.X(wall.axis[i + 1].x), view.Y(wall.axis[i + 1].y));
                cairo_line_to(cr, tips[i + 1].x, tips[i + 1].y);
                cairo_line_to(cr, tips[i].x, tips[i].y);
                cairo_close_path(cr);
            }
            sign > 0 ? cairo_set_source_rgba(cr, 0.95, 0.55, 0.15, 0.45)
                     : cairo_set_source_rgba(cr, 0.2, 0.45, 0.85, 0.45);
            // cairo_fill clears the path, so the second sign starts on an empty one.
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.05);
        cairo_set_line_width(cr, 1.0);
        // The outline joins the tips through all nodes, whatever their sign.
        for (std::size_t i = 0; i < tips.size(); ++i) {
            i == 0 ? cairo_move_to(cr, tips[i].x, tips[i].y)
                   : cairo_line_to(cr, tips[i].x, tips[i].y);
        }
        cairo_stroke(cr);
        for (const std::size_t i : ShownNodes(wall)) {
            HaloText(cr, tips[i].x + 3.0, tips[i].y - 3.0, WithUnit(wall.values[i], plan.wallUnit));
        }
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11.0);
    for (const ColumnReaction& column : plan.columns) {
        const double x = view.X(column.at.x), y = view.Y(column.at.y);
        // A square 7 units wide, centred on the column's point.
        cairo_rectangle(cr, x - 3.5, y - 3.5, 7.0, 7.0);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        cairo_fill(cr);
        HaloText(cr, x + 7.0, y - 7.0, WithUnit(column.value, plan.columnUnit));
    }
    if (!plan.title.empty()) {
        cairo_set_font_size(cr, 12.0);
        HaloText(cr, view.left, view.top - 8.0, plan.title);
    }
    // Restoring undoes the font, colour and line width set here, so the caller's state is back as
    // it was.
    cairo_restore(cr);
}

} // namespace femplt
