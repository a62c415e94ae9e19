#pragma once

#include "femplt/DxfLayerMap.h"
#include "femplt/DxfReader.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// A DXF plan turned into a scene (docs/scene.md) by a layer mapping: blocks inserted,
// units made mm, outlines closed, rectangles and circles measured.
namespace femplt {

struct DxfImportOptions {
    std::optional<double> millimetresPerUnit; // --units; otherwise the plan's $INSUNITS
    double chord = 1.0;                       // mm, largest sagitta of an arc's chords
    double gap = 5.0;                         // mm, largest gap closed between two ends
};

struct DxfImport {
    nlohmann::ordered_json scene;
    std::vector<std::string> elementLayers; // the layer of each element, for messages
    std::vector<std::string> notes;         // what was joined, dropped or not used
    std::string units;                      // "mm ($INSUNITS 4)"
    std::string summary;                    // "1 slab, 4 walls"
};

// "mm", "cm", "m", "in", "ft"; nullopt for anything else.
std::optional<double> MillimetresPerUnit(const std::string& unit);

// Throws DxfError naming the layer and the place when the plan cannot give a scene.
DxfImport ImportDxf(const DxfDrawing& drawing, const DxfLayerMap& map,
                    const DxfImportOptions& options, const std::string& name);

} // namespace femplt
