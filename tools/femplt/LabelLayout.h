#pragma once

#include <vector>

// Where the labels of a plan go so that none hides another or a column: each stays at
// its own place when that is free, else takes the nearest free place around it.
namespace femplt {

// Page units, y down.
struct LayoutBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;

    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
    bool Overlaps(const LayoutBox& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
    bool Inside(const LayoutBox& frame) const {
        return x0 >= frame.x0 && y0 >= frame.y0 && x1 <= frame.x1 && y1 <= frame.y1;
    }
    LayoutBox Moved(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

struct LabelRequest {
    LayoutBox box; // the label where its own insertion point puts it
    double anchorX = 0.0;
    double anchorY = 0.0;
};

struct LabelSpot {
    LayoutBox box;
    double dx = 0.0; // how far it moved
    double dy = 0.0;
    bool leader = false; // moved over 1.5 heights: a line leads back to its anchor
    bool free = true;    // false: no free place was found, it stays where it was asked
};

// The labels in their given order: the first keeps its place, later ones yield. A box
// already outside the frame stays free of the frame check. Same input, same output.
std::vector<LabelSpot> LayOutLabels(const std::vector<LabelRequest>& labels,
                                    const std::vector<LayoutBox>& obstacles,
                                    const LayoutBox& frame);

// The point of the box nearest to (x, y), where a leader ends.
void NearestPointOf(const LayoutBox& box, double x, double y, double& nx, double& ny);

} // namespace femplt
