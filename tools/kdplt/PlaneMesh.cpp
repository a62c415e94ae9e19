#include "kdplt/PlaneMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace femplt::kdplt {

double PlaneMesh::DoubleArea(const MeshElement& element) const {
    double sum = 0.0;
    for (int i = 0; i < element.count; ++i)
        sum += Cross(Node(element.nodes[static_cast<std::size_t>(i)]),
                     Node(element.nodes[static_cast<std::size_t>((i + 1) % element.count)]));
    return sum;
}

std::vector<PlanePoint> PlaneMesh::Corners(const MeshElement& element) const {
    std::vector<PlanePoint> corners;
    for (int i = 0; i < element.count; ++i)
        corners.push_back(Node(element.nodes[static_cast<std::size_t>(i)]));
    return corners;
}

namespace {

double SmallestAngle(const std::vector<PlanePoint>& corners) {
    const std::vector<double> angles = CornerAngles(corners);
    return *std::min_element(angles.begin(), angles.end());
}

// Compares cosines rather than angles: this runs for every element of large meshes.
bool IsAcceptedQuad(const PlaneMesh& mesh, const MeshElement& element) {
    static const double cosSmallest = std::cos(kSmallestQuadAngle * std::numbers::pi / 180.0);
    static const double cosLargest = std::cos(kLargestQuadAngle * std::numbers::pi / 180.0);
    PlanePoint p[4];
    for (std::size_t i = 0; i < 4; ++i)
        p[i] = mesh.Node(element.nodes[i]);
    for (std::size_t i = 0; i < 4; ++i) {
        const PlanePoint toPrevious = p[(i + 3) % 4] - p[i];
        const PlanePoint toNext = p[(i + 1) % 4] - p[i];
        const double lengths = Length(toPrevious) * Length(toNext);
        const double dot = Dot(toNext, toPrevious);
        if (Cross(toNext, toPrevious) <= 0.0 || dot > cosSmallest * lengths ||
            dot < cosLargest * lengths)
            return false;
    }
    return true;
}

MeshElement Triangle(int a, int b, int c) {
    return {3, {a, b, c, 0}};
}

} // namespace

void TidyElements(PlaneMesh& mesh) {
    std::vector<MeshElement> tidy;
    tidy.reserve(mesh.elements.size());
    for (const MeshElement& element : mesh.elements) {
        if (element.count != 4 || IsAcceptedQuad(mesh, element)) {
            tidy.push_back(element);
            continue;
        }
        const std::vector<PlanePoint> corners = mesh.Corners(element);
        const auto& n = element.nodes;
        const auto& p = corners;
        const double viaFirst =
            std::min(SmallestAngle({p[0], p[1], p[2]}), SmallestAngle({p[0], p[2], p[3]}));
        const double viaSecond =
            std::min(SmallestAngle({p[1], p[2], p[3]}), SmallestAngle({p[1], p[3], p[0]}));
        // A reflex corner leaves one diagonal outside the element: only the other one is valid.
        const bool firstValid = DoubleSignedArea({p[0], p[1], p[2]}) > 0.0 &&
                                DoubleSignedArea({p[0], p[2], p[3]}) > 0.0;
        const bool secondValid = DoubleSignedArea({p[1], p[2], p[3]}) > 0.0 &&
                                 DoubleSignedArea({p[1], p[3], p[0]}) > 0.0;
        if (firstValid && (!secondValid || viaFirst >= viaSecond)) {
            tidy.push_back(Triangle(n[0], n[1], n[2]));
            tidy.push_back(Triangle(n[0], n[2], n[3]));
        } else {
            tidy.push_back(Triangle(n[1], n[2], n[3]));
            tidy.push_back(Triangle(n[1], n[3], n[0]));
        }
    }
    mesh.elements = std::move(tidy);
}

} // namespace femplt::kdplt
