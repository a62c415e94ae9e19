/*
 * Turns a DXF plan into a scene file and, when asked, adds it to a drawing. It checks the
 * request's options first, then reads the layer map and the plan, converts them with ImportDxf,
 * and checks the scene text with the scene reader before any file is written. The text goes
 * through a ReplacingFile, either the requested output or a file in the temporary directory, which
 * AddCommand reads when a drawing is named. The output is committed only after that add returned
 * without throwing. Failures from the DXF reader, the scene check and the add are rethrown as
 * CommandFailure with messages that name the plan.
 */
#include "femplt/CommandErrors.h"
#include "femplt/Commands.h"
#include "femplt/DxfScene.h"
#include "femplt/ReplacingFile.h"
#include "femplt/Scene.h"

#include <filesystem>
#include <iostream>
#include <regex>

namespace femplt {

namespace fs = std::filesystem;

namespace {

// The scene's own check names "element N"; the reader of a plan needs its layer.
std::string WithLayer(const std::string& message, const std::vector<std::string>& layers) {
    // Only the first "element N (" in the message is looked at.
    std::smatch match;
    static const std::regex element("element ([0-9]+) \\(");
    if (std::regex_search(message, match, element)) {
        // N counts from 1, so "element 3 (" with layers A, B, C gains "element 3 comes from layer
        // C". A number of 0 or past the layer list leaves the message unchanged.
        const std::size_t number = std::stoul(match[1].str());
        if (number >= 1 && number <= layers.size()) {
            return message + " (element " + match[1].str() + " comes from layer " +
                   layers[number - 1] + "; its fields from the mapping)";
        }
    }
    return message;
}

// One element a line: a plan gives many, and each reads at a glance.
std::string SceneText(const nlohmann::ordered_json& scene) {
    // Writes the JSON by hand so that the element array, and only it, gets one element per line;
    // every other top-level value is dumped on one line.
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : scene.items()) {
        // The first flag keeps a comma off the first key.
        text += first ? "" : ",\n";
        first = false;
        // Dumping the key as JSON quotes and escapes it.
        text += "  " + nlohmann::ordered_json(key).dump() + ": ";
        if (key != "elements") {
            text += value.dump();
            continue;
        }
        text += "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            text += (i == 0 ? "\n    " : ",\n    ") + value[i].dump();
        }
        text += "\n  ]";
    }
    return text + "\n}\n";
}

} // namespace

void ImportDxfCommand(const DxfImportRequest& request) {
    // At least one destination is needed, or the import would have nowhere to go.
    if (request.output.empty() && request.drawing.empty()) {
        throw UsageError("import-dxf: give -o SCENE.json, --into DRAWING or both");
    }
    DxfImportOptions options;
    if (!request.units.empty()) {
        // An unknown unit name gives a false result here, which is reported below.
        options.millimetresPerUnit = MillimetresPerUnit(request.units);
        if (!options.millimetresPerUnit) {
            throw UsageError("--units must be mm, cm, m, in or ft, got \"" + request.units + "\"");
        }
    }
    // Written as negations so that a NaN chord or gap is refused as well.
    if (!(request.chord > 0.0) || !(request.gap >= 0.0)) {
        throw UsageError("--chord must be above 0 and --gap not below 0");
    }
    options.chord = request.chord;
    options.gap = request.gap;

    // Everything is read and checked before anything is written.
    const DxfLayerMap map = ReadDxfLayerMap(request.map);
    DxfImport imported;
    try {
        const DxfDrawing drawing = ReadDxfFile(request.plan);
        imported = ImportDxf(drawing, map, options, request.plan);
    } catch (const DxfError& e) {
        const std::string message = e.what();
        // The reader's message may already start with the plan path; the prefix is added only
        // otherwise, so the path appears once.
        throw CommandFailure(message.rfind(request.plan, 0) == 0 ? message
                                                                 : request.plan + ": " + message);
    }
    for (const std::string& note : imported.notes) {
        std::cerr << request.plan << ": " << note << "\n";
    }
    // An import that yields no element is refused before any file is touched.
    if (imported.scene["elements"].empty()) {
        throw CommandFailure(request.plan + ": no element on the mapped layers; nothing written");
    }
    const std::string text = SceneText(imported.scene);
    try {
        // Parsing the exact text to be written runs the scene's own checks on it; their messages
        // gain the DXF layer of the element they name.
        ReadSceneText(text, "the scene from " + request.plan);
    } catch (const CommandFailure& e) {
        throw CommandFailure(WithLayer(e.what(), imported.elementLayers));
    }

    // Without -o, the scene goes to a fixed name in the temporary directory and is never
    // committed; it only serves as the file AddCommand reads.
    const std::string target = request.output.empty()
                                   ? (fs::temp_directory_path() / "femplt-dxf.json").string()
                                   : request.output;
    const ReplacingFile scene(target);
    scene.Write(text);
    if (!request.drawing.empty()) {
        try {
            // AddCommand reads the written but uncommitted file, so a failed add leaves the
            // requested output uncommitted.
            AddCommand(request.drawing, scene.Temporary(), false);
        } catch (const CommandFailure& e) {
            // The file `add` read is ours, not the user's: name the plan.
            std::string message = e.what();
            // Every occurrence of the temporary path is replaced, not just the first.
            for (std::size_t at = message.find(scene.Temporary()); at != std::string::npos;
                 at = message.find(scene.Temporary())) {
                message.replace(at, scene.Temporary().size(), "the scene from " + request.plan);
            }
            throw CommandFailure(message);
        }
    }
    if (!request.output.empty()) {
        scene.Commit();
    }
    std::cout << "imported " << request.plan << " (units " << imported.units
              << "): " << imported.summary;
    if (!request.output.empty()) {
        std::cout << "; scene written to " << request.output;
    }
    std::cout << "\n";
}

} // namespace femplt
