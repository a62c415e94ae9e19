/*
 * Finds, for each scene element, the placements in a drawing that already stand for it, and
 * formats those matches for a message. A placement matches in one of two ways. Either the key
 * table maps its identifier to the element's key, or SameElements finds it by kind, geometry and
 * values. For the geometric test, the scene's points are split into the pieces the export would
 * place, and each piece is compared with every readable placement of the same kind. One piece with
 * no counterpart cancels the whole geometric match. Key matches come first, geometric ones are
 * added without duplicates, and each element's placements are then sorted by list number.
 */
#include "femplt/ElementMatching.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace femplt {

namespace {

using nlohmann::json;

// A scene point in plan. The height is compared only when the scene gives one.
struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
    std::optional<double> z;
};

// The plan distance must be below kSamePointDistance. The height is checked the same way only if
// the scene has one, so a scene point without z accepts any placed height.
bool SamePoint(const PlanPoint& scene, const CStdPoint3D& placed) {
    return std::hypot(scene.x - placed.x, scene.y - placed.y) < kSamePointDistance &&
           (!scene.z || std::fabs(*scene.z - placed.z) < kSamePointDistance);
}

// The placement's points as the scene gives them for its form (one piece of a
// polyline or point list).
std::vector<CStdPoint3D> PlacedPoints(const PlacedElement& element) {
    const CStdPoint3DArray& outline = element.Outline();
    std::vector<CStdPoint3D> points;
    // Each form keeps only the outline points that one scene piece can be compared with. With too
    // few outline points the result is empty, and SameGeometry never matches an empty vector.
    switch (element.kind->Form()) {
    case GeometryForm::Outline:
        for (int i = 0; i < outline.GetSize(); ++i) {
            points.push_back(outline[i]);
        }
        break;
    case GeometryForm::Position:
        if (outline.GetSize() >= 1) {
            points.push_back(outline[0]);
        }
        break;
    case GeometryForm::Segment:
    case GeometryForm::Polyline:
        if (outline.GetSize() >= 2) {
            points = {outline[0], outline[1]};
        }
        break;
    case GeometryForm::PointList:
        // The middle of the placed cross.
        if (outline.GetSize() >= 2) {
            // Midpoint of the first two outline points, at the first point's height: (0,0) and
            // (200,100) give (100,50).
            points.emplace_back((outline[0].x + outline[1].x) / 2.0,
                                (outline[0].y + outline[1].y) / 2.0, outline[0].z);
        }
        break;
    }
    return points;
}

// The same points in the same order, or the same closed outline from any corner in
// either direction.
bool SameGeometry(const std::vector<PlanPoint>& scene, const std::vector<CStdPoint3D>& placed,
                  bool closed) {
    const std::size_t n = scene.size();
    // An empty piece never matches, and neither does a point count that differs.
    if (n == 0 || placed.size() != n) {
        return false;
    }
    // An open piece is tried only from offset 0. A closed outline tries every corner as its start,
    // in both directions. For example, a backward walk with n=4 and offset 1 reads placed points
    // 1, 0, 3, 2 for i = 0..3.
    for (std::size_t offset = 0; offset < (closed ? n : 1); ++offset) {
        for (const int direction : {1, -1}) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i) {
                const std::size_t k = direction > 0 ? (offset + i) % n : (offset + n - i) % n;
                same = SamePoint(scene[i], placed[k]);
            }
            if (same) {
                return true;
            }
        }
    }
    // A line may have been placed from its end.
    if (!closed && n == 2) {
        // For an open two-point piece, the backward walk from offset 0 reads placed 0, 1 just like
        // the forward walk, so a line placed from its end needs this explicit swapped check.
        return SamePoint(scene[0], placed[1]) && SamePoint(scene[1], placed[0]);
    }
    return false;
}

bool SameValue(const json& scene, const json& placed) {
    if (scene.is_number() && placed.is_number()) {
        const double a = scene.get<double>();
        const double b = placed.get<double>();
        // Numbers agree within a relative 1e-9, scaled by the larger magnitude but never by less
        // than 1. So 1000 and 1000.0000005 match, since the tolerance is 1e-6. Any other JSON
        // values must be exactly equal, which makes a number and a string of the same digits
        // differ.
        return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
    }
    return scene == placed;
}

