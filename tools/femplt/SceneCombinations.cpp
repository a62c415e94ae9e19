/*
 * Reads one load combination from scene JSON into a results::LoadCombination, and writes one back
 * as ordered JSON. ReadCombination rejects unknown keys, then checks the name, the kind, the
 * partial factors and the cases in that order. It hands each case to ReadCase, which checks the
 * load case number against the scene's load cases, then the role and the psi factors. Every fault
 * is thrown as a FieldError that names the field, with a "case N: " prefix for fields inside a
 * case. CombinationToJson writes only the fields that the kind and the role allow, which are the
 * same ones ReadCombination accepts.
 */
#include "femplt/SceneCombinations.h"

#include "femplt/SceneGeometry.h"
#include "femplt/Windows1252.h"

#include <cmath>
#include <limits>
#include <string>

namespace femplt {

namespace {

using nlohmann::json;
using results::ActionRole;
using results::CombinationCase;
using results::CombinationKind;
using results::LoadCombination;

// The only keys RejectUnknownKeys lets through.
constexpr const char* kCombinationKeys[] = {"name",      "kind",      "cases",
                                            "gammaGSup", "gammaGInf", "gammaQ"};
constexpr const char* kCaseKeys[] = {"case", "role", "psi0", "psi1", "psi2"};

template <std::size_t N>
void RejectUnknownKeys(const json& entry, const char* const (&known)[N], const char* what,
                       const std::string& prefix) {
    // Each key is compared with every known name. An unknown key is named with the prefix, so
    // "factor" in the second case becomes "case 2: factor".
    for (const auto& [key, value] : entry.items()) {
        bool found = false;
        for (const char* name : known) {
            found = found || key == name;
        }
        if (!found) {
            throw FieldError(prefix + key, std::string("is not a field of ") + what);
        }
    }
}

// An absent key gives the fallback with no range check. A present value must be a finite number
// within [low, high], both ends included.
double Number(const json& entry, const char* key, const std::string& field, double fallback,
              double low, double high) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return fallback;
    }
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
        throw FieldError(field, "must be a number, got " + found->dump());
    }
    const double value = found->get<double>();
    if (value < low || value > high) {
        char range[64];
        // For example, low 0 and high 10 give "must be from 0 to 10, got " followed by the JSON
        // text of the value.
        std::snprintf(range, sizeof range, "must be from %g to %g, got ", low, high);
        throw FieldError(field, range + found->dump());
    }
    return value;
}

CombinationCase ReadCase(const json& entry, std::size_t index, const std::set<int>& loadCases) {
    const std::string prefix = "case " + std::to_string(index + 1) + ": ";
    // A case that is not an object has no fields, so the fault is reported on "cases".
    if (!entry.is_object()) {
        throw FieldError("cases", "entry " + std::to_string(index + 1) +
                                      " must be an object with \"case\" and \"role\"");
    }
    RejectUnknownKeys(entry, kCaseKeys, "a combination's case", prefix);
    CombinationCase c;
    const auto number = entry.find("case");
    if (number == entry.end()) {
        throw FieldError(prefix + "case", "is missing");
    }
    // The value must be a JSON integer, so 2.0 is rejected. The bounds are checked as long long
    // before narrowing to int.
    if (!number->is_number_integer() || number->get<long long>() < 1 ||
        number->get<long long>() > std::numeric_limits<int>::max()) {
        throw FieldError(prefix + "case",
                         "must be a load case number (a whole number from 1), got " +
                             number->dump());
    }
    c.loadCase = static_cast<int>(number->get<long long>());
    if (loadCases.count(c.loadCase) == 0) {
        throw FieldError(prefix + "case", "load case " + std::to_string(c.loadCase) +
                                              " is not among the scene's loadCases");
    }
    const auto role = entry.find("role");
    if (role == entry.end()) {
        throw FieldError(prefix + "role", "is missing");
    }
    // The comparison is with a JSON string, so a role that is not text matches neither value and
    // is rejected.
    if (*role == "permanent") {
        c.role = ActionRole::Permanent;
    } else if (*role == "variable") {
        c.role = ActionRole::Variable;
    } else {
        throw FieldError(prefix + "role",
                         "must be \"permanent\" or \"variable\", got " + role->dump());
    }
    // A permanent action takes no psi, and a variable action needs all three, so the 1.0 fallbacks
    // passed to Number below are never used.
    for (const char* psi : {"psi0", "psi1", "psi2"}) {
        const bool given = entry.contains(psi);
        if (c.role == ActionRole::Permanent && given) {
            throw FieldError(prefix + psi, "belongs to a variable action only");
        }
        if (c.role == ActionRole::Variable && !given) {
            throw FieldError(prefix + psi, "is missing (a variable action needs psi0, psi1, psi2)");
        }
    }
    if (c.role == ActionRole::Variable) {
        c.psi0 = Number(entry, "psi0", prefix + "psi0", 1.0, 0.0, 1.0);
        c.psi1 = Number(entry, "psi1", prefix + "psi1", 1.0, 0.0, 1.0);
        c.psi2 = Number(entry, "psi2", prefix + "psi2", 1.0, 0.0, 1.0);
        // For example, 0.7, 0.5, 0.3 passes, while 0.5, 0.7, 0.3 fails. The fault is named on psi1
        // whichever pair breaks the order.
        if (c.psi1 > c.psi0 || c.psi2 > c.psi1) {
            throw FieldError(prefix + "psi1", "the factors must keep psi0 >= psi1 >= psi2");
        }
    }
    return c;
}

} // namespace

