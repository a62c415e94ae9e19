/*
 * Loads a slab's stored FEM results from the drawing and combines them by the drawing's load
 * combinations. It then serves them as ranges, plan fields, summaries and reaction plans. Load
 * builds a single list of ranges: every load case first, then one envelope range per combination.
 * m_caseCount marks where the combinations start, so CaseRange and CombinationRange index into the
 * same vector. Field turns a quantity name into a mesh field. That is either a plate quantity read
 * from a range, or a required reinforcement designed from the results for the chosen case or
 * combination.
 */
#include "femplt/SlabResultsSource.h"

#include "femplt/CommandErrors.h"
#include "femplt/DesignSections.h"
#include "femplt/FemSettingsStore.h"
#include "femplt/RunSources.h"
#include "femplt/Windows1252.h"

#include "results/ResultFields.h"
#include "results/ResultQuantities.h"

#include "analysis/ExportUnits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace femplt {

// Load case 3 named "Wind", for example, gives: load case 3 "Wind". Only the stored name is
// converted from Windows-1252.
std::string CaseTitle(const kta::ResultLoadCase& loadCase) {
    return "load case " + std::to_string(loadCase.number) + " \"" +
           Windows1252ToUtf8(loadCase.name) + "\"";
}

// The combination's name is used as it is, with its kind's name in parentheses.
std::string CombinationTitle(const results::LoadCombination& combination) {
    return "combination \"" + combination.name + "\" (" +
           results::CombinationKindName(combination.kind) + ")";
}

namespace {

// Maps a reinforcement quantity name, as a user types it, to the layer that SteelField takes from
// a design.
struct SteelQuantity {
    const char* name;
    results::SteelLayer layer;
};
constexpr std::array<SteelQuantity, 4> kSteelQuantities{{
    {"as-bottom-x", results::SteelLayer::BottomX},
    {"as-bottom-y", results::SteelLayer::BottomY},
    {"as-top-x", results::SteelLayer::TopX},
    {"as-top-y", results::SteelLayer::TopY},
}};

} // namespace

// Lists the plate quantities in PlateQuantities order, then the four steel names, all separated by
// ", ".
std::string FieldQuantityNames() {
    std::string names;
    for (const results::Quantity& quantity : results::PlateQuantities()) {
        names += (names.empty() ? "" : ", ") + std::string(quantity.name);
    }
    for (const SteelQuantity& steel : kSteelQuantities) {
        names += std::string(", ") + steel.name;
    }
    return names;
}

// Reads only range.upper, so for a combination only the upper envelope's reactions appear. With no
// reactions on that side, the plan has a title and units but no columns and no walls.
ReactionPlan ReactionPlanOf(const results::ResultRange& range) {
    ReactionPlan plan;
    plan.title = range.title;
    plan.columnUnit = "kN";
    plan.wallUnit = "kN/m";
    if (!range.upper.reactions) {
        return plan;
    }
    for (const kta::ResultReaction& reaction : *range.upper.reactions) {
        // Reactions without nodes are skipped. Any kind other than "WALL" is drawn as a point at
        // its first node, carrying its Fz.
        if (reaction.nodes.empty()) {
            continue;
        }
        if (reaction.kind != "WALL") {
            const kta::ResultReactionNode& node = reaction.nodes.front();
            plan.columns.push_back({{units::Mm(node.x), units::Mm(node.y)}, reaction.fz});
            continue;
        }
        // Along the axis from one end: the node farthest from the first is the other end.
        std::vector<kta::ResultReactionNode> nodes = reaction.nodes;
        const auto& first = nodes.front();
        const auto far =
            std::max_element(nodes.begin(), nodes.end(), [&](const auto& a, const auto& b) {
                return std::hypot(a.x - first.x, a.y - first.y) <
                       std::hypot(b.x - first.x, b.y - first.y);
            });
        // Nodes are ordered by their projection onto the vector from the first node to the
        // farthest one. For example, with first (0,0) and far (4,0), the nodes (4,0), (2,0) and
        // (1,0) project to 16, 8 and 4, giving the order (0,0), (1,0), (2,0), (4,0). If all nodes
        // coincide, every projection is 0 and the sort imposes no order.
        const double ux = far->x - first.x, uy = far->y - first.y;
        const double x0 = first.x, y0 = first.y;
        std::sort(nodes.begin(), nodes.end(), [&](const auto& a, const auto& b) {
            return (a.x - x0) * ux + (a.y - y0) * uy < (b.x - x0) * ux + (b.y - y0) * uy;
        });
        WallLineForce wall;
        for (const kta::ResultReactionNode& node : nodes) {
            // Positions are converted with units::Mm and line forces with units::KnPerM, giving
            // one value per axis point in axis order.
            wall.axis.push_back({units::Mm(node.x), units::Mm(node.y)});
            wall.values.push_back(units::KnPerM(node.lineForce));
        }
        plan.walls.push_back(std::move(wall));
    }
    return plan;
}