// Every scene value except kind, Colour and the form's geometry keys must exist among the
// placement's read fields with the same value. Fields the scene leaves out are never checked.
bool SameValues(const json& entry, const std::vector<const char*>& geometryKeys,
                const PlacedElement& element) {
    const auto& fields = element.reading.fields;
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        const json& value = item.value();
        const bool geometry = std::any_of(geometryKeys.begin(), geometryKeys.end(),
                                          [&](const char* candidate) { return key == candidate; });
        if (key == "kind" || key == "Colour" || geometry) {
            continue;
        }
        const auto placed = fields.find(key);
        if (placed == fields.end() || !SameValue(value, *placed)) {
            return false;
        }
    }
    return true;
}

// The pieces the export places: one for most forms, a segment of a polyline or a
// point of a point list each.
std::vector<std::vector<PlanPoint>> Pieces(GeometryForm form,
                                           const std::vector<ScenePoint>& points) {
    std::vector<PlanPoint> all;
    for (const ScenePoint& point : points) {
        all.push_back({point.x, point.y, point.z});
    }
    std::vector<std::vector<PlanPoint>> pieces;
    // A polyline of n points gives n-1 two-point segments, and one with fewer than two points
    // gives no pieces. A point list gives one piece per point, and every other form gives one
    // piece with all the points.
    if (form == GeometryForm::Polyline) {
        for (std::size_t i = 0; i + 1 < all.size(); ++i) {
            pieces.push_back({all[i], all[i + 1]});
        }
    } else if (form == GeometryForm::PointList) {
        for (const PlanPoint& point : all) {
            pieces.push_back({point});
        }
    } else {
        pieces.push_back(all);
    }
    return pieces;
}

std::vector<const PlacedElement*> SameElements(const SceneElement& element,
                                               const DrawingContents& contents) {
    const GeometryForm form = element.kind->Form();
    const std::vector<const char*> geometryKeys = GeometryKeys(form);
    std::vector<const PlacedElement*> found;
    // Every piece must be found at least once, and all placements matching any piece are
    // collected. A piece with no match returns empty, and so does a scene geometry that yields no
    // pieces.
    for (const std::vector<PlanPoint>& piece :
         Pieces(form, ReadSceneGeometry(form, element.entry))) {
        bool pieceFound = false;
        for (const PlacedElement& placed : contents.elements) {
            // Placements that had a read problem are never matched by geometry. Only the Outline
            // form is compared as a closed ring.
            if (placed.kind == element.kind && placed.readProblem.empty() &&
                SameGeometry(piece, PlacedPoints(placed), form == GeometryForm::Outline) &&
                SameValues(element.entry, geometryKeys, placed)) {
                pieceFound = true;
                found.push_back(&placed);
            }
        }
        if (!pieceFound) {
            return {};
        }
    }
    return found;
}

} // namespace

std::vector<SceneMatch> FindSceneInDrawing(const Scene& scene, const DrawingContents& contents,
                                           const ElementKeys& keys) {
    std::vector<SceneMatch> matches;
    for (const SceneElement& element : scene.elements) {
        SceneMatch match{&element, {}};
        // An element without a key is matched by geometry alone. With a key, every placement whose
        // identifier maps to that key is taken.
        if (!element.key.empty()) {
            for (const PlacedElement& placed : contents.elements) {
                const auto key = keys.find(placed.Identifier());
                if (key != keys.end() && key->second == element.key) {
                    match.placed.push_back(&placed);
                }
            }
        }
        // A geometric match is added only when the key lookup did not already bring that
        // placement.
        for (const PlacedElement* placed : SameElements(element, contents)) {
            if (std::find(match.placed.begin(), match.placed.end(), placed) == match.placed.end()) {
                match.placed.push_back(placed);
            }
        }
        // Elements with no placement get no entry at all, so matches can be shorter than
        // scene.elements.
        if (!match.placed.empty()) {
            std::sort(match.placed.begin(), match.placed.end(),
                      [](const auto* a, const auto* b) { return a->number < b->number; });
            matches.push_back(std::move(match));
        }
    }
    return matches;
}

std::string DescribeMatches(const std::vector<SceneMatch>& matches) {
    // A whole scene added twice would otherwise name every element.
    constexpr std::ptrdiff_t kMostNamed = 20;
    std::string text;
    for (const SceneMatch& match : matches) {
        // The match's index in the vector. From the 21st match on, the rest are summed up: 25
        // matches name 20 elements and end with "; and 5 elements more".
        if (&match - matches.data() == kMostNamed) {
            return text + "; and " + std::to_string(matches.size() - kMostNamed) + " elements more";
        }
        text += (text.empty() ? "" : "; ") + match.element->Describe() + " as ";
        for (std::size_t i = 0; i < match.placed.size(); ++i) {
            text += (i == 0 ? "#" : ", #") + std::to_string(match.placed[i]->number);
        }
    }
    return text;
}

} // namespace femplt
