#pragma once

#include "femplt/DrawingContents.h"
#include "results/ResultExtremes.h"
#include "results/ResultView.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The numbers an engineer reads first from a slab's results, per load case and per
// combination, in the drawing's units: deflection in mm, moments in kNm/m, shear and
// line forces in kN/m, forces in kN, coordinates in mm. Text and JSON show the same.
namespace femplt {

struct ReactionRow {
    std::string label; // as `femplt list` names the element
    std::string kind;  // "COLUMN", "WALL", "SUPPORT"
    int number = 0;
    double fzMax = 0.0, fzMin = 0.0;               // kN
    double mxMax = 0.0, mxMin = 0.0;               // kNm
    double myMax = 0.0, myMin = 0.0;               // kNm
    double length = 0.0;                           // m, walls
    double lineForceMax = 0.0, lineForceMin = 0.0; // kN/m, walls
};

// The deflection at a point the engineer asked for, taken at the nearest mesh node.
struct PointDeflection {
    double x = 0.0, y = 0.0;         // mm, as asked
    double nodeX = 0.0, nodeY = 0.0; // mm, the node
    double wMax = 0.0, wMin = 0.0;   // mm
};

struct RangeSummary {
    std::string title;
    bool envelope = false;
    std::vector<results::Extreme> extremes;
    std::vector<ReactionRow> reactions;
    std::optional<results::Equilibrium> equilibrium; // kN
    std::vector<PointDeflection> deflections;
};

struct SlabResultsSummary {
    std::string slab; // name
    std::string theory;
    int nodes = 0, elements = 0;
    bool outOfDate = false;
    std::vector<RangeSummary> ranges;
};

struct PlanPointMm {
    double x = 0.0, y = 0.0;
};

RangeSummary SummariseRange(const kta::SlabResults& results, const results::ResultRange& range,
                            const DrawingContents& contents, const PlacedElement& slab,
                            const std::vector<PlanPointMm>& points = {});

nlohmann::ordered_json SummaryJson(const SlabResultsSummary& summary);
void PrintSummary(const SlabResultsSummary& summary, std::ostream& out);

// "12.35": the one number format of results for people.
std::string FormatResult(double value);
// "12.35 / -4.10" for an envelope's max and min, the one number otherwise.
std::string FormatRange(double high, double low, bool envelope);

} // namespace femplt
