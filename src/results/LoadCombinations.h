#pragma once

#include "platform/kta/SlabResults.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Combinations of the characteristic load case results after EN 1990 (6.4.3.2 for the
// fundamental ULS combination, 6.5.3 for the three SLS ones). The rules and the default
// set are documented in docs/results.md, "Combinations".
namespace femplt::results {

enum class CombinationKind { Uls, Characteristic, Frequent, QuasiPermanent };
enum class ActionRole { Permanent, Variable };

// "uls", "characteristic", "frequent", "quasi-permanent".
const char* CombinationKindName(CombinationKind kind);
std::optional<CombinationKind> CombinationKindNamed(std::string_view name);

struct CombinationCase {
    int loadCase = 0; // LcNr
    ActionRole role = ActionRole::Permanent;
    double psi0 = 1.0, psi1 = 1.0, psi2 = 1.0; // variable actions only
};

struct LoadCombination {
    std::string name;
    CombinationKind kind = CombinationKind::Uls;
    std::vector<CombinationCase> cases;
    double gammaGSup = 1.35, gammaGInf = 1.0; // ULS only; SLS takes 1.0
    double gammaQ = 1.5;                      // ULS only; 0 where favourable
};

// What a load case category says about the action; nothing for 99, 0 and unknown ones.
std::optional<CombinationCase> CategoryAction(int loadCase, int category);

struct CategorisedLoadCase {
    int number = 0;
    int category = 0;
};

// "ULS", "SLS characteristic" and "SLS quasi-permanent" over every load case whose
// category is known; empty when none is.
std::vector<LoadCombination> DefaultCombinations(const std::vector<CategorisedLoadCase>& cases);

// The factors of one load arrangement, one per entry of LoadCombination::cases.
using Arrangement = std::vector<double>;

struct Arrangements {
    std::vector<Arrangement> factors;
    // False when there are more than kMostEnumeratedVariables variable cases: then
    // `factors` is empty and a design works from the envelope (docs/results.md).
    bool enumerated = true;
};

inline constexpr int kMostEnumeratedVariables = 8;

// Every arrangement the envelope considers: all permanent cases with gamma_G,sup or
// all with gamma_G,inf, each variable case on or off, each case that is on as the
// leading one. Equal factor lists appear once.
Arrangements LoadArrangements(const LoadCombination& combination);

// The max and min envelope of a combination over the whole result set: every value
// (w, rx, ry per node; forces at centres and corners; reactions) of `max` is the
// largest, of `min` the smallest the combination gives for that value alone.
struct CombinationEnvelope {
    std::string name;
    CombinationKind kind = CombinationKind::Uls;
    kta::ResultLoadCase max, min;
};

// Throws std::invalid_argument when a case of the combination has no results or the
// load cases' results differ in shape (node, element or reaction counts).
CombinationEnvelope Combine(const kta::SlabResults& results, const LoadCombination& combination);

// The results of one load case of the set; throws std::invalid_argument naming the
// combination when there is none.
const kta::ResultLoadCase& CaseResults(const kta::SlabResults& results, int loadCase,
                                       const std::string& combination);

} // namespace femplt::results
