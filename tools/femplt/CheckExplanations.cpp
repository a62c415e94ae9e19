/*
 * Builds the one-line explanations that tell why an analysis loses an element. For an element that
 * no slab collects, it finds the nearest slab and says how far the element lies outside it in
 * plan, or how far its carried values or its level miss the slab's. For an element that a slab
 * does collect, it lists where the mesher leaves it out or clips it. Plan checks work on
 * PlanPoints, which PlaceAgainst measures against a slab outline with an even-odd inside test and
 * a segment distance. PlanWords then turns the resulting PlanPlace into words in whole
 * millimetres.
 */
#include "femplt/CheckExplanations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace femplt {

namespace {

// Closer than this to the slab outline counts as on it: walls along the edge are common.
constexpr double kPlanTolerance = 1.0; // mm
// The analysis's own tolerance on carried slab values.
constexpr double kValueTolerance = 0.1; // mm

// %g keeps at most six significant digits and drops trailing zeros, so 2500.0 prints "2500" and
// 0.25 prints "0.25".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// %.0f rounds to whole millimetres, so 12.6 prints "13 mm".
std::string Millimetres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f mm", value);
    return text;
}

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};

// Only the Position and PointList forms count as point elements; an element with a null kind never
// does.
bool IsPointElement(const PlacedElement& element) {
    return element.kind != nullptr && (element.kind->Form() == GeometryForm::Position ||
                                       element.kind->Form() == GeometryForm::PointList);
}

// The points the mesher places: a point element's one point, every vertex otherwise.
std::vector<PlanPoint> PlanPoints(const PlacedElement& element) {
    std::vector<PlanPoint> points;
    // A point element, a PointList included, contributes only Summary().first, and z is dropped;
    // PlaceAgainst then judges the whole element by that one point.
    if (IsPointElement(element)) {
        const CStdPoint3D point = element.Summary().first;
        points.push_back({point.x, point.y});
        return points;
    }
    for (int i = 0; i < element.Outline().GetSize(); ++i) {
        points.push_back({element.Outline()[i].x, element.Outline()[i].y});
    }
    return points;
}

