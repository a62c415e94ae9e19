#include "kdplt/PlaneMesh.h"

#include <algorithm>

namespace femplt::kdplt {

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

bool IsAcceptedQuad(const std::vector<PlanePoint>& corners) {
    for (const double angle : CornerAngles(corners))
        if (angle < kSmallestQuadAngle || angle > kLargestQuadAngle)
            return false;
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
        const std::vector<PlanePoint> corners = mesh.Corners(element);
        if (element.count != 4 || IsAcceptedQuad(corners)) {
            tidy.push_back(element);
            continue;
        }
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
