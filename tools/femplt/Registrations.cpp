/*
 * Reads load cases and materials from a scene's JSON, checks each argument against its declared
 * type, writes them back out, and replays them as AddLoadCase and AddMaterial calls on an analysis
 * model. A RegistrationKind lists a call's arguments in order, and a Registration holds one value
 * per argument in that same order, so an argument's position in the kind is its index in values;
 * Int, Number and Text find it by name through IndexOf. Numbers of every type are stored as double
 * and texts as Windows-1252 bytes, converted from and to UTF-8 only on the JSON side.
 */
#include "femplt/Registrations.h"

#include "analysis/Mesh.h"
#include "femplt/SceneGeometry.h"
#include "femplt/Windows1252.h"

#include <array>
#include <cmath>
#include <limits>

namespace femplt {

namespace {

// In the order of AddLoadCase's arguments.
constexpr std::array<RegistrationArgument, 8> kLoadCaseArguments = {{
    {"number", ArgumentType::Int},
    {"switch1", ArgumentType::Bool},
    {"category", ArgumentType::Int},
    {"norm", ArgumentType::Int},
    {"switch2", ArgumentType::Bool},
    {"value", ArgumentType::Double},
    {"switch3", ArgumentType::Bool},
    {"name", ArgumentType::Text},
}};

// In the order of AddMaterial's 31 arguments.
constexpr std::array<RegistrationArgument, 31> kMaterialArguments = {{
    {"unused1", ArgumentType::Int},       {"norm", ArgumentType::Int},
    {"name", ArgumentType::Text},         {"kind", ArgumentType::Int},
    {"concreteClass", ArgumentType::Int}, {"concreteCode", ArgumentType::Int},
    {"unused7", ArgumentType::Bool},      {"unused8", ArgumentType::Bool},
    {"steelGrade", ArgumentType::Int},    {"timberNorm", ArgumentType::Int},
    {"timberClass", ArgumentType::Int},   {"masonry12", ArgumentType::Int},
    {"unused13", ArgumentType::Int},      {"masonry14", ArgumentType::Int},
    {"masonry15", ArgumentType::Int},     {"masonry16", ArgumentType::Int},
    {"masonry17", ArgumentType::Int},     {"masonry18", ArgumentType::Int},
    {"unused19", ArgumentType::Double},   {"unused20", ArgumentType::Double},
    {"eModul", ArgumentType::Double},     {"eModul2", ArgumentType::Double},
    {"gModul", ArgumentType::Double},     {"gModul2", ArgumentType::Double},
    {"nue1", ArgumentType::Double},       {"nue2", ArgumentType::Double},
    {"unitWeight", ArgumentType::Double}, {"alphaT", ArgumentType::Double},
    {"alfa2", ArgumentType::Double},      {"angle", ArgumentType::Double},
    {"gam", ArgumentType::Double},
}};

// A linear search by name; a name the kind does not list is a programming error, so it throws
// logic_error rather than FieldError.
std::size_t IndexOf(const RegistrationKind& kind, const char* argument) {
    for (std::size_t i = 0; i < kind.arguments.size(); ++i) {
        if (std::string_view(kind.arguments[i].name) == argument) {
            return i;
        }
    }
    throw std::logic_error(std::string("no argument ") + argument);
}

ArgumentValue ReadArgument(const RegistrationArgument& argument, const nlohmann::json& value) {
    switch (argument.type) {
    case ArgumentType::Bool:
        if (!value.is_boolean()) {
            throw FieldError(argument.name, "must be true or false, got " + value.dump());
        }
        // A bool is kept as 1.0 or 0.0, so that all numbers share the double alternative.
        return value.get<bool>() ? 1.0 : 0.0;
    case ArgumentType::Int:
        // Only a JSON integer that fits in int passes: 3 is accepted, while 3.0 parses as a float
        // and 3000000000 is out of range, so both are rejected.
        if (!value.is_number_integer() ||
            value.get<long long>() < std::numeric_limits<int>::min() ||
            value.get<long long>() > std::numeric_limits<int>::max()) {
            throw FieldError(argument.name, "must be a whole number, got " + value.dump());
        }
        // Every int fits exactly in a double, so Int reads it back without loss.
        return static_cast<double>(value.get<long long>());
    case ArgumentType::Double:
        // Integers pass here too; NaN and infinity are rejected by the isfinite check.
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            throw FieldError(argument.name, "must be a number, got " + value.dump());
        }
        return value.get<double>();
    case ArgumentType::Text: {
        if (!value.is_string()) {
            throw FieldError(argument.name, "must be a text, got " + value.dump());
        }
        // A string with a character that Windows-1252 lacks fails here, carrying the conversion's
        // own message.
        Windows1252Conversion converted = Utf8ToWindows1252(value.get<std::string>());
        if (!converted.ok) {
            throw FieldError(argument.name, converted.problem);
        }
        return converted.bytes;
    }
    }
    // Reached only if type holds a value outside the four enumerators.
    return 0.0;
}

} // namespace

const RegistrationKind kLoadCaseRegistration{"LoadCase", "loadCases", "load case",
                                             kLoadCaseArguments, "number"};
const RegistrationKind kMaterialRegistration{"Material", "materials", "material",
                                             kMaterialArguments, "name"};

