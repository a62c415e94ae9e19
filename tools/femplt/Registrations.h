#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <variant>
#include <vector>

class Tarsel_FemPlatte_KTA_Mesh;

// The load cases and materials that the host registers with the analysis model before
// every run (AddLoadCase, AddMaterial). A scene gives them by the names of the calls'
// arguments; the drawing keeps them in the "FemSettings" group (FemSettingsStore.h).
namespace femplt {

enum class ArgumentType { Int, Bool, Double, Text };

struct RegistrationArgument {
    const char* name;
    ArgumentType type;
};

struct RegistrationKind {
    const char* setName;  // the first attribute of its set in the settings group
    const char* sceneKey; // its list in a scene
    const char* singular; // "load case"
    std::span<const RegistrationArgument> arguments;
    const char* key; // the argument that tells two entries apart
};

extern const RegistrationKind kLoadCaseRegistration;
extern const RegistrationKind kMaterialRegistration;

// Numbers (ints and bools as 0/1) and texts (Windows-1252), one per argument in order.
using ArgumentValue = std::variant<double, std::string>;

struct Registration {
    const RegistrationKind* kind = nullptr;
    std::vector<ArgumentValue> values;

    int Int(const char* argument) const;
    double Number(const char* argument) const;
    const std::string& Text(const char* argument) const;
    // The key argument, for messages: "load case 3", "material \"C30/37\"".
    std::string Describe() const;
    bool SameKey(const Registration& other) const;
};

// A scene entry: every argument by name, those left out 0, false or "". Throws
// FieldError naming the argument.
Registration ReadRegistration(const RegistrationKind& kind, const nlohmann::json& entry);
nlohmann::ordered_json RegistrationToJson(const Registration& registration);

// Replays the calls on the model, in order.
void RegisterWithModel(const std::vector<Registration>& registrations,
                       Tarsel_FemPlatte_KTA_Mesh& model);

} // namespace femplt
