#include "femplt/ResultsPrintout.h"

#include "analysis/ExportUnits.h"
#include "femplt/ReactionOwners.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace femplt {

namespace {

using Json = nlohmann::ordered_json;

ReactionRow RowOf(const kta::ResultReaction& upper, const kta::ResultReaction& lower,
                  const DrawingContents& contents, const PlacedElement& slab) {
    ReactionRow row;
    row.label = ReactionLabel(ReactionOwner(contents, slab, upper), upper);
    row.kind = upper.kind;
    row.number = upper.number;
    row.fzMax = upper.fz;
    row.fzMin = lower.fz;
    row.mxMax = units::KnM(upper.mx);
    row.mxMin = units::KnM(lower.mx);
    row.myMax = units::KnM(upper.my);
    row.myMin = units::KnM(lower.my);
    if (upper.kind == "WALL") {
        bool first = true;
        for (std::size_t n = 0; n < upper.nodes.size(); ++n) {
            row.length += upper.nodes[n].length / units::kCmPerM;
            const double high = units::KnPerM(upper.nodes[n].lineForce);
            const double low =
                units::KnPerM(n < lower.nodes.size() ? lower.nodes[n].lineForce : high);
            row.lineForceMax = first ? high : std::max(row.lineForceMax, high);
            row.lineForceMin = first ? low : std::min(row.lineForceMin, low);
            first = false;
        }
    }
    return row;
}

Json ExtremeJson(const results::Extreme& extreme) {
    return Json{{"quantity", extreme.quantity->name},
                {"unit", extreme.quantity->unit},
                {"extreme", extreme.maximum ? "max" : "min"},
                {"value", extreme.value},
                {"x", extreme.x},
                {"y", extreme.y},
                {"node", extreme.node + 1}};
}

Json ReactionJson(const ReactionRow& row, bool envelope) {
    Json json{{"label", row.label}, {"kind", row.kind}, {"number", row.number}};
    if (envelope) {
        json["Fz"] = {{"max", row.fzMax}, {"min", row.fzMin}};
        json["Mx"] = {{"max", row.mxMax}, {"min", row.mxMin}};
        json["My"] = {{"max", row.myMax}, {"min", row.myMin}};
    } else {
        json["Fz"] = row.fzMax;
        json["Mx"] = row.mxMax;
        json["My"] = row.myMax;
    }
    if (row.kind == "WALL") {
        json["length"] = row.length;
        json["lineForce"] = {{"max", row.lineForceMax}, {"min", row.lineForceMin}};
    }
    return json;
}

std::string Padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

} // namespace

std::string FormatResult(double value) {
    char text[32];
    const double magnitude = std::fabs(value);
    if (magnitude != 0.0 && (magnitude < 0.01 || magnitude >= 1e7)) {
        std::snprintf(text, sizeof text, "%.3g", value);
    } else {
        std::snprintf(text, sizeof text, "%.2f", value);
    }
    return std::string(text) == "-0.00" ? "0.00" : text;
}

std::string FormatRange(double high, double low, bool envelope) {
    return envelope ? FormatResult(high) + " / " + FormatResult(low) : FormatResult(high);
}

RangeSummary SummariseRange(const kta::SlabResults& results, const results::ResultRange& range,
                            const DrawingContents& contents, const PlacedElement& slab,
                            const std::vector<PlanPointMm>& points) {
    RangeSummary summary;
    summary.title = range.title;
    summary.envelope = range.envelope;
    summary.extremes = results::ExtremesOf(results, range);
    summary.equilibrium = range.equilibrium;
    for (const PlanPointMm& point : points) {
        std::size_t nearest = results.nodes.size();
        double best = 0.0;
        for (std::size_t n = 0; n < results.nodes.size(); ++n) {
            const double distance = std::hypot(units::Mm(results.nodes[n].x) - point.x,
                                               units::Mm(results.nodes[n].y) - point.y);
            if (nearest == results.nodes.size() || distance < best) {
                nearest = n;
                best = distance;
            }
        }
        if (nearest < range.upper.w.size() && nearest < range.lower.w.size()) {
            summary.deflections.push_back({point.x, point.y, units::Mm(results.nodes[nearest].x),
                                           units::Mm(results.nodes[nearest].y),
                                           units::Mm(range.upper.w[nearest]),
                                           units::Mm(range.lower.w[nearest])});
        }
    }
    if (range.upper.reactions && range.lower.reactions) {
        const auto& upper = *range.upper.reactions;
        const auto& lower = *range.lower.reactions;
        for (std::size_t r = 0; r < upper.size(); ++r) {
            summary.reactions.push_back(
                RowOf(upper[r], r < lower.size() ? lower[r] : upper[r], contents, slab));
        }
    }
    return summary;
}