// Even-odd ray cast: each edge that straddles p.y and meets the rightward ray from p toggles the
// result. The straddle test guarantees a.y != b.y, so the division never divides by zero. An empty
// outline gives false, and points exactly on an edge may fall either way, which is why OutsideBy
// also checks the distance.
bool Inside(const CStdPoint3DArray& outline, PlanPoint p) {
    bool inside = false;
    const int n = outline.GetSize();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const CStdPoint3D& a = outline[i];
        const CStdPoint3D& b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Takes the smallest distance from p to any edge, with the modulo closing the last vertex back to
// the first. p is projected onto each edge and the parameter is clamped to [0, 1]; a zero-length
// edge uses vertex a. Example: for the edge (0,0)-(10,0) and p (5,3), t is 0.5 and the distance is
// 3. An empty outline gives infinity.
double DistanceToOutline(const CStdPoint3DArray& outline, PlanPoint p) {
    double nearest = std::numeric_limits<double>::infinity();
    const int n = outline.GetSize();
    for (int i = 0; i < n; ++i) {
        const CStdPoint3D& a = outline[i];
        const CStdPoint3D& b = outline[(i + 1) % n];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0.0
                             ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0)
                             : 0.0;
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return nearest;
}

// How far the point lies outside the outline; 0 inside or on it.
double OutsideBy(const CStdPoint3DArray& outline, PlanPoint p) {
    if (Inside(outline, p)) {
        return 0.0;
    }
    const double distance = DistanceToOutline(outline, p);
    // A point 0.6 mm outside still counts as on the slab, so it gives 0.
    return distance < kPlanTolerance ? 0.0 : distance;
}

struct PlanPlace {
    double farthestOut = 0.0; // the largest distance of a point outside
    double nearestOut = 0.0;  // the smallest, when every point lies outside
    bool allOutside = false;
};

// With no points, allOutside stays false, farthestOut stays 0 and nearestOut stays infinity.
// nearestOut is 0 as soon as any point is inside, so it means something only when allOutside
// holds.
PlanPlace PlaceAgainst(const CStdPoint3DArray& outline, const std::vector<PlanPoint>& points) {
    PlanPlace place;
    place.nearestOut = std::numeric_limits<double>::infinity();
    place.allOutside = !points.empty();
    for (const PlanPoint& p : points) {
        const double out = OutsideBy(outline, p);
        place.farthestOut = std::max(place.farthestOut, out);
        place.nearestOut = std::min(place.nearestOut, out);
        place.allOutside = place.allOutside && out > 0.0;
    }
    return place;
}

std::string SlabName(const PlacedElement& slab) {
    return slab.Describe() + " \"" + slab.slab->name + "\"";
}

// Outside or over the edge, in words; empty when the element lies on the slab in plan.
std::string PlanWords(const PlanPlace& place, const PlacedElement& slab) {
    // farthestOut 0 means that every point lies inside the outline or within kPlanTolerance of it.
    if (place.farthestOut == 0.0) {
        return "";
    }
    // Example: wall vertices 300 and 800 mm out give "lies 300 mm outside"; one vertex inside and
    // another 800 mm out give "reaches 800 mm over the edge".
    if (place.allOutside) {
        return "lies " + Millimetres(place.nearestOut) + " outside " + SlabName(slab) +
               " (distance to its outline)";
    }
    return "reaches " + Millimetres(place.farthestOut) + " over the edge of " + SlabName(slab);
}

// A sum of absolute differences used only to break ties between slabs; supportHeight is compared
// with secondLevel. Example: thickness 200 against 250, equal top levels and support 0 against 10
// give 60.
double ValueMiss(const CarriedSlabValues& v, const SlabData& s) {
    return std::fabs(v.thickness - s.thickness) + std::fabs(v.topLevel - s.topLevel) +
           std::fabs(v.supportHeight - s.secondLevel);
}

// Names only the values off by kValueTolerance or more, comma-separated in a fixed order; it
// returns empty when all three agree.
std::string ValueDifferences(const CarriedSlabValues& v, const SlabData& s) {
    std::string text;
    const auto compare = [&text](const char* name, double carried, double slab) {
        if (std::fabs(carried - slab) < kValueTolerance) {
            return;
        }
        text += std::string(text.empty() ? "" : ", ") + name + " " + Number(carried) + " against " +
                Number(slab) + " (off by " + Millimetres(std::fabs(carried - slab)) + ")";
    };
    compare("thickness", v.thickness, s.thickness);
    compare("top level", v.topLevel, s.topLevel);
    compare("support height", v.supportHeight, s.secondLevel);
    return text;
}

std::string CarriedValues(const CarriedSlabValues& v) {
    return "its slab values (thickness " + Number(v.thickness) + ", top level " +
           Number(v.topLevel) + ", support height " + Number(v.supportHeight) + ") match no slab";
}

// Needs element.reading.slabValues to be set. The chosen slab is the one with the smallest
// farthestOut, with ties going to the smaller ValueMiss, and the first slab seen keeps an exact
// tie. The short-circuit on nearest == nullptr keeps the loop from reading nearest->slab before a
// slab is chosen.
std::string WhyByValues(const DrawingContents& contents, const PlacedElement& element) {
    const CarriedSlabValues& values = *element.reading.slabValues;
    const std::vector<PlanPoint> points = PlanPoints(element);
    const PlacedElement* nearest = nullptr;
    PlanPlace nearestPlace;
    for (const PlacedElement* slab : contents.Slabs()) {
        const PlanPlace place = PlaceAgainst(slab->Outline(), points);
        const bool closer = nearest == nullptr || place.farthestOut < nearestPlace.farthestOut ||
                            (place.farthestOut == nearestPlace.farthestOut &&
                             ValueMiss(values, *slab->slab) < ValueMiss(values, *nearest->slab));
        if (closer) {
            nearest = slab;
            nearestPlace = place;
        }
    }
    if (nearest == nullptr) {
        return CarriedValues(values) + " (the drawing has no slab); no analysis collects it";
    }
    // When the nearest slab is still missed in plan, the plan words lead. Otherwise the element is
    // on the slab, so only its values can keep the slab from collecting it.
    const std::string plan = PlanWords(nearestPlace, *nearest);
    if (!plan.empty()) {
        return plan + "; " + CarriedValues(values) + "; no analysis collects it";
    }
    return "lies on " + SlabName(*nearest) + " in plan, but " + CarriedValues(values) + ": " +
           ValueDifferences(values, *nearest->slab) + "; no analysis collects it";
}

std::string WhyByLevel(const DrawingContents& contents, const PlacedElement& element) {
    // The level is the z of the first outline vertex, so the caller must pass a non-empty outline.
    // The nearest slab is the one whose mid-plane is closest to that level, and the first slab
    // wins a tie.
    const double level = element.Outline()[0].z;
    std::string text = "its level " + Number(level) + " is no slab's mid-plane";
    const PlacedElement* nearest = nullptr;
    for (const PlacedElement* slab : contents.Slabs()) {
        if (nearest == nullptr || std::fabs(slab->slab->MidLevel() - level) <
                                      std::fabs(nearest->slab->MidLevel() - level)) {
            nearest = slab;
        }
    }
    if (nearest != nullptr) {
        const double mid = nearest->slab->MidLevel();
        text += " (" + SlabName(*nearest) + " has it at " + Number(mid) + ", off by " +
                Millimetres(std::fabs(level - mid)) + ")";
    }
    return text + "; no analysis collects it";
}

// The kinds the mesher builds into the slab's layout, loads included; the drawing-only
// regions are shown apart from it.
bool MeshedIntoLayout(const PlacedElement& element) {
    // Null kinds and slabs themselves never count; the two drawing-only kinds are excluded by
    // exact name.
    if (element.kind == nullptr || element.kind->Tie() == SlabTie::IsSlab) {
        return false;
    }
    const std::string name = element.kind->Name();
    return name != "reinforcement_region" && name != "span_direction";
}

bool IsOpening(const PlacedElement& element) {
    return element.kind != nullptr && std::string(element.kind->Name()) == "opening";
}

} // namespace

