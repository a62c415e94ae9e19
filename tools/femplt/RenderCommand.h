#pragma once

#include "femplt/PlanDrawing.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace femplt {

// How `render` draws the plan beyond the drawing and the file.
struct RenderOptions {
    std::optional<int> loadCase; // only this load case's loads
    PictureOptions picture;      // the paper as given, lying (landscape) unless `portrait`
    bool portrait = false;
};

// --load-case, --window, --scale, --paper, --portrait and --width, each checked as it is
// read: a wrong value is a parse error (exit 2).
void AddRenderOptions(CLI::App& render, RenderOptions& options);

// The plan of the drawing (or of one slab); each load label names its load case.
void RenderCommand(const std::string& drawing, const std::optional<std::string>& slab,
                   const std::string& output, const RenderOptions& options);

// What `render --result` draws: a quantity of a load case or of a combination.
struct ResultChoice {
    std::string quantity;
    std::optional<int> loadCase;
    std::string combination;
};

// The plan with the field's contours under the element outlines, and its legend.
void RenderResultCommand(const std::string& drawing, const std::optional<std::string>& slab,
                         const std::string& output, const ResultChoice& result,
                         const RenderOptions& options);

} // namespace femplt
