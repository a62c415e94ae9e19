/*
 * Turns a drawing's placed elements into a PlanPicture of plain coordinates, colours and layer
 * names. BuildPlanPicture keeps the elements that Shows lets through. A mesh becomes a wire from
 * its body slide. Any other element gives the fillings and lines of its plan slide and its owned
 * texts, and an element with a slab also gives the error points of a failed mesh run. Geometry
 * goes through the placement's matrix. NameLoadCases is a separate later step over the finished
 * picture.
 */
#include "femplt/PlanPicture.h"

#include "femplt/MeshWire.h"
#include "femplt/RunErrorStore.h"
#include "femplt/Windows1252.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"

#include <cstdint>

namespace femplt {

namespace {

// The view type of a macro's plan slide.
constexpr int kPlanSlideViewType = 1;

// The placement's matrix transforms copies of the coordinates in place. Z is then dropped, so the
// plan is the projection onto x and y.
PlanPoint Placed(const CKTA_BIE_MacroPlacement& placement, double x, double y, double z = 0.0) {
    placement.Style()->Matrix()->TransformPoint(x, y, z);
    return {x, y};
}

// An object without 2D polyline geometry yields no points.
std::vector<PlanPoint> PolylinePoints(const CKTA_BIE_MacroPlacement& placement,
                                      const CKTA_DBObject& object) {
    std::vector<PlanPoint> points;
    if (const auto polyline = object.GetGeometry<CKTA_GeoPolyline2D>()) {
        for (const CKTA_GeoPoint2D& point : polyline->Points()) {
            points.push_back(Placed(placement, point.X(), point.Y()));
        }
    }
    return points;
}

// Only slides of the plan view type count. Fillings take their style's first colour, while lines
// take the placement's colour.
void AddPlanSymbol(const PlacedElement& element, PlanPicture& picture) {
    const CKTA_BIE_MacroPlacement& placement = *element.placement;
    const auto macro = placement.GetMacro();
    if (!macro) {
        return;
    }
    const CKTA_Color colour = placement.GetCommonStyle()->Color();
    const char* layer = LayerOf(element.subType);
    for (const auto& slide : macro->GetMacroSlides()) {
        if (slide->Style()->ViewType() != kPlanSlideViewType) {
            continue;
        }
        for (const auto& object : slide->GetObjects()) {
            if (const auto filling = CKTA_SmartPtr<CKTA_BasisFilling>::DynamicCast(object)) {
                picture.fillings.push_back({PolylinePoints(placement, *filling),
                                            filling->Style()->FirstColor(), true, layer});
            } else if (CKTA_SmartPtr<CKTA_BasisPolyline2D>::DynamicCast(object)) {
                std::vector<PlanPoint> points = PolylinePoints(placement, *object);
                // A column's section outlines are stored open; they are closed figures.
                if (element.subType == subtype::kColumn && points.size() >= 3) {
                    points.push_back(points.front());
                }
                if (element.subType == subtype::kColumn) {
                    // The outline is copied into columns or openings before it is moved into
                    // lines, so this order must stay.
                    picture.columns.push_back(points);
                }
                if (element.subType == subtype::kOpening) {
                    picture.openings.push_back(points);
                }
                picture.lines.push_back({std::move(points), colour, false, layer});
            }
        }
    }
}

// The mesh has no plan slide: its wire is the body, every element edge once.
void AddMeshWire(const PlacedElement& mesh, PlanPicture& picture) {
    const CKTA_BIE_MacroPlacement& placement = *mesh.placement;
    const auto macro = placement.GetMacro();
    if (!macro) {
        return;
    }
    // All bodies of the mesh share one node list and one edge list in a single PlanMesh.
    PlanMesh wire{{}, {}, placement.GetCommonStyle()->Color()};
    std::vector<PlanPoint>& nodes = wire.nodes;
    std::vector<MeshEdge>& pairs = wire.edges;
    for (const auto& slide : macro->GetMacroSlides()) {
        if (slide->Style()->ViewType() != kBodySlideViewType) {
            continue;
        }
        for (const auto& object : slide->GetObjects()) {
            const auto body = object->GetGeometry<CKTA_GeoPolyhedron3D>();
            if (!body) {
                continue;
            }
            const std::vector<double>& xyz = body->Points();
            // Points() holds three doubles per point, so point i is at 3i, 3i+1 and 3i+2.
            const auto count = static_cast<std::size_t>(body->GetCountOfPoints());
            // Edges from UniqueEdges index this body's own points, so they are shifted by the
            // nodes already stored. For example, after a first body of 8 points, edge (0,1) of the
            // second body becomes (8,9).
            const auto first = static_cast<std::uint32_t>(nodes.size());
            nodes.reserve(nodes.size() + count);
            for (std::size_t i = 0; i < count; ++i) {
                nodes.push_back(Placed(placement, xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]));
            }
            std::vector<MeshEdge> unique = UniqueEdges(body->GetEdges(), count);
            for (MeshEdge& edge : unique) {
                edge = {edge.a + first, edge.b + first};
            }
            // The first body's edges are moved in rather than copied.
            if (pairs.empty()) {
                pairs = std::move(unique);
            } else {
                pairs.insert(pairs.end(), unique.begin(), unique.end());
            }
        }
    }
    picture.meshes.push_back(std::move(wire));
}

void AddLabels(const PlacedElement& element, PlanPicture& picture) {
    for (const auto& owned : element.placement->GetOwnedObjects()) {
        const auto text = CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(owned);
        if (!text) {
            continue;
        }
        const auto style = text->Style();
        // The angle is 0 when the style has none, and the load case comes from the element's
        // reading.
        picture.labels.push_back({{text->GetInsertionPoint()->X(), text->GetInsertionPoint()->Y()},
                                  VisibleLabelText(text->GetText()),
                                  style->StartPointDef(),
                                  style->HasTextAngle() ? style->TextAngle().GetRad() : 0.0,
                                  text->GetCommonStyle()->Color(),
                                  LayerOf(element.subType),
                                  element.reading.loadCase});
    }
}

// An element without a load case passes the load-case test, and with no slab every other element
// shows. A mesh shows only under its own slab. Other elements are shown as IsCollectedBy decides.
bool Shows(const DrawingContents& contents, const PlacedElement& element, const PlacedElement* slab,
           std::optional<int> loadCase) {
    if (loadCase && element.reading.loadCase && *element.reading.loadCase != *loadCase) {
        return false;
    }
    if (slab == nullptr || &element == slab) {
        return true;
    }
    if (element.IsMesh()) {
        return element.meshOf == slab;
    }
    return IsCollectedBy(contents, element, *slab);
}

} // namespace

