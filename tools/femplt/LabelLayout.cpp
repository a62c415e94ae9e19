#include "femplt/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace femplt {

namespace {

// Rings of candidates half a label height apart; the first rings try the 8 compass
// points, farther rings more directions so that a crowded spot is still walked round.
constexpr double kRingStep = 0.5;
constexpr int kMostDirections = 32;
constexpr double kMostRings = 2000.0;
// A moved label keeps this share of its height clear of the others, so that it does
// not end up glued to its neighbour.
constexpr double kClearance = 0.15;
// A label stacked next to its place still reads as its own; one farther off needs a line.
constexpr double kLeaderAfter = 1.5; // heights

bool Free(const LayoutBox& box, const std::vector<LayoutBox>& taken,
          const std::vector<LayoutBox>& obstacles) {
    const auto hits = [&box](const LayoutBox& other) { return box.Overlaps(other); };
    return std::none_of(taken.begin(), taken.end(), hits) &&
           std::none_of(obstacles.begin(), obstacles.end(), hits);
}

LayoutBox Grown(const LayoutBox& box, double by) {
    return {box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by};
}

} // namespace

void NearestPointOf(const LayoutBox& box, double x, double y, double& nx, double& ny) {
    nx = std::clamp(x, box.x0, box.x1);
    ny = std::clamp(y, box.y0, box.y1);
}

std::vector<LabelSpot> LayOutLabels(const std::vector<LabelRequest>& labels,
                                    const std::vector<LayoutBox>& obstacles,
                                    const LayoutBox& frame) {
    std::vector<LabelSpot> spots;
    spots.reserve(labels.size());
    std::vector<LayoutBox> taken;
    taken.reserve(labels.size());
    const double reach = std::max(frame.Width(), frame.Height());
    for (const LabelRequest& label : labels) {
        const LayoutBox& own = label.box;
        LabelSpot spot{own, 0.0, 0.0, false, true};
        if (!Free(own, taken, obstacles)) {
            const double height = std::max(own.Height(), 1e-6);
            // A degenerate box must not make the rings endless.
            const double step = std::max(kRingStep * height, reach / kMostRings);
            const double clearance = kClearance * height;
            const int rings = static_cast<int>(std::ceil(reach / step)) + 1;
            bool found = false;
            for (int ring = 1; ring <= rings && !found; ++ring) {
                const int directions = std::min(8 * ((ring + 3) / 4), kMostDirections);
                const double distance = ring * step;
                for (int d = 0; d < directions && !found; ++d) {
                    // From straight up, clockwise on the page.
                    const double angle = 2.0 * M_PI * d / directions;
                    const double dx = distance * std::sin(angle);
                    const double dy = -distance * std::cos(angle);
                    const LayoutBox candidate = own.Moved(dx, dy);
                    if (!candidate.Inside(frame) ||
                        !Free(Grown(candidate, clearance), taken, obstacles)) {
                        continue;
                    }
                    spot = {candidate, dx, dy, std::hypot(dx, dy) > kLeaderAfter * height, true};
                    found = true;
                }
            }
            spot.free = found;
        }
        taken.push_back(spot.box);
        spots.push_back(spot);
    }
    return spots;
}

} // namespace femplt
