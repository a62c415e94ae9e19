/*
 * Turns a polyhedron's faces, stored as signed 1-based edge numbers, into loops of 0-based point
 * indices. DirectedEdge looks up one edge, checks that its number and both of its points exist,
 * and orients it by sign. FaceCornerLoops chains these oriented edges face by face, requiring each
 * one to start where the last ended and the face to close.
 */
#include "interactive/SolidFaces.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace femplt {

namespace {

std::pair<int, int> DirectedEdge(const CKTA_GeoPolyhedron3D& body, int signedEdge) {
    const auto& edges = body.GetEdges();
    const int number = std::abs(signedEdge);
    // Edge numbers are 1-based and signed, so 0 is rejected, and with 12 edges both 13 and -13
    // throw.
    if (number < 1 || number > static_cast<int>(edges.size())) {
        throw std::invalid_argument("A face names edge " + std::to_string(signedEdge) +
                                    " of a body with " + std::to_string(edges.size()) + " edges");
    }
    const auto& [from, to] = edges[static_cast<std::size_t>(number - 1)];
    const int points = body.GetCountOfPoints();
    if (from < 1 || from > points || to < 1 || to > points) {
        throw std::invalid_argument("Edge " + std::to_string(number) +
                                    " names a point outside 1.." + std::to_string(points));
    }
    // A negative number runs the edge backwards: if edge 3 is (2, 5), then 3 gives (1, 4) and -3
    // gives (4, 1).
    return signedEdge > 0 ? std::pair{from - 1, to - 1} : std::pair{to - 1, from - 1};
}

} // namespace

std::vector<std::vector<int>> FaceCornerLoops(const CKTA_GeoPolyhedron3D& body) {
    std::vector<std::vector<int>> loops;
    loops.reserve(body.GetFaces().size());
    for (const CKTA_GeoPolyhedron3D::Face& face : body.GetFaces()) {
        std::vector<int> loop;
        loop.reserve(face.size());
        // -1 marks that no edge has been read yet, so the first edge of a face may start anywhere.
        int expected = -1;
        for (const int signedEdge : face) {
            const auto [from, to] = DirectedEdge(body, signedEdge);
            if (expected >= 0 && from != expected) {
                throw std::invalid_argument("The edges of a face do not join up");
            }
            // Only each edge's start is kept; its end must be the next edge's start, or for the
            // last edge the loop's first corner.
            loop.push_back(from);
            expected = to;
        }
        // An empty face yields an empty loop without error.
        if (!loop.empty() && expected != loop.front()) {
            throw std::invalid_argument("A face does not close");
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

} // namespace femplt
