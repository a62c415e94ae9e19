#pragma once

#include "femplt/Registrations.h"
#include "femplt/SceneKind.h"
#include "results/LoadCombinations.h"

#include <memory>
#include <string>
#include <vector>

// A scene file: the elements, load cases, materials and combinations that `femplt add` puts into a
// drawing. The format is documented in docs/scene.md.
namespace femplt {

struct SceneElement {
    std::size_t number; // 1-based position in "elements"
    const SceneKind* kind;
    std::unique_ptr<PendingElement> element;
    std::string key;      // "Key" (UTF-8); empty when the scene gives none
    nlohmann::json entry; // the scene entry without "Key", as Read took it

    // "element 3 (column)", how messages name it.
    std::string Describe() const;
};

struct Scene {
    std::vector<SceneElement> elements;
    std::vector<Registration> registrations;            // load cases first, then materials
    std::vector<results::LoadCombination> combinations; // names in UTF-8
};

// The optional text by which `add` recognises an element already in the drawing.
inline constexpr const char* kSceneKeyField = "Key";

inline constexpr std::size_t kLargestSceneFile = 64u * 1024u * 1024u;
inline constexpr std::size_t kMostSceneElements = 100000;

// Reads and checks the whole scene before anything reaches a drawing. Throws
// CommandFailure with "<file>: <where>: <reason>", naming the element and the field.
Scene ReadScene(const std::string& file);
// The same from text, `name` standing for the file in messages.
Scene ReadSceneText(const std::string& text, const std::string& name);

} // namespace femplt
