/*
 * Parses the JSON layer mapping used by DXF import into a DxfLayerMap and refuses any key it does
 * not know. ReadDxfLayerMap loads the file and passes its text to ReadDxfLayerMapText. That
 * function sets aside load cases, materials and combinations as scene extras and turns each entry
 * under "layers" into a LayerMapping through ReadLayer. RuleOf decides from a scene kind how its
 * layer is read; the same test both validates a kind and lists the allowed kinds in error
 * messages. Layer names are compared after lower-casing each character with std::tolower.
 */
#include "femplt/DxfLayerMap.h"

#include "femplt/CommandErrors.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace femplt {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter keeps negative char values out of std::tolower, where they are
    // undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool RuleOf(const SceneKind& kind, LayerRule& rule) {
    // The column kind is matched by name before its form is considered, so it always gets the
    // Columns rule. Among other kinds, outline forms read closed outlines, segments and polylines
    // read axes, and any other form cannot come from a plan.
    if (std::string_view(kind.Name()) == "column") {
        rule = LayerRule::Columns;
        return true;
    }
    switch (kind.Form()) {
    case GeometryForm::Outline:
        rule = LayerRule::Outlines;
        return true;
    case GeometryForm::Segment:
    case GeometryForm::Polyline:
        rule = LayerRule::Axes;
        return true;
    default:
        return false;
    }
}

// The kinds are listed in AllSceneKinds order, comma-separated, for use in error messages.
std::string KindsFromPlans() {
    std::string names;
    LayerRule rule;
    for (const SceneKind* kind : AllSceneKinds()) {
        if (RuleOf(*kind, rule)) {
            names += (names.empty() ? "" : ", ") + std::string(kind->Name());
        }
    }
    return names;
}

LayerMapping ReadLayer(const std::string& layer, const nlohmann::ordered_json& entry,
                       const std::string& where) {
    if (!entry.is_object()) {
        throw CommandFailure(where + ": must be an object with \"kind\" and \"fields\"");
    }
    LayerMapping mapping;
    mapping.layer = layer;
    for (const auto& [key, value] : entry.items()) {
        // Any key other than "kind" and "fields" fails the whole mapping rather than being
        // ignored.
        if (key != "kind" && key != "fields") {
            throw CommandFailure(where + ": unknown key \"" + key +
                                 "\" (a layer has \"kind\" and \"fields\")");
        }
    }
    const auto kind = entry.find("kind");
    if (kind == entry.end() || !kind->is_string()) {
        throw CommandFailure(where + ": \"kind\" must name an element kind (" + KindsFromPlans() +
                             ")");
    }
    mapping.kind = FindSceneKind(kind->get<std::string>());
    // An unknown kind name and a kind whose form has no rule are refused with the same message.
    if (mapping.kind == nullptr || !RuleOf(*mapping.kind, mapping.rule)) {
        throw CommandFailure(where + ": kind \"" + kind->get<std::string>() +
                             "\" cannot be read from a plan (kinds: " + KindsFromPlans() + ")");
    }
    const auto fields = entry.find("fields");
    if (fields != entry.end()) {
        if (!fields->is_object()) {
            throw CommandFailure(where + ": \"fields\" must be an object of scene fields");
        }
        mapping.fields = *fields;
    }
    // "kind", "Key" and the kind form's geometry keys are set from the plan itself, so a mapping
    // that also sets them is refused instead of being left to conflict.
    std::vector<std::string> taken{"kind", "Key"};
    for (const char* key : GeometryKeys(mapping.kind->Form())) {
        taken.emplace_back(key);
    }
    for (const std::string& key : taken) {
        if (mapping.fields.contains(key)) {
            throw CommandFailure(where + ": field \"" + key +
                                 "\" cannot come from the mapping: the plan gives it");
        }
    }
    return mapping;
}

} // namespace

const LayerMapping* DxfLayerMap::Find(const std::string& layer) const {
    // The search is linear and lower-cases both sides on every call.
    const std::string wanted = Lower(layer);
    for (const LayerMapping& mapping : layers) {
        if (Lower(mapping.layer) == wanted) {
            return &mapping;
        }
    }
    return nullptr;
}

std::string WidthField(const SceneKind& kind) {
    const std::string_view name = kind.Name();
    if (name == "wall") {
        return "WallThickness";
    }
    if (name == "downstand_beam") {
        return "B";
    }
    if (name == "parapet") {
        return "ParapetWidth";
    }
    return "";
}

DxfLayerMap ReadDxfLayerMapText(const std::string& text, const std::string& name) {
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw CommandFailure(name + ": not a JSON mapping file: " + e.what());
    }
    if (!json.is_object()) {
        throw CommandFailure(name + ": a mapping file is a JSON object with \"layers\"");
    }
    DxfLayerMap map;
    for (const auto& [key, value] : json.items()) {
        // The extras are stored as given; their content is not checked here.
        if (key == "loadCases" || key == "materials" || key == "combinations") {
            map.sceneExtras[key] = value;
        } else if (key != "layers" && key != "description") {
            throw CommandFailure(name + ": unknown key \"" + key +
                                 "\" (keys: layers, loadCases, materials, combinations, "
                                 "description)");
        }
    }
    const auto layers = json.find("layers");
    // "layers" must be a non-empty object: a mapping with no layers is an error.
    if (layers == json.end() || !layers->is_object() || layers->empty()) {
        throw CommandFailure(name + ": \"layers\" must map at least one layer name to its kind");
    }
    for (const auto& [layer, entry] : layers->items()) {
        const std::string where = name + ": layer \"" + layer + "\"";
        // JSON keys are already unique as spelled, so this check catches only spellings that
        // differ in case, such as "Walls" and "WALLS". It looks only at layers already pushed.
        if (map.Find(layer) != nullptr) {
            throw CommandFailure(where + ": given twice (layer names are compared ignoring case)");
        }
        map.layers.push_back(ReadLayer(layer, entry, where));
    }
    return map;
}

DxfLayerMap ReadDxfLayerMap(const std::string& file) {
    // Binary mode passes the bytes to the JSON parser unchanged.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CommandFailure(file + ": cannot be opened");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadDxfLayerMapText(text.str(), file);
}

} // namespace femplt