std::optional<SlabResultsSource>
SlabResultsSource::Load(const CKTA_SmartPtr<CKTA_Database>& database,
                        const DrawingContents& contents, const PlacedElement& slab) {
    // The stored results are looked up by the placement's UUID. When there are none, nothing else
    // is built.
    auto stored =
        CKTA_Service_BasisMacroPlacement::GetSlabResults(database, slab.placement->GetKTA_UUID());
    if (!stored) {
        return std::nullopt;
    }
    SlabResultsSource source;
    source.m_results = std::make_shared<const CKTA_StoredSlabResults>(std::move(*stored));
    source.m_combinations = DrawingCombinations(contents.settings);
    // The staleness flag is stored here and passed on unchanged by Summary.
    source.m_outOfDate = StalenessOf(database, contents, slab).results;

    auto envelopes = std::make_shared<std::vector<results::CombinationEnvelope>>();
    // Combinations are combined in order, so envelope c belongs to m_combinations[c].
    // CombinationRange and Field rely on that pairing. An invalid_argument from Combine becomes a
    // CommandFailure that names the slab.
    for (const results::LoadCombination& combination : source.m_combinations) {
        try {
            envelopes->push_back(results::Combine(*source.m_results, combination));
        } catch (const std::invalid_argument& error) {
            throw CommandFailure("the results of slab \"" + slab.slab->name +
                                 "\" cannot be combined: " + error.what());
        }
    }
    source.m_envelopes = envelopes;
    // Case ranges are pushed first, so ranges[i] for i below m_caseCount matches
    // m_results->cases[i].
    for (const kta::ResultLoadCase& loadCase : source.m_results->cases) {
        source.m_ranges.push_back(results::CaseRange(loadCase, CaseTitle(loadCase)));
    }
    source.m_caseCount = source.m_ranges.size();
    for (std::size_t c = 0; c < envelopes->size(); ++c) {
        const results::CombinationEnvelope& envelope = (*envelopes)[c];
        // Each combination's max becomes the range's upper side and its min the lower side.
        source.m_ranges.push_back(results::EnvelopeRange(
            envelope.max, envelope.min, CombinationTitle(source.m_combinations[c])));
    }
    return source;
}

SlabResultsSource SlabResultsSource::Require(const CKTA_SmartPtr<CKTA_Database>& database,
                                             const DrawingContents& contents,
                                             const PlacedElement& slab) {
    auto source = Load(database, contents, slab);
    if (!source) {
        throw CommandFailure("slab \"" + slab.slab->name +
                             "\" has no results in the drawing (femplt results computes them)");
    }
    return std::move(*source);
}

// Searches only the first m_caseCount ranges, matching by load-case number. If two cases share a
// number, the first one is returned.
const results::ResultRange* SlabResultsSource::CaseRange(int loadCase) const {
    for (std::size_t i = 0; i < m_caseCount; ++i) {
        if (m_results->cases[i].number == loadCase) {
            return &m_ranges[i];
        }
    }
    return nullptr;
}