Json SummaryJson(const SlabResultsSummary& summary) {
    Json json{{"slab", summary.slab},
              {"theory", summary.theory},
              {"nodes", summary.nodes},
              {"elements", summary.elements},
              {"outOfDate", summary.outOfDate},
              {"units",
               {{"coordinates", "mm"},
                {"w", "mm"},
                {"moments", "kNm/m"},
                {"shear", "kN/m"},
                {"Fz", "kN"},
                {"Mx, My", "kNm"},
                {"lineForce", "kN/m"},
                {"length", "m"}}},
              {"ranges", Json::array()}};
    for (const RangeSummary& range : summary.ranges) {
        Json entry{{"title", range.title}, {"envelope", range.envelope}};
        entry["extremes"] = Json::array();
        for (const results::Extreme& extreme : range.extremes) {
            entry["extremes"].push_back(ExtremeJson(extreme));
        }
        entry["reactions"] = Json::array();
        for (const ReactionRow& row : range.reactions) {
            entry["reactions"].push_back(ReactionJson(row, range.envelope));
        }
        if (!range.deflections.empty()) {
            entry["deflections"] = Json::array();
            for (const PointDeflection& point : range.deflections) {
                Json at{
                    {"x", point.x}, {"y", point.y}, {"nodeX", point.nodeX}, {"nodeY", point.nodeY}};
                if (range.envelope) {
                    at["w"] = {{"max", point.wMax}, {"min", point.wMin}};
                } else {
                    at["w"] = point.wMax;
                }
                entry["deflections"].push_back(at);
            }
        }
        if (range.equilibrium) {
            entry["equilibrium"] = {{"loads", range.equilibrium->applied},
                                    {"reactions", range.equilibrium->reacted}};
        }
        json["ranges"].push_back(entry);
    }
    return json;
}

void PrintSummary(const SlabResultsSummary& summary, std::ostream& out) {
    out << "results of slab \"" << summary.slab << "\" (" << summary.nodes << " nodes, "
        << summary.elements << " elements, "
        << (summary.theory == "THICK" ? "thick plate" : "thin plate") << ")\n";
    if (summary.outOfDate) {
        out << "  note: these results are out of date: the slab changed since they were "
               "computed\n";
    }
    out << "  units: w mm, moments kNm/m, shear kN/m, forces kN, reaction moments kNm, "
           "coordinates mm\n";
    for (const RangeSummary& range : summary.ranges) {
        out << "\n"
            << range.title << (range.envelope ? " (max / min of the envelope)" : "") << "\n";
        for (const results::Extreme& extreme : range.extremes) {
            out << "  " << Padded(std::string(extreme.quantity->name), 4)
                << (extreme.maximum ? "max " : "min ") << Padded(FormatResult(extreme.value), 10)
                << " " << Padded(std::string(extreme.quantity->unit), 6) << " at ("
                << FormatResult(extreme.x) << ", " << FormatResult(extreme.y) << ")\n";
        }
        // Point supports first, then walls, each under its own head line.
        for (const bool walls : {false, true}) {
            bool header = false;
            for (const ReactionRow& row : range.reactions) {
                if ((row.kind == "WALL") != walls) {
                    continue;
                }
                if (!header) {
                    out << (walls ? "  walls: Fz [kN], line force max / min [kN/m], length [m]\n"
                                  : "  reactions: Fz [kN], Mx, My [kNm]\n");
                    header = true;
                }
                out << "    " << Padded(row.label, 28) << " Fz "
                    << Padded(FormatRange(row.fzMax, row.fzMin, range.envelope), 20);
                if (walls) {
                    out << " line force " << FormatResult(row.lineForceMax) << " / "
                        << FormatResult(row.lineForceMin) << "  length " << FormatResult(row.length)
                        << "\n";
                } else {
                    out << " Mx " << Padded(FormatRange(row.mxMax, row.mxMin, range.envelope), 18)
                        << " My " << FormatRange(row.myMax, row.myMin, range.envelope) << "\n";
                }
            }
        }
        for (const PointDeflection& point : range.deflections) {
            out << "  w at (" << FormatResult(point.x) << ", " << FormatResult(point.y)
                << "): " << FormatRange(point.wMax, point.wMin, range.envelope) << " mm (node at ("
                << FormatResult(point.nodeX) << ", " << FormatResult(point.nodeY) << "))\n";
        }
        if (range.equilibrium) {
            const double loads = range.equilibrium->applied, held = range.equilibrium->reacted;
            out << "  equilibrium: loads " << FormatResult(loads) << " kN, reactions "
                << FormatResult(held) << " kN, difference " << FormatResult(loads - held)
                << " kN\n";
        }
    }
}

} // namespace femplt
