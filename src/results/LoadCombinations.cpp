/*
 * Combines the results of characteristic load cases into EN 1990 load combinations. Categories map
 * to permanent or variable actions with psi factors, and DefaultCombinations turns categorised
 * cases into three combinations. LoadArrangements lists each distinct factor vector. Combine
 * flattens each case's results into one array of doubles in a fixed order, then builds max and min
 * per value. Permanent parts take the sup or inf factor by sign, variable parts add their
 * accompanying share and the single largest leading extra. Both sides are unflattened back into
 * copies of the first case's results. Flatten and Unflatten both rely on ForEachValue visiting
 * values in the same order.
 */
#include "results/LoadCombinations.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace femplt::results {

namespace {

struct KindName {
    CombinationKind kind;
    const char* name;
};

// Serves both name lookups; its first entry is also the fallback of CombinationKindName.
constexpr KindName kKindNames[] = {
    {CombinationKind::Uls, "uls"},
    {CombinationKind::Characteristic, "characteristic"},
    {CombinationKind::Frequent, "frequent"},
    {CombinationKind::QuasiPermanent, "quasi-permanent"},
};

// The factor of a variable case as the leading action and as an accompanying one.
struct VariableFactors {
    double leading, accompanying;
};

// In ULS with gammaQ 1.5 and psi0 0.7, this gives leading 1.5 and accompanying 1.05. In
// quasi-permanent both are psi2, so no case gains by leading. The final return is reached only for
// a value outside the enum.
VariableFactors FactorsOf(const LoadCombination& combination, const CombinationCase& c) {
    switch (combination.kind) {
    case CombinationKind::Uls:
        return {combination.gammaQ, combination.gammaQ * c.psi0};
    case CombinationKind::Characteristic:
        return {1.0, c.psi0};
    case CombinationKind::Frequent:
        return {c.psi1, c.psi2};
    case CombinationKind::QuasiPermanent:
        return {c.psi2, c.psi2};
    }
    return {0.0, 0.0};
}

// Every SLS kind takes 1.0 for permanent cases, so sup and inf coincide there.
double GammaSup(const LoadCombination& combination) {
    return combination.kind == CombinationKind::Uls ? combination.gammaGSup : 1.0;
}

double GammaInf(const LoadCombination& combination) {
    return combination.kind == CombinationKind::Uls ? combination.gammaGInf : 1.0;
}

// Every value of a load case in one fixed order, so that a combination runs over
// plain arrays; Unflatten writes them back in the same order.
template <class Values, class Visit> void ForEachValue(Values& values, Visit visit) {
    // The sums combine like every other value: the largest loads and what holds them.
    visit(values.applied);
    visit(values.selfWeightLoad);
    visit(values.supports);
    visit(values.bedding);
    visit(values.reacted);
    for (auto& d : values.displacements) {
        visit(d.w);
        visit(d.rx);
        visit(d.ry);
    }
    // Shared by centre forces and corner forces, so both contribute five values each.
    const auto forces = [&](auto& f) {
        visit(f.mx);
        visit(f.my);
        visit(f.mxy);
        visit(f.vx);
        visit(f.vy);
    };
    for (auto& f : values.centres) {
        forces(f);
    }
    for (auto& corners : values.corners) {
        for (auto& f : corners) {
            forces(f);
        }
    }
    for (auto& r : values.reactions) {
        visit(r.fz);
        visit(r.mx);
        visit(r.my);
        // A reaction's node values come after its own sums; Unflatten depends on this same order.
        for (auto& n : r.nodes) {
            visit(n.fz);
            visit(n.mx);
            visit(n.my);
            visit(n.lineForce);
        }
    }
}

std::vector<double> Flatten(const kta::ResultLoadCase& c) {
    std::vector<double> values;
    ForEachValue(c, [&](const double& v) { values.push_back(v); });
    return values;
}

void Unflatten(const std::vector<double>& values, kta::ResultLoadCase& c) {
    std::size_t i = 0;
    // values[i] is not range-checked, so values must have at least as many entries as ForEachValue
    // visits in c.
    ForEachValue(c, [&](double& v) { v = values[i++]; });
}

// Compares only vector sizes and each reaction's kind, number and node count, never the values.
bool SameShape(const kta::ResultLoadCase& a, const kta::ResultLoadCase& b) {
    if (a.displacements.size() != b.displacements.size() || a.centres.size() != b.centres.size() ||
        a.corners.size() != b.corners.size() || a.reactions.size() != b.reactions.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.reactions.size(); ++i) {
        if (a.reactions[i].kind != b.reactions[i].kind ||
            a.reactions[i].number != b.reactions[i].number ||
            a.reactions[i].nodes.size() != b.reactions[i].nodes.size()) {
            return false;
        }
    }
    return true;
}

} // namespace

