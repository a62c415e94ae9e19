/*
 * Turns a scene's JSON text into a Scene, checking it in full and throwing CommandFailure at the
 * first problem, with a message that names the file, the element or entry, and the field. Parsing
 * runs with a callback that does two things: it tracks the current position, so that an
 * out-of-range number can be located, and it notes keys repeated within one object. ReadSceneText
 * then checks the top-level keys and reads, in order, the elements, the load cases, the materials
 * and the combinations. Combinations must come last because they may refer only to load cases that
 * have already been read. ReadScene loads the file in chunks under a size limit before handing the
 * text on.
 */
#include "femplt/Scene.h"

#include "femplt/CommandErrors.h"
#include "femplt/SceneCombinations.h"
#include "femplt/Windows1252.h"

#include <fstream>
#include <map>
#include <set>

namespace femplt {

namespace {

using nlohmann::json;

// Where the parser stands, so that a fault inside a value (a number beyond the range of
// a double) names the element and field as the other checks do.
class ParsePosition {
public:
    // Called for every parse event. It keeps a stack of open objects and arrays, holding the
    // latest key of each object and the number of finished values of each array.
    void Track(json::parse_event_t event, const json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            m_frames.push_back({false, 0, {}});
            break;
        case json::parse_event_t::array_start:
            m_frames.push_back({true, 0, {}});
            break;
        case json::parse_event_t::key:
            if (!m_frames.empty()) {
                m_frames.back().key = parsed.get<std::string>();
            }
            break;
        // A closed container is itself a value of its parent, so the parent array's count advances
        // after the pop.
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!m_frames.empty()) {
                m_frames.pop_back();
            }
            CountValue();
            break;
        case json::parse_event_t::value:
            CountValue();
            break;
        }
    }

    // "element 3, field "B"", or a path such as "loadCases[1].value".
    std::string Describe() const {
        // Exactly three frames means the top object, the "elements" array and one element that is
        // still open, so the count is that element's 0-based index. For example, frames {key
        // "elements"}, {array, count 2}, {key "B"} give element 3, field "B".
        if (m_frames.size() == 3 && m_frames[0].key == "elements" && m_frames[1].array) {
            return "element " + std::to_string(m_frames[1].count + 1) + ", field \"" +
                   m_frames[2].key + "\"";
        }
        std::string path;
        // Otherwise a path is built: arrays give "[index]" and keys are joined with dots, as in
        // loadCases[1].value. With no open frame, the result is "the top".
        for (const Frame& frame : m_frames) {
            path += frame.array ? "[" + std::to_string(frame.count) + "]"
                                : (path.empty() ? "" : ".") + frame.key;
        }
        return path.empty() ? "the top" : path;
    }

private:
    struct Frame {
        bool array;
        int count; // values done so far, in an array
        std::string key;
    };
    void CountValue() {
        if (!m_frames.empty() && m_frames.back().array) {
            ++m_frames.back().count;
        }
    }
    std::vector<Frame> m_frames;
};

// JSON lets a key repeat and keeps the last value; in a scene that would drop a
// value without a word.
json ParseWithoutRepeatedKeys(const std::string& text, const std::string& name) {
    std::vector<std::set<std::string>> openObjects;
    std::string repeated;
    ParsePosition position;
    const json::parser_callback_t callback = [&](int, json::parse_event_t event, json& parsed) {
        position.Track(event, parsed);
        // One key set per open object. Only the first key seen twice is kept for the message.
        if (event == json::parse_event_t::object_start) {
            openObjects.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            openObjects.pop_back();
        } else if (event == json::parse_event_t::key && !openObjects.empty()) {
            const std::string key = parsed.get<std::string>();
            if (!openObjects.back().insert(key).second && repeated.empty()) {
                repeated = key;
            }
        }
        // Returning true keeps every value, so the callback only observes and never filters.
        return true;
    };
    json scene;
    try {
        // When out_of_range is thrown, `position` still holds the place where parsing stopped, and
        // Describe turns that into the element and the field.
        scene = json::parse(text, callback);
    } catch (const json::out_of_range& e) {
        // 406: a number the parser cannot hold.
        throw CommandFailure(name + ": " + position.Describe() +
                             ": the number lies beyond the range of a double (" + e.what() + ")");
    } catch (const json::parse_error& e) {
        throw CommandFailure(name + ": not a valid JSON file: " + e.what());
    }
    // Repeated keys are reported only after a successful parse, so a syntax error is reported
    // first.
    if (!repeated.empty()) {
        throw CommandFailure(name + ": the key \"" + repeated + "\" appears twice in one object");
    }
    return scene;
}

