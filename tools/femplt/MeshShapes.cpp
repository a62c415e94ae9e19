#include "femplt/MeshShapes.h"

#include "hostdb/ElementLookup.h"
#include "platform/kta/CKTA_BIE_Macro.h"
#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_BasisObjects.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"

#include <algorithm>

namespace femplt {

namespace {

std::vector<CKTA_GeoPolyhedron3D::Edge> BodyEdges(const PlacedElement& mesh) {
    const auto macro = mesh.placement->GetMacro();
    if (!macro) {
        return {};
    }
    for (const auto& slide : macro->GetMacroSlides()) {
        if (slide->Style()->ViewType() != kBodySlideViewType) {
            continue;
        }
        for (const auto& object : slide->GetObjects()) {
            if (const auto body = object->GetGeometry<CKTA_GeoPolyhedron3D>()) {
                return body->GetEdges();
            }
        }
    }
    return {};
}

} // namespace

MeshShapes MeasureMeshShapes(const PlacedElement& mesh, std::size_t listed) {
    MeshShapes shapes;
    const std::vector<CKTA_GeoPolyhedron3D::Edge> edges = BodyEdges(mesh);
    const int points = mesh.Outline().GetSize(); // the body's points, placed
    auto valid = [&](int point) { return point >= 1 && point <= points; };
    std::vector<CStdPoint3D> corners;
    for (std::size_t start = 0; start < edges.size();) {
        corners.clear();
        std::size_t next = start;
        bool closed = false;
        while (next < edges.size() && valid(edges[next].first) && valid(edges[next].second) &&
               (next == start || edges[next].first == edges[next - 1].second)) {
            corners.push_back(mesh.Outline()[edges[next].first - 1]);
            ++next;
            if (edges[next - 1].second == edges[start].first) {
                closed = true;
                break;
            }
        }
        start = std::max(next, start + 1);
        if (!closed || corners.size() < 3) {
            continue;
        }
        ++shapes.elements;
        const ElementShape shape = ShapeOf(std::span<const CStdPoint3D>(corners));
        shapes.longestEdge = std::max(shapes.longestEdge, shape.longestEdge);
        if (!shape.Distorted()) {
            continue;
        }
        ++shapes.distorted;
        DistortedMeshElement element{shapes.elements, 0.0, 0.0, shape};
        for (const CStdPoint3D& corner : corners) {
            element.x += corner.x / static_cast<double>(corners.size());
            element.y += corner.y / static_cast<double>(corners.size());
        }
        shapes.worst.push_back(element);
    }
    std::stable_sort(shapes.worst.begin(), shapes.worst.end(),
                     [](const DistortedMeshElement& a, const DistortedMeshElement& b) {
                         return a.shape.Badness() > b.shape.Badness();
                     });
    if (shapes.worst.size() > listed) {
        shapes.worst.resize(listed);
    }
    return shapes;
}

} // namespace femplt