LoadCombination ReadCombination(const json& entry, const std::set<int>& loadCases) {
    if (!entry.is_object()) {
        throw FieldError("name", "a combination must be an object with name, kind and cases");
    }
    RejectUnknownKeys(entry, kCombinationKeys, "a combination", "");
    LoadCombination combination;
    const auto name = entry.find("name");
    if (name == entry.end()) {
        throw FieldError("name", "is missing");
    }
    if (!name->is_string() || name->get<std::string>().empty()) {
        throw FieldError("name", "must be a text that is not empty, got " + name->dump());
    }
    // The name must convert to Windows-1252 for the drawing, but it is stored in UTF-8.
    const Windows1252Conversion converted = Utf8ToWindows1252(name->get<std::string>());
    if (!converted.ok) {
        throw FieldError("name", converted.problem);
    }
    combination.name = name->get<std::string>();
    const auto kind = entry.find("kind");
    if (kind == entry.end()) {
        throw FieldError("kind", "is missing");
    }
    // A kind that is not text gives nullopt and the same message as an unknown kind name.
    const auto parsed =
        kind->is_string() ? results::CombinationKindNamed(kind->get<std::string>()) : std::nullopt;
    if (!parsed) {
        throw FieldError("kind", "must be \"uls\", \"characteristic\", \"frequent\" or "
                                 "\"quasi-permanent\", got " +
                                     kind->dump());
    }
    combination.kind = *parsed;
    // Partial factors are accepted only for "uls". Other kinds still get the defaults below, but
    // CombinationToJson never writes them.
    for (const char* gamma : {"gammaGSup", "gammaGInf", "gammaQ"}) {
        if (combination.kind != CombinationKind::Uls && entry.contains(gamma)) {
            throw FieldError(gamma, "only a \"uls\" combination takes partial factors");
        }
    }
    // Defaults are 1.35, 1.0 and 1.5, each allowed from 0 to 10.
    combination.gammaGSup = Number(entry, "gammaGSup", "gammaGSup", 1.35, 0.0, 10.0);
    combination.gammaGInf = Number(entry, "gammaGInf", "gammaGInf", 1.0, 0.0, 10.0);
    combination.gammaQ = Number(entry, "gammaQ", "gammaQ", 1.5, 0.0, 10.0);
    // Both factors are read before they are compared, so 1.2 with the default 1.35 passes, while
    // gammaGInf 1.5 with the default fails.
    if (combination.gammaGInf > combination.gammaGSup) {
        throw FieldError("gammaGInf", "must not exceed gammaGSup");
    }
    const auto cases = entry.find("cases");
    if (cases == entry.end()) {
        throw FieldError("cases", "is missing");
    }
    // An empty list is rejected, as is one longer than kMostCombinationCases.
    if (!cases->is_array() || cases->empty()) {
        throw FieldError("cases", "must be a list of one or more load cases");
    }
    if (cases->size() > kMostCombinationCases) {
        throw FieldError("cases", std::to_string(cases->size()) + " load cases; at most " +
                                      std::to_string(kMostCombinationCases) + " are accepted");
    }
    std::set<int> seen;
    for (std::size_t i = 0; i < cases->size(); ++i) {
        CombinationCase c = ReadCase((*cases)[i], i, loadCases);
        // Each case is fully checked first, then checked for a repeat; cases 1, 2, 1 fail on "case
        // 3: case".
        if (!seen.insert(c.loadCase).second) {
            throw FieldError("case " + std::to_string(i + 1) + ": case",
                             "repeats load case " + std::to_string(c.loadCase));
        }
        combination.cases.push_back(c);
    }
    return combination;
}

nlohmann::ordered_json CombinationToJson(const LoadCombination& combination) {
    // ordered_json keeps insertion order, so the output lists the name, the kind, the factors,
    // then the cases.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["name"] = combination.name;
    json["kind"] = results::CombinationKindName(combination.kind);
    if (combination.kind == CombinationKind::Uls) {
        json["gammaGSup"] = combination.gammaGSup;
        json["gammaGInf"] = combination.gammaGInf;
        json["gammaQ"] = combination.gammaQ;
    }
    json["cases"] = nlohmann::ordered_json::array();
    for (const CombinationCase& c : combination.cases) {
        nlohmann::ordered_json entry = {{"case", c.loadCase}};
        // Psi factors are written only for variable actions, matching what ReadCase accepts.
        if (c.role == ActionRole::Permanent) {
            entry["role"] = "permanent";
        } else {
            entry["role"] = "variable";
            entry["psi0"] = c.psi0;
            entry["psi1"] = c.psi1;
            entry["psi2"] = c.psi2;
        }
        json["cases"].push_back(entry);
    }
    return json;
}

} // namespace femplt