int Registration::Int(const char* argument) const {
    // Truncates toward zero, which is exact for values ReadArgument stored as ints.
    return static_cast<int>(Number(argument));
}

double Registration::Number(const char* argument) const {
    // values.at throws if values is shorter than the kind's arguments, and std::get throws
    // bad_variant_access if the argument holds text.
    return std::get<double>(values.at(IndexOf(*kind, argument)));
}

const std::string& Registration::Text(const char* argument) const {
    return std::get<std::string>(values.at(IndexOf(*kind, argument)));
}

std::string Registration::Describe() const {
    // A text key is quoted and turned back into UTF-8; a numeric one is written as a whole number,
    // so load case 3 reads "load case 3".
    const ArgumentValue& key = values.at(IndexOf(*kind, kind->key));
    if (const auto* text = std::get_if<std::string>(&key)) {
        return std::string(kind->singular) + " \"" + Windows1252ToUtf8(*text) + "\"";
    }
    return std::string(kind->singular) + " " +
           std::to_string(static_cast<long long>(std::get<double>(key)));
}

bool Registration::SameKey(const Registration& other) const {
    const std::size_t index = IndexOf(*kind, kind->key);
    // Variant equality holds only for the same alternative with equal contents, so two entries
    // match when they share the kind and the key's value.
    return kind == other.kind && values.at(index) == other.values.at(index);
}

Registration ReadRegistration(const RegistrationKind& kind, const nlohmann::json& entry) {
    if (!entry.is_object()) {
        throw FieldError(kind.key, std::string("a ") + kind.singular +
                                       " must be an object of named arguments");
    }
    Registration registration{&kind, {}};
    // Walking kind.arguments rather than the JSON object keeps values in argument order, whatever
    // order the scene writes them in.
    for (const RegistrationArgument& argument : kind.arguments) {
        const auto found = entry.find(argument.name);
        if (found != entry.end()) {
            registration.values.push_back(ReadArgument(argument, *found));
        } else if (std::string_view(argument.name) == kind.key) {
            throw FieldError(argument.name, "is missing");
        } else if (argument.type == ArgumentType::Text) {
            registration.values.emplace_back(std::string());
        } else {
            registration.values.emplace_back(0.0);
        }
    }
    // A second pass rejects names that no argument has, so a misspelt argument is an error rather
    // than silently left at its default.
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const RegistrationArgument& argument : kind.arguments) {
            known = known || key == argument.name;
        }
        if (!known) {
            throw FieldError(key, std::string("is not an argument of a ") + kind.singular);
        }
    }
    return registration;
}

nlohmann::ordered_json RegistrationToJson(const Registration& registration) {
    // ordered_json keeps the arguments in the kind's order, matching the call.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < registration.kind->arguments.size(); ++i) {
        const RegistrationArgument& argument = registration.kind->arguments[i];
        const ArgumentValue& value = registration.values.at(i);
        switch (argument.type) {
        case ArgumentType::Bool:
            json[argument.name] = std::get<double>(value) != 0.0;
            break;
        case ArgumentType::Int:
            // Ints and bools are written again as JSON integers and booleans, so ReadArgument's
            // type checks accept the output.
            json[argument.name] = static_cast<long long>(std::get<double>(value));
            break;
        case ArgumentType::Double:
            json[argument.name] = std::get<double>(value);
            break;
        case ArgumentType::Text:
            json[argument.name] = Windows1252ToUtf8(std::get<std::string>(value));
            break;
        }
    }
    return json;
}

void RegisterWithModel(const std::vector<Registration>& registrations,
                       Tarsel_FemPlatte_KTA_Mesh& model) {
    // Calls are made in the vector's order; any kind other than kLoadCaseRegistration goes to
    // AddMaterial.
    for (const Registration& r : registrations) {
        // A flag is set by any nonzero number.
        const auto flag = [&](const char* name) { return r.Number(name) != 0.0; };
        if (r.kind == &kLoadCaseRegistration) {
            int number = r.Int("number");
            int category = r.Int("category");
            int norm = r.Int("norm");
            double value = r.Number("value");
            // The name's c_str stays valid for the call, since r owns the string throughout.
            model.AddLoadCase(number, flag("switch1"), category, norm, flag("switch2"), value,
                              flag("switch3"), r.Text("name").c_str());
        } else {
            model.AddMaterial(
                r.Int("unused1"), r.Int("norm"), r.Text("name").c_str(), r.Int("kind"),
                r.Int("concreteClass"), r.Int("concreteCode"), flag("unused7"), flag("unused8"),
                r.Int("steelGrade"), r.Int("timberNorm"), r.Int("timberClass"), r.Int("masonry12"),
                r.Int("unused13"), r.Int("masonry14"), r.Int("masonry15"), r.Int("masonry16"),
                r.Int("masonry17"), r.Int("masonry18"), r.Number("unused19"), r.Number("unused20"),
                r.Number("eModul"), r.Number("eModul2"), r.Number("gModul"), r.Number("gModul2"),
                r.Number("nue1"), r.Number("nue2"), r.Number("unitWeight"), r.Number("alphaT"),
                r.Number("alfa2"), r.Number("angle"), r.Number("gam"));
        }
    }
}

} // namespace femplt