// Combination c sits at m_caseCount + c. With 3 load cases, for example, the second combination is
// m_ranges[4].
const results::ResultRange* SlabResultsSource::CombinationRange(const std::string& name) const {
    for (std::size_t c = 0; c < m_combinations.size(); ++c) {
        if (m_combinations[c].name == name) {
            return &m_ranges[m_caseCount + c];
        }
    }
    return nullptr;
}

const results::LoadCombination* SlabResultsSource::Combination(const std::string& name) const {
    for (const results::LoadCombination& combination : m_combinations) {
        if (combination.name == name) {
            return &combination;
        }
    }
    return nullptr;
}

std::optional<results::MeshField>
SlabResultsSource::Field(const std::string& quantity, std::optional<int> loadCase,
                         const std::string& combination, const DrawingContents& contents,
                         const PlacedElement& slab, std::string& problem) const {
    std::string name = quantity;
    bool lower = false;
    // Strips a trailing ":min" or ":max" and records which one it was, so "mx:min" becomes "mx"
    // with lower set. A name that is only the suffix is left whole, because it must be longer than
    // the suffix.
    for (const auto& [suffix, isLower] : {std::pair{":min", true}, std::pair{":max", false}}) {
        const std::string end(suffix);
        if (name.size() > end.size() &&
            name.compare(name.size() - end.size(), end.size(), end) == 0) {
            name.resize(name.size() - end.size());
            lower = isLower;
        }
    }
    const results::ResultRange* range =
        loadCase ? CaseRange(*loadCase) : CombinationRange(combination);
    if (!range) {
        problem = loadCase ? "the results have no load case " + std::to_string(*loadCase)
                           : "the drawing has no combination \"" + combination + "\"";
        return std::nullopt;
    }
    // Plate quantities are tried before steel ones. Only envelope ranges get ", min" or ", max"
    // added to the title.
    if (const results::Quantity* plate = results::FindQuantity(name)) {
        std::string title = range->title;
        if (range->envelope) {
            title += lower ? ", min" : ", max";
        }
        return results::FieldOf(*m_results, lower ? range->lower : range->upper, *plate, title);
    }
    for (const SteelQuantity& steel : kSteelQuantities) {
        if (name != steel.name) {
            continue;
        }
        // Steel needs design sections built from the contents. Combination(combination) cannot be
        // null here, because CombinationRange has just found the same name.
        const DesignSections sections = SectionsForDesign(contents, slab, *m_results);
        try {
            const results::ReinforcementDesign design =
                loadCase ? results::DesignReinforcement(*m_results, *loadCase, sections.nodes)
                         : results::DesignReinforcement(*m_results, *Combination(combination),
                                                        sections.nodes);
            results::MeshField field = results::SteelField(design, steel.layer);
            field.title = "required reinforcement, " + range->title;
            return field;
        } catch (const std::invalid_argument& error) {
            problem = error.what();
            return std::nullopt;
        }
    }
    // Reached when the stripped name is neither a plate nor a steel quantity. The message quotes
    // the name as it was given, suffix included.
    problem = "no result is called \"" + quantity + "\" (known: " + FieldQuantityNames() + ")";
    return std::nullopt;
}

// Adds one summary entry per range, in m_ranges order (load cases, then combinations), each also
// evaluated at the given points.
SlabResultsSummary SlabResultsSource::Summary(const DrawingContents& contents,
                                              const PlacedElement& slab,
                                              const std::vector<PlanPointMm>& points) const {
    SlabResultsSummary summary;
    summary.slab = slab.slab->name;
    summary.theory = m_results->theory;
    summary.nodes = static_cast<int>(m_results->nodes.size());
    summary.elements = static_cast<int>(m_results->elements.size());
    summary.outOfDate = m_outOfDate;
    for (const results::ResultRange& range : m_ranges) {
        summary.ranges.push_back(SummariseRange(*m_results, range, contents, slab, points));
    }
    return summary;
}

} // namespace femplt
