/*
 * Walks the drawing's elements in order and writes a warning sentence, prefixed by the element's
 * name, for values no building has; it removes nothing. An element with a read problem gets no
 * warnings and is never a partner in a double. For every other element it runs the slab checks,
 * then the load checks, then compares it with each earlier element. CheckLoad tests only the load
 * fields that LoadFieldsInUse says the analysis reads, against the kind's entry in kLoadLimits.
 * Doubled counts two elements as one when kind, load case, slab values and outline points, in any
 * order, agree within kSamePoint.
 */
#include "femplt/Plausibility.h"

#include "femplt/CheckExplanations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace femplt {

namespace {

// Points closer than this are the same point, as the analysis sees them.
constexpr double kSamePoint = 0.1; // mm

// %g keeps at most six significant digits and drops trailing zeros: 2.5 prints "2.5", 1234567
// prints "1.23457e+06".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A switch may be stored as a boolean or a number, and any nonzero number is true. A missing
// field, or one of another type such as a string, yields `otherwise`.
bool Switch(const nlohmann::ordered_json& fields, const char* name, bool otherwise) {
    const auto found = fields.find(name);
    if (found == fields.end()) {
        return otherwise;
    }
    if (found->is_boolean()) {
        return found->get<bool>();
    }
    return found->is_number() ? found->get<double>() != 0.0 : otherwise;
}

// The load values the analysis uses; a varying load ignores its uniform value and back.
std::vector<const char*> LoadFieldsInUse(const std::string& kind,
                                         const nlohmann::ordered_json& fields) {
    // Uniform is taken as true when absent, so an area load without the switch is checked on Qz
    // alone.
    if (kind == "area_load") {
        if (Switch(fields, "Uniform", true)) {
            return {"Qz"};
        }
        return {"Q1", "Q2", "Q3"};
    }
    // ConstantLoad is taken as false when absent, so both end values are checked unless the switch
    // is set.
    if (kind == "line_load") {
        if (Switch(fields, "ConstantLoad", false)) {
            return {"Qz1"};
        }
        return {"Qz1", "Qz2"};
    }
    if (kind == "point_load") {
        return {"Fz"};
    }
    // Other kinds have no checked fields, so CheckLoad never warns about them.
    return {};
}

void CheckLoad(const PlacedElement& element, std::vector<std::string>& warnings) {
    for (const LoadLimit& limit : kLoadLimits) {
        if (element.kindName != limit.kind) {
            continue;
        }
        for (const char* name : LoadFieldsInUse(element.kindName, element.reading.fields)) {
            const auto found = element.reading.fields.find(name);
            // An absent or non-numeric value is skipped, not reported.
            if (found == element.reading.fields.end() || !found->is_number()) {
                continue;
            }
            const double value = found->get<double>();
            // The size counts, not the sign: an area load of -150 kN/m² exceeds the 100 limit and
            // warns.
            if (std::fabs(value) > limit.largest) {
                warnings.push_back(NameOf(element) + ": its load " + name + " = " + Number(value) +
                                   " " + limit.unit + " is more than a building " +
                                   "carries (above " + Number(limit.largest) + " " + limit.unit +
                                   "); were the units mixed up?");
            }
        }
    }
}

void CheckSlab(const PlacedElement& element, std::vector<std::string>& warnings) {
    // Only elements with slab data and at least one outline point are checked.
    if (!element.slab || element.Outline().GetSize() == 0) {
        return;
    }
    const OutlineSummary plan = element.Summary();
    const double width = plan.maxX - plan.minX;
    const double depth = plan.maxY - plan.minY;
    // Both directions must be small: a 400 x 8000 mm strip passes, while a 6 x 8 slab (metres
    // typed as mm) warns.
    if (width < kSmallestSlabExtent && depth < kSmallestSlabExtent) {
        warnings.push_back(NameOf(element) + ": the slab measures only " + Number(width) + " x " +
                           Number(depth) + " mm; lengths are in mm, were metres or cm entered?");
    }
    const double thickness = element.slab->thickness;
    // The thickness is checked whatever the extent. A thickness of 0.2 warns as too thin and 25000
    // as too thick, with at most one of the two warnings.
    if (thickness < kThinnestSlab) {
        warnings.push_back(NameOf(element) + ": a thickness of " + Number(thickness) +
                           " mm is thinner than any slab (below " + Number(kThinnestSlab) +
                           " mm); were metres or cm entered?");
    } else if (thickness > kThickestSlab) {
        warnings.push_back(NameOf(element) + ": a thickness of " + Number(thickness) +
                           " mm is thicker than any slab (above " + Number(kThickestSlab) +
                           " mm); were the units mixed up?");
    }
}

// The tolerance applies per axis, z included, so "close" means inside a 0.2 mm box rather than a
// sphere.
bool SamePoint(const CStdPoint3D& a, const CStdPoint3D& b) {
    return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint &&
           std::fabs(a.z - b.z) < kSamePoint;
}

// The same points in any order: an outline entered from another corner is the same.
bool SameGeometry(const CStdPoint3DArray& a, const CStdPoint3DArray& b) {
    // Different point counts never match, and two empty outlines are not counted as doubles.
    if (a.GetSize() != b.GetSize() || a.GetSize() == 0) {
        return false;
    }
    // Coverage must hold both ways: a = {p, p, q} is covered by b = {p, q, r}, but r has no
    // partner in a.
    const auto covers = [](const CStdPoint3DArray& from, const CStdPoint3DArray& to) {
        for (int i = 0; i < from.GetSize(); ++i) {
            bool found = false;
            for (int j = 0; j < to.GetSize() && !found; ++j) {
                found = SamePoint(from[i], to[j]);
            }
            if (!found) {
                return false;
            }
        }
        return true;
    };
    return covers(a, b) && covers(b, a);
}

bool SameSlabValues(const PlacedElement& a, const PlacedElement& b) {
    // An element with carried slab values never matches one without them.
    if (a.reading.slabValues.has_value() != b.reading.slabValues.has_value()) {
        return false;
    }
    if (!a.reading.slabValues) {
        return true;
    }
    const CarriedSlabValues& u = *a.reading.slabValues;
    const CarriedSlabValues& v = *b.reading.slabValues;
    // kSamePoint doubles as the tolerance for these mm values.
    return std::fabs(u.thickness - v.thickness) < kSamePoint &&
           std::fabs(u.topLevel - v.topLevel) < kSamePoint &&
           std::fabs(u.supportHeight - v.supportHeight) < kSamePoint;
}

// Loads of different load cases on one area are how loads are entered; the same
// element twice in one case counts twice.
bool Doubled(const PlacedElement& a, const PlacedElement& b) {
    // A null kind never matches, and neither does an element that has a read problem.
    return a.kind != nullptr && a.kind == b.kind && a.readProblem.empty() &&
           b.readProblem.empty() && a.reading.loadCase == b.reading.loadCase &&
           SameSlabValues(a, b) && SameGeometry(a.Outline(), b.Outline());
}

} // namespace

std::vector<std::string> PlausibilityWarnings(const DrawingContents& contents) {
    std::vector<std::string> warnings;
    const std::vector<PlacedElement>& elements = contents.elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const PlacedElement& element = elements[i];
        if (!element.readProblem.empty()) {
            continue;
        }
        CheckSlab(element, warnings);
        CheckLoad(element, warnings);
        // Only earlier elements are compared, so a pair is reported once, on the later element.
        // The break keeps it to the first match, so three copies give two warnings, each naming
        // the first copy.
        for (std::size_t j = 0; j < i; ++j) {
            if (Doubled(elements[j], element)) {
                warnings.push_back(NameOf(element) + ": lies on the same points as " +
                                   NameOf(elements[j]) + "; the analysis takes both");
                break;
            }
        }
    }
    // Warnings follow element order; within one element the order is slab, then load, then double.
    return warnings;
}

} // namespace femplt
