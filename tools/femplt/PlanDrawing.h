#pragma once

#include "femplt/PlanPicture.h"

#include <string>

namespace femplt {

// Draws the picture with cairo into `file`: SVG or PNG by its extension. Throws
// CommandFailure for another extension or when the file cannot be written.
void DrawPlanPicture(const PlanPicture& picture, const std::string& file);

// How a label's StartPointDef anchors it at its insertion point, as this host shows
// it: which fraction of the text's width lies left of the point (0 left .. 1 right)
// and of its height below it (0 bottom .. 1 top).
struct LabelAnchor {
    double fromLeft;
    double fromBottom;
};
LabelAnchor AnchorOf(int startPointDef);

} // namespace femplt