std::string Where(const std::string& name, const std::string& what, const std::string& field) {
    return name + ": " + what + ", field \"" + field + "\": ";
}

// "Key" names an element across scenes (`add` finds it in the drawing by it); it is
// no field of the element, so it leaves the entry before the kind reads it.
std::string ReadKey(json& entry, std::map<std::string, std::size_t>& keys, std::size_t number) {
    // No "Key" gives an empty key. The `keys` map holds each key with the number of the element
    // that first used it.
    const auto found = entry.find(kSceneKeyField);
    if (found == entry.end()) {
        return {};
    }
    if (!found->is_string() || found->get<std::string>().empty()) {
        throw FieldError(kSceneKeyField, "must be a text that is not empty, got " + found->dump());
    }
    std::string key = found->get<std::string>();
    // The key must be convertible to Windows-1252. The converted text is dropped, and the key
    // itself stays UTF-8.
    if (const Windows1252Conversion converted = Utf8ToWindows1252(key); !converted.ok) {
        throw FieldError(kSceneKeyField, converted.problem);
    }
    // emplace leaves the earlier mapping in place, so the message names the first element that
    // used the key.
    if (const auto [earlier, fresh] = keys.emplace(key, number); !fresh) {
        throw FieldError(kSceneKeyField,
                         "repeats the key of element " + std::to_string(earlier->second));
    }
    // The key is erased from the element's own copy of the entry, so neither kind->Read nor the
    // stored entry sees it.
    entry.erase(found);
    return key;
}

void ReadElements(const json& list, const std::string& name, Scene& scene) {
    std::map<std::string, std::size_t> keys;
    if (!list.is_array()) {
        throw CommandFailure(name + ": \"elements\" must be a list of elements");
    }
    // The count limit is checked before any element is read.
    if (list.size() > kMostSceneElements) {
        throw CommandFailure(name + ": " + std::to_string(list.size()) + " elements; at most " +
                             std::to_string(kMostSceneElements) + " are accepted in one scene");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string element = "element " + std::to_string(i + 1);
        if (!entry.is_object()) {
            throw CommandFailure(name + ": " + element + " must be an object with a \"kind\"");
        }
        const auto kindName = entry.find("kind");
        if (kindName == entry.end() || !kindName->is_string()) {
            throw CommandFailure(name + ": " + element + " has no \"kind\"");
        }
        // For an unknown kind, the message lists every known kind, separated by commas.
        const SceneKind* kind = FindSceneKind(kindName->get<std::string>());
        if (kind == nullptr) {
            std::string known;
            for (const SceneKind* candidate : AllSceneKinds()) {
                known += std::string(known.empty() ? "" : ", ") + candidate->Name();
            }
            throw CommandFailure(name + ": " + element + ": unknown kind " + kindName->dump() +
                                 " (kinds: " + known + ")");
        }
        // The entry is copied into `read`, and ReadKey and Read work on that copy; numbers are
        // 1-based.
        SceneElement read{i + 1, kind, nullptr, {}, entry};
        try {
            read.key = ReadKey(read.entry, keys, read.number);
            read.element = kind->Read(read.entry);
        } catch (const FieldError& e) {
            // A FieldError thrown by the key or by the kind becomes "<name>: element N (<kind>),
            // field "F": <reason>".
            throw CommandFailure(Where(name, read.Describe(), e.Field()) + e.what());
        }
        scene.elements.push_back(std::move(read));
    }
}

