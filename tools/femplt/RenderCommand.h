#pragma once

#include <optional>
#include <string>

namespace femplt {

// What `render --result` draws: a quantity of a load case or of a combination.
struct ResultChoice {
    std::string quantity;
    std::optional<int> loadCase;
    std::string combination;
};

// The plan with the field's contours under the element outlines, and its legend.
void RenderResultCommand(const std::string& drawing, const std::optional<std::string>& slab,
                         const std::string& output, const ResultChoice& result);

} // namespace femplt
