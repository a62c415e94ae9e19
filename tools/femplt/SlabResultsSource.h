#pragma once

#include "femplt/DrawingContents.h"
#include "femplt/ReactionPlan.h"
#include "femplt/ResultsPrintout.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"
#include "results/LoadCombinations.h"
#include "results/MeshField.h"
#include "results/ResultView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A slab's results as the drawing keeps them, with its combinations combined: what the
// results summary, the contour plans and the report read.
namespace femplt {

class SlabResultsSource {
public:
    // nullopt when the slab has no results in the drawing. Throws CommandFailure when a
    // combination cannot be formed from them (a load case without results).
    static std::optional<SlabResultsSource> Load(const CKTA_SmartPtr<CKTA_Database>& database,
                                                 const DrawingContents& contents,
                                                 const PlacedElement& slab);

    // The same, for commands that need results: throws CommandFailure when there are none.
    static SlabResultsSource Require(const CKTA_SmartPtr<CKTA_Database>& database,
                                     const DrawingContents& contents, const PlacedElement& slab);

    const CKTA_StoredSlabResults& Results() const { return *m_results; }
    const std::vector<results::LoadCombination>& Combinations() const { return m_combinations; }
    bool OutOfDate() const { return m_outOfDate; }

    // Every load case, then every combination.
    const std::vector<results::ResultRange>& Ranges() const { return m_ranges; }
    // nullptr when there is none of that number or name.
    const results::ResultRange* CaseRange(int loadCase) const;
    const results::ResultRange* CombinationRange(const std::string& name) const;
    const results::LoadCombination* Combination(const std::string& name) const;

    // `points`: where to give the deflection as well (mm).
    SlabResultsSummary Summary(const DrawingContents& contents, const PlacedElement& slab,
                               const std::vector<PlanPointMm>& points = {}) const;

    // A quantity of a load case or a combination as a field for a picture: a plate
    // quantity ("w", "mx", ...; "mx:min" for a combination's lower envelope, which
    // otherwise shows its upper one) or a required reinforcement ("as-bottom-x", ...).
    // nullopt with the reason in `problem` when there is no such quantity, case or
    // combination.
    std::optional<results::MeshField>
    Field(const std::string& quantity, std::optional<int> loadCase, const std::string& combination,
          const DrawingContents& contents, const PlacedElement& slab, std::string& problem) const;

private:
    // Held by pointer: the ranges point into them.
    std::shared_ptr<const CKTA_StoredSlabResults> m_results;
    std::vector<results::LoadCombination> m_combinations;
    std::shared_ptr<const std::vector<results::CombinationEnvelope>> m_envelopes;
    std::vector<results::ResultRange> m_ranges;
    std::size_t m_caseCount = 0;
    bool m_outOfDate = false;
};

// `render --result reactions`: the support reactions as a plan.
inline constexpr const char* kReactionsQuantity = "reactions";

// The reactions of one side (a load case, or a combination's upper envelope): Fz at each
// column and nodal support in kN, the line force along each wall in kN/m.
ReactionPlan ReactionPlanOf(const results::ResultRange& range);

// The names `Field` knows, for messages and help.
std::string FieldQuantityNames();

// "load case 1 'Dead load'", "combination ULS (uls)". UTF-8.
std::string CaseTitle(const kta::ResultLoadCase& loadCase);
std::string CombinationTitle(const results::LoadCombination& combination);

} // namespace femplt
