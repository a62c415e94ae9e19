#pragma once

#include "femplt/SceneKind.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The mapping file of `import-dxf`: which layer of a plan holds which element kind, and
// the scene fields a drawing cannot give (thickness, levels, support codes), merged
// into every element made from the layer.
namespace femplt {

// How a layer's entities become elements; the kind's geometry form decides.
enum class LayerRule {
    Outlines, // closed outlines: slab, opening, regions, area loads
    Columns,  // rectangles and circles
    Axes,     // lines and open polylines; rectangles by their long centre line
};

struct LayerMapping {
    std::string layer; // as the mapping spells it; plans are matched ignoring case
    const SceneKind* kind = nullptr;
    LayerRule rule = LayerRule::Outlines;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

struct DxfLayerMap {
    std::vector<LayerMapping> layers;
    // Copied into the scene as they are: load cases, materials, combinations.
    nlohmann::ordered_json sceneExtras = nlohmann::ordered_json::object();

    // nullptr when the plan's layer is not mapped.
    const LayerMapping* Find(const std::string& layer) const;
};

// Throws CommandFailure naming the file and the fault.
DxfLayerMap ReadDxfLayerMap(const std::string& file);
DxfLayerMap ReadDxfLayerMapText(const std::string& text, const std::string& name);

// The field an axis kind takes its width from when a rectangle gives it
// ("WallThickness", "B"); empty when the kind has none.
std::string WidthField(const SceneKind& kind);

} // namespace femplt