// An unknown kind gives "uls".
const char* CombinationKindName(CombinationKind kind) {
    for (const KindName& k : kKindNames) {
        if (k.kind == kind) {
            return k.name;
        }
    }
    return "uls";
}

// The match is exact and case-sensitive; any other name gives nothing.
std::optional<CombinationKind> CombinationKindNamed(std::string_view name) {
    for (const KindName& k : kKindNames) {
        if (name == k.name) {
            return k.kind;
        }
    }
    return std::nullopt;
}

std::optional<CombinationCase> CategoryAction(int loadCase, int category) {
    switch (category) {
    case 1:
        // A permanent action's psi factors are 1 and are not read.
        return CombinationCase{loadCase, ActionRole::Permanent, 1.0, 1.0, 1.0};
    case 2: // imposed loads, domestic and residential (EN 1990 table A1.1, category A)
    case 3: // imposed loads, offices (category B)
        // Categories 2 and 3 share the same psi0, psi1 and psi2. Any category not listed (0, 99
        // and others) gives nothing.
        return CombinationCase{loadCase, ActionRole::Variable, 0.7, 0.5, 0.3};
    case 4: // snow, sites up to 1000 m above sea level
        return CombinationCase{loadCase, ActionRole::Variable, 0.5, 0.2, 0.0};
    case 5: // wind
        return CombinationCase{loadCase, ActionRole::Variable, 0.6, 0.2, 0.0};
    default:
        return std::nullopt;
    }
}

// Cases with unknown categories are left out, and the known ones keep their input order. Frequent
// is not among the defaults, and the gamma factors take their defaults of 1.35, 1.0 and 1.5.
std::vector<LoadCombination> DefaultCombinations(const std::vector<CategorisedLoadCase>& cases) {
    std::vector<CombinationCase> known;
    for (const CategorisedLoadCase& c : cases) {
        if (std::optional<CombinationCase> action = CategoryAction(c.number, c.category)) {
            known.push_back(*action);
        }
    }
    if (known.empty()) {
        return {};
    }
    return {
        LoadCombination{"ULS", CombinationKind::Uls, known},
        LoadCombination{"SLS characteristic", CombinationKind::Characteristic, known},
        LoadCombination{"SLS quasi-permanent", CombinationKind::QuasiPermanent, known},
    };
}

Arrangements LoadArrangements(const LoadCombination& combination) {
    std::vector<std::size_t> variables;
    for (std::size_t i = 0; i < combination.cases.size(); ++i) {
        if (combination.cases[i].role == ActionRole::Variable) {
            variables.push_back(i);
        }
    }
    Arrangements result;
    // Up to 8 variable cases are enumerated. With n = 8 each gamma pass builds 1 + 8 * 128 = 1025
    // arrangements before duplicates are removed.
    if (variables.size() > static_cast<std::size_t>(kMostEnumeratedVariables)) {
        result.enumerated = false;
        return result;
    }
    // The set drops repeats: in SLS the two gamma passes match, and in quasi-permanent every
    // choice of lead gives the same list.
    std::set<Arrangement> seen;
    const auto add = [&](Arrangement factors) {
        if (seen.insert(factors).second) {
            result.factors.push_back(std::move(factors));
        }
    };
    const std::size_t n = variables.size();
    // Example: permanent P with variable A and B in ULS, psi0 0.7. The sup pass gives [1.35,0,0],
    // [1.35,1.5,0], [1.35,0,1.5], [1.35,1.5,1.05] and [1.35,1.05,1.5]; the inf pass repeats these
    // with 1.0 for P, making 10 in all.
    for (const double gamma : {GammaSup(combination), GammaInf(combination)}) {
        Arrangement base(combination.cases.size(), 0.0);
        for (std::size_t i = 0; i < combination.cases.size(); ++i) {
            if (combination.cases[i].role == ActionRole::Permanent) {
                base[i] = gamma;
            }
        }
        add(base);
        // Bit k of mask switches variable k on; each bit that is on takes one turn as the lead.
        for (std::size_t mask = 1; mask < (std::size_t{1} << n); ++mask) {
            for (std::size_t lead = 0; lead < n; ++lead) {
                if ((mask & (std::size_t{1} << lead)) == 0) {
                    continue;
                }
                Arrangement factors = base;
                for (std::size_t k = 0; k < n; ++k) {
                    if ((mask & (std::size_t{1} << k)) != 0) {
                        const CombinationCase& c = combination.cases[variables[k]];
                        const VariableFactors f = FactorsOf(combination, c);
                        // Cases that are switched off keep factor 0.
                        factors[variables[k]] = k == lead ? f.leading : f.accompanying;
                    }
                }
                add(std::move(factors));
            }
        }
    }
    return result;
}