void ReadRegistrations(const json& document, const RegistrationKind& kind, const std::string& name,
                       Scene& scene) {
    const auto list = document.find(kind.sceneKey);
    if (list == document.end()) {
        return;
    }
    if (!list->is_array()) {
        throw CommandFailure(name + ": \"" + kind.sceneKey + "\" must be a list");
    }
    // The repeat check starts at the registrations this call added, so a load case and a material
    // never clash with each other, only with their own kind.
    const std::size_t first = scene.registrations.size();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string what = std::string(kind.singular) + " " + std::to_string(i + 1);
        try {
            Registration registration = ReadRegistration(kind, (*list)[i]);
            for (std::size_t k = first; k < scene.registrations.size(); ++k) {
                if (scene.registrations[k].SameKey(registration)) {
                    throw FieldError(kind.key, "repeats " + registration.Describe());
                }
            }
            scene.registrations.push_back(std::move(registration));
        } catch (const FieldError& e) {
            throw CommandFailure(Where(name, what, e.Field()) + e.what());
        }
    }
}

// A combination may only name load cases of the same scene: the scene is checked
// before any drawing is opened.
void ReadCombinations(const json& document, const std::string& name, Scene& scene) {
    const auto list = document.find("combinations");
    if (list == document.end()) {
        return;
    }
    if (!list->is_array()) {
        throw CommandFailure(name + ": \"combinations\" must be a list");
    }
    // Load case numbers come from registrations that were already read, so the load cases must be
    // read before the combinations.
    std::set<int> loadCases;
    for (const Registration& registration : scene.registrations) {
        if (registration.kind == &kLoadCaseRegistration) {
            loadCases.insert(registration.Int("number"));
        }
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        std::string what = "combination " + std::to_string(i + 1);
        // A readable name is added to the label before the name is checked, so messages can name
        // the combination.
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
            what += " \"" + entry["name"].get<std::string>() + "\"";
        }
        try {
            results::LoadCombination combination = ReadCombination(entry, loadCases);
            // Names are compared exactly as given, in UTF-8.
            if (!names.insert(combination.name).second) {
                throw FieldError("name", "repeats the name of an earlier combination");
            }
            scene.combinations.push_back(std::move(combination));
        } catch (const FieldError& e) {
            throw CommandFailure(Where(name, what, e.Field()) + e.what());
        }
    }
}

} // namespace

std::string SceneElement::Describe() const {
    return "element " + std::to_string(number) + " (" + kind->Name() + ")";
}

Scene ReadSceneText(const std::string& text, const std::string& name) {
    const json document = ParseWithoutRepeatedKeys(text, name);
    if (!document.is_object()) {
        throw CommandFailure(name + ": a scene is a JSON object with \"elements\"");
    }
    // Unknown top-level keys are rejected before any part of the scene is read.
    for (const auto& [key, value] : document.items()) {
        if (key != "description" && key != "elements" && key != kLoadCaseRegistration.sceneKey &&
            key != kMaterialRegistration.sceneKey && key != "combinations") {
            throw CommandFailure(name + ": unknown key \"" + key +
                                 "\" (a scene has description, elements, loadCases, materials, "
                                 "combinations)");
        }
    }
    Scene scene;
    const auto elements = document.find("elements");
    // "elements" is required, while load cases, materials and combinations are optional.
    if (elements == document.end()) {
        throw CommandFailure(name + ": the scene has no \"elements\"");
    }
    ReadElements(*elements, name, scene);
    ReadRegistrations(document, kLoadCaseRegistration, name, scene);
    ReadRegistrations(document, kMaterialRegistration, name, scene);
    ReadCombinations(document, name, scene);
    return scene;
}

Scene ReadScene(const std::string& file) {
    // Binary mode keeps the bytes exactly as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CommandFailure(file + ": cannot open the scene file");
    }
    std::string text;
    char buffer[65536];
    // The loop reads full chunks, then the last partial one, where read fails but gcount is above
    // zero. The size is checked after each chunk, so at most one chunk beyond the limit is held
    // before the failure.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestSceneFile) {
            throw CommandFailure(file + ": the scene file is larger than 64 MiB");
        }
    }
    return ReadSceneText(text, file);
}

} // namespace femplt
