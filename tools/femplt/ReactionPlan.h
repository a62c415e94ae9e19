#pragma once

#include "femplt/PlanDrawing.h"

#include <cairo.h>

#include <string>
#include <vector>

// What the supports carry, written on the plan: a value at each column and a line-force
// diagram along each wall. Plain numbers in: positions in mm, values in the shown unit.
namespace femplt {

struct ColumnReaction {
    PlanPoint at;
    double value = 0.0;
};

// The wall's axis through its nodes, with the line force at each of them.
struct WallLineForce {
    std::vector<PlanPoint> axis;
    std::vector<double> values; // one per axis point
};

struct ReactionPlan {
    std::string title;      // "Load case 1 'Dead load'"
    std::string columnUnit; // "kN"
    std::string wallUnit;   // "kN/m"
    std::vector<ColumnReaction> columns;
    std::vector<WallLineForce> walls;
};

// The wall diagrams' largest ordinate on the page.
inline constexpr double kLargestOrdinate = 30.0;

// What is written where: the value at each column, at each wall's ends and at its
// largest magnitude (page position before drawing, for a caller to check).
struct ReactionText {
    PlanPoint at; // mm
    std::string text;
};
std::vector<ReactionText> ReactionTexts(const ReactionPlan& plan);

void DrawReactions(cairo_t* cr, const PlanView& view, const ReactionPlan& plan);

} // namespace femplt