// The text follows the pattern Describe, then the Summary text in parentheses, then the
// identifier.
std::string NameOf(const PlacedElement& element) {
    return element.Describe() + " (" + element.Summary().Text() + ") " + element.Identifier();
}

// Carried slab values take precedence over the by-level rule. When neither applies, the result is
// an empty string.
std::string WhyNoSlabCollects(const DrawingContents& contents, const PlacedElement& element) {
    if (element.reading.slabValues) {
        return WhyByValues(contents, element);
    }
    if (element.kind != nullptr && element.kind->Tie() == SlabTie::ByLevel &&
        element.Outline().GetSize() > 0) {
        return WhyByLevel(contents, element);
    }
    return "";
}

std::vector<std::string> MesherLosses(const DrawingContents& contents,
                                      const PlacedElement& element) {
    std::vector<std::string> losses;
    // Kinds that are not meshed into the layout never report a mesher loss.
    if (!MeshedIntoLayout(element)) {
        return losses;
    }
    const std::vector<PlanPoint> points = PlanPoints(element);
    // Each slab that collects the element is checked separately, so the element can give one line
    // per slab.
    for (const PlacedElement* slab : CollectingSlabs(contents, element)) {
        const PlanPlace place = PlaceAgainst(slab->Outline(), points);
        const std::string plan = PlanWords(place, *slab);
        if (!plan.empty()) {
            losses.push_back(
                plan + (place.allOutside ? "; the mesher leaves it out" : "; the mesher clips it"));
            continue;
        }
        // The opening test applies only to point elements, and then only to their first point; an
        // element over the edge has already been reported by the continue above.
        if (!IsPointElement(element) || points.empty()) {
            continue;
        }
        // Openings with fewer than three vertices enclose no area and are skipped. Only an opening
        // collected by this same slab counts, and the first such opening ends the search, so a
        // slab adds at most one line here.
        for (const PlacedElement& opening : contents.elements) {
            if (!IsOpening(opening) || opening.Outline().GetSize() < 3 ||
                !Inside(opening.Outline(), points.front())) {
                continue;
            }
            const std::vector<const PlacedElement*> owners = CollectingSlabs(contents, opening);
            if (std::find(owners.begin(), owners.end(), slab) != owners.end()) {
                losses.push_back("lies inside " + NameOf(opening) + " of " + SlabName(*slab) +
                                 "; the mesher leaves it out");
                break;
            }
        }
    }
    return losses;
}

} // namespace femplt