const kta::ResultLoadCase& CaseResults(const kta::SlabResults& results, int loadCase,
                                       const std::string& combination) {
    // The first case with a matching number wins; later duplicates are never reached.
    for (const kta::ResultLoadCase& c : results.cases) {
        if (c.number == loadCase) {
            return c;
        }
    }
    throw std::invalid_argument("combination \"" + combination + "\": load case " +
                                std::to_string(loadCase) + " has no results");
}

CombinationEnvelope Combine(const kta::SlabResults& results, const LoadCombination& combination) {
    if (combination.cases.empty()) {
        throw std::invalid_argument("combination \"" + combination.name + "\" has no load cases");
    }
    std::vector<const kta::ResultLoadCase*> cases;
    for (const CombinationCase& c : combination.cases) {
        cases.push_back(&CaseResults(results, c.loadCase, combination.name));
        // Each case is compared with the first, and the first also with itself.
        if (!SameShape(*cases.front(), *cases.back())) {
            throw std::invalid_argument("combination \"" + combination.name + "\": load case " +
                                        std::to_string(c.loadCase) +
                                        " has results of another shape than load case " +
                                        std::to_string(combination.cases.front().loadCase));
        }
    }
    // Every array is sized from the first case.
    const std::size_t count = Flatten(*cases.front()).size();
    std::vector<double> permanentMax(count, 0.0), permanentMin(count, 0.0);
    std::vector<double> accompanyingMax(count, 0.0), accompanyingMin(count, 0.0);
    // The extra a leading action adds over its accompanying value, the largest per value.
    std::vector<double> leadingMax(count, 0.0), leadingMin(count, 0.0);
    const double sup = GammaSup(combination), inf = GammaInf(combination);
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const CombinationCase& role = combination.cases[c];
        const std::vector<double> values = Flatten(*cases[c]);
        if (role.role == ActionRole::Permanent) {
            for (std::size_t i = 0; i < count; ++i) {
                const double v = values[i];
                // For ULS, v = 10 adds 13.5 to max and 10 to min, while v = -10 adds -10 to max
                // and -13.5 to min; v = 0 adds nothing.
                permanentMax[i] += v > 0.0 ? sup * v : inf * v;
                permanentMin[i] += v < 0.0 ? sup * v : inf * v;
            }
            continue;
        }
        const VariableFactors f = FactorsOf(combination, role);
        for (std::size_t i = 0; i < count; ++i) {
            const double v = values[i];
            // Only values that raise the max (or lower the min) count. The leading extra is the
            // largest single one, chosen for each value on its own. Example: ULS cases with v 4
            // and 6 give 1.05 * 10 + 0.45 * 6 = 13.2, that is 1.5 * 6 + 1.05 * 4.
            if (v > 0.0) {
                accompanyingMax[i] += f.accompanying * v;
                leadingMax[i] = std::max(leadingMax[i], (f.leading - f.accompanying) * v);
            } else if (v < 0.0) {
                accompanyingMin[i] += f.accompanying * v;
                leadingMin[i] = std::min(leadingMin[i], (f.leading - f.accompanying) * v);
            }
        }
    }
    std::vector<double> max(count), min(count);
    for (std::size_t i = 0; i < count; ++i) {
        max[i] = permanentMax[i] + accompanyingMax[i] + leadingMax[i];
        min[i] = permanentMin[i] + accompanyingMin[i] + leadingMin[i];
    }
    // Copies of the first case keep the structure Unflatten does not touch, such as reaction kinds
    // and numbers; the fields that identify a case are reset below.
    CombinationEnvelope envelope{combination.name, combination.kind, *cases.front(),
                                 *cases.front()};
    for (kta::ResultLoadCase* side : {&envelope.max, &envelope.min}) {
        side->number = 0;
        side->selfWeight = false;
        side->category = 0;
        side->factor = 1.0;
        side->name = combination.name;
    }
    Unflatten(max, envelope.max);
    Unflatten(min, envelope.min);
    return envelope;
}

} // namespace femplt::results