// Columns need no check because AddPlanSymbol adds every column outline to lines as well. Title
// and note alone leave the picture empty.
bool PlanPicture::Empty() const {
    return fillings.empty() && openings.empty() && meshes.empty() && lines.empty() &&
           labels.empty() && errorPoints.empty();
}

const char* LayerOf(int subType) {
    switch (subType) {
    case subtype::kSlab:
        return "slab";
    case subtype::kColumn:
        return "columns";
    case subtype::kWall:
        return "walls";
    case subtype::kDownstandBeam:
    case subtype::kParapet:
        return "beams";
    case subtype::kOpening:
        return "openings";
    case subtype::kThicknessRegion:
    case subtype::kBeddingRegion:
    case subtype::kReinforcementRegion:
    case subtype::kSpanDirectionRegion:
        return "regions";
    case subtype::kPointLoad:
    case subtype::kLineLoad:
    case subtype::kAreaLoad:
    case subtype::kTemperatureLoad:
        return "loads";
    case subtype::kMesh:
        return "mesh";
    default:
        // Every subtype not listed above, known or not, falls into supports.
        return "supports";
    }
}

// Labels with no load case or with empty text keep their text. For example, load case 2 with "q=5"
// becomes "LF 2: q=5". A second call would prefix the text again.
void NameLoadCases(PlanPicture& picture) {
    for (PlanLabel& label : picture.labels) {
        if (label.loadCase && !label.text.empty()) {
            label.text = "LF " + std::to_string(*label.loadCase) + ": " + label.text;
        }
    }
}

// A leading "&T" part is dropped up to and including the next "&T": "&Tab&Tcd" gives "cd". Without
// a second marker only the first two characters go, so "&Tab" gives "ab". The result is then
// converted from Windows-1252 to UTF-8.
std::string VisibleLabelText(const std::string& label) {
    std::string visible = label;
    if (visible.rfind("&T", 0) == 0) {
        const std::size_t end = visible.find("&T", 2);
        visible = end == std::string::npos ? visible.substr(2) : visible.substr(end + 2);
    }
    return Windows1252ToUtf8(visible);
}

PlanPicture BuildPlanPicture(const CKTA_SmartPtr<CKTA_Database>& database,
                             const DrawingContents& contents, const PlacedElement* slab,
                             const std::string& title, std::optional<int> loadCase) {
    PlanPicture picture;
    picture.title = title;
    // This counts slabs whose run failed, while the note reports the error points summed over all
    // of them.
    std::size_t failedRuns = 0;
    for (const PlacedElement& element : contents.elements) {
        if (!Shows(contents, element, slab, loadCase)) {
            continue;
        }
        if (element.IsMesh()) {
            AddMeshWire(element, picture);
            continue;
        }
        AddPlanSymbol(element, picture);
        AddLabels(element, picture);
        // Only elements tied to a slab are asked for run errors.
        if (element.slab) {
            if (const auto errors = ReadRunErrors(database, element.Identifier())) {
                ++failedRuns;
                for (const CStdPoint3D& point : errors->points) {
                    picture.errorPoints.push_back({point.x, point.y});
                }
            }
        }
    }
    // With 1 point the note ends "1 error point marked", with 3 "3 error points marked". A failed
    // run with no points still gives "0 error points".
    if (failedRuns > 0) {
        picture.note = "last mesh run failed: " + std::to_string(picture.errorPoints.size()) +
                       " error point" + (picture.errorPoints.size() == 1 ? "" : "s") + " marked";
    }
    return picture;
}

} // namespace femplt
