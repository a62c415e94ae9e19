/*
 * Matches a support reaction from the solver to the drawn column or wall it belongs to.
 * ReactionOwner keeps only elements of the reaction's kind that the given slab collects, measures
 * each one against the reaction's nodes, and returns the nearest if it lies within kOwnerReachMm.
 * ReactionLabel names the reaction from its owner's description and Text1. Without an owner, it
 * uses the reaction's kind, number and first node.
 */
#include "femplt/ReactionOwners.h"

#include "analysis/ExportUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace femplt {

namespace {

// t is clamped to [0, 1], so a point beyond an end is measured to that end, and a zero-length
// segment measures to a. Example: a=(0,0), b=(1000,0) and the point (1500,30) give t=1.5, clamped
// to 1, and a distance of hypot(500,30) ≈ 500.9.
double DistanceToSegment(double x, double y, const CStdPoint3D& a, const CStdPoint3D& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// How far the reaction's nodes lie from the element, mm (the largest of them).
double Distance(const PlacedElement& element, const kta::ResultReaction& reaction) {
    const OutlineSummary summary = element.Summary();
    double farthest = 0.0;
    for (const kta::ResultReactionNode& node : reaction.nodes) {
        const double x = units::Mm(node.x), y = units::Mm(node.y);
        // A line-shaped outline is measured to its segment, any other shape to the summary's first
        // point.
        const double distance = summary.shape == OutlineShape::Line
                                    ? DistanceToSegment(x, y, summary.first, summary.second)
                                    : std::hypot(x - summary.first.x, y - summary.first.y);
        // The largest distance over all nodes counts, so a single far node pushes the element out
        // of reach.
        farthest = std::max(farthest, distance);
    }
    return farthest;
}

// A mesh node sits on the support's point or axis; a wall's nodes may stand back by
// the solver's snapping, never by more than a few centimetres.
constexpr double kOwnerReachMm = 50.0;

} // namespace

const PlacedElement* ReactionOwner(const DrawingContents& contents, const PlacedElement& slab,
                                   const kta::ResultReaction& reaction) {
    // Reactions of any other kind, or without nodes, have no owner.
    const char* kind = reaction.kind == "COLUMN" ? "column"
                       : reaction.kind == "WALL" ? "wall"
                                                 : nullptr;
    if (!kind || reaction.nodes.empty()) {
        return nullptr;
    }
    const PlacedElement* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const PlacedElement& element : contents.elements) {
        if (element.kindName != kind || !IsCollectedBy(contents, element, slab)) {
            continue;
        }
        const double distance = Distance(element, reaction);
        // The comparison is strict, so on a tie the earlier element is kept.
        if (distance < bestDistance) {
            best = &element;
            bestDistance = distance;
        }
    }
    // A nearest distance of 30 mm returns that element; 60 mm returns nullptr.
    return bestDistance <= kOwnerReachMm ? best : nullptr;
}

std::string ReactionLabel(const PlacedElement* owner, const kta::ResultReaction& reaction) {
    if (owner) {
        std::string label = owner->Describe();
        const auto text = owner->reading.fields.find("Text1");
        if (text != owner->reading.fields.end() && text->is_string() &&
            !text->get<std::string>().empty()) {
            label += " " + text->get<std::string>();
        }
        return label;
    }
    std::string label = reaction.kind == "COLUMN" ? "column"
                        : reaction.kind == "WALL" ? "wall"
                                                  : "support";
    label += " " + std::to_string(reaction.number);
    if (!reaction.nodes.empty()) {
        char at[64];
        // Only the first node is given, rounded to whole millimetres.
        std::snprintf(at, sizeof at, " at (%.0f, %.0f)", units::Mm(reaction.nodes.front().x),
                      units::Mm(reaction.nodes.front().y));
        label += at;
    }
    return label;
}

} // namespace femplt
