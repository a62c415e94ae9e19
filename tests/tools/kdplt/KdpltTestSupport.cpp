/*
 * Support code for the kdplt tests: file reading and writing around the fixture directory, and a
 * parser that turns a mesh text file into a PlaneMesh. The parsed mesh then goes through geometric
 * checks: signed areas, corner angles, coverage of outline segments by element edges, and
 * centroids inside a polygon. ExpectSoundMesh combines these into one check that a whole mesh is
 * valid, counterclockwise, fills a given area and keeps quadrilateral angles within bounds.
 */
#include "KdpltTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace femplt::kdplt::test {

// Joins the compile-time KDPLT_FIXTURE_DIR with the name.
std::string FixturePath(const std::string& name) {
    return std::string(KDPLT_FIXTURE_DIR) + "/" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream state is checked after writing, so both a failed open and a failed write throw.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Reads the node and element counts, then one line per node ("number x y", numbered 1, 2, ... in
// order) and one per element (a corner count followed by node numbers). For example, "3 1 / 1 0 0
// / 2 1 0 / 3 0 1 / 3 1 2 3" gives one triangle. Node numbers inside elements are not
// range-checked here; ExpectSoundMesh does that.
PlaneMesh ParseMeshFile(const std::string& text) {
    std::istringstream in(text);
    std::size_t nodes = 0;
    std::size_t elements = 0;
    in >> nodes >> elements;
    PlaneMesh mesh;
    for (std::size_t i = 0; i < nodes; ++i) {
        std::size_t number = 0;
        PlanePoint point;
        in >> number >> point.x >> point.y;
        // A read that fails leaves number at 0, so a short node list also stops here with
        // "numbered 0".
        if (number != i + 1)
            throw std::runtime_error("node " + std::to_string(i + 1) + " is numbered " +
                                     std::to_string(number));
        mesh.nodes.push_back(point);
    }
    for (std::size_t i = 0; i < elements; ++i) {
        MeshElement element;
        in >> element.count;
        // The count is checked before the corners are read, so an element never reads past its
        // four node slots.
        if (element.count < 3 || element.count > 4)
            throw std::runtime_error("element with " + std::to_string(element.count) + " nodes");
        for (int c = 0; c < element.count; ++c)
            in >> element.nodes[static_cast<std::size_t>(c)];
        mesh.elements.push_back(element);
    }
    if (!in)
        throw std::runtime_error("mesh file ends early");
    std::string rest;
    // Anything left but whitespace is an error.
    if (in >> rest)
        throw std::runtime_error("mesh file goes on after its elements: " + rest);
    return mesh;
}

// Only elements with the given corner count contribute; if none has it, the range keeps
// AngleRange's starting values.
AngleRange ElementAngles(const PlaneMesh& mesh, int corners) {
    AngleRange range;
    for (const MeshElement& element : mesh.elements) {
        if (element.count != corners)
            continue;
        for (const double angle : CornerAngles(mesh.Corners(element))) {
            range.smallest = std::min(range.smallest, angle);
            range.largest = std::max(range.largest, angle);
        }
    }
    return range;
}

// Positive for counterclockwise corners, as ExpectSoundMesh's message assumes.
double SignedArea(const PlaneMesh& mesh, const MeshElement& element) {
    return mesh.DoubleArea(element) / 2.0;
}

double TotalArea(const PlaneMesh& mesh) {
    double area = 0.0;
    for (const MeshElement& element : mesh.elements)
        area += SignedArea(mesh, element);
    return area;
}

// A node within kCoincidence of the point counts as a match.
bool HasNodeAt(const PlaneMesh& mesh, PlanePoint point) {
    return std::any_of(mesh.nodes.begin(), mesh.nodes.end(),
                       [&](PlanePoint node) { return Distance(node, point) <= kCoincidence; });
}

namespace {

// The length of the segment a-b that element edges cover: the edges whose both nodes lie on it.
double CoveredLength(const PlaneMesh& mesh, PlanePoint a, PlanePoint b) {
    // Storing each edge as (smaller, larger) makes an edge shared by two elements count once.
    std::set<std::pair<int, int>> edges;
    for (const MeshElement& element : mesh.elements)
        for (int c = 0; c < element.count; ++c) {
            const int from = element.nodes[static_cast<std::size_t>(c)];
            const int to = element.nodes[static_cast<std::size_t>((c + 1) % element.count)];
            edges.insert({std::min(from, to), std::max(from, to)});
        }
    double covered = 0.0;
    // Only edges with both ends within kCoincidence of a-b count. For a-b from (0, 0) to (6000,
    // 0), edges 0-3000 and 3000-6000 give 6000.
    for (const auto& [from, to] : edges)
        if (DistanceToSegment(a, b, mesh.Node(from)) <= kCoincidence &&
            DistanceToSegment(a, b, mesh.Node(to)) <= kCoincidence)
            covered += Distance(mesh.Node(from), mesh.Node(to));
    return covered;
}

} // namespace

::testing::AssertionResult EdgesAlong(const PlaneMesh& mesh, PlanePoint a, PlanePoint b) {
    const double covered = CoveredLength(mesh, a, b);
    // An absolute tolerance of 1e-6 in drawing units.
    if (std::fabs(covered - Distance(a, b)) <= 1e-6)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "edges cover " << covered << " of the " << Distance(a, b) << " from (" << a.x << ", "
           << a.y << ") to (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult EdgesAround(const PlaneMesh& mesh, const PlanePolygon& polygon) {
    // The index wraps to close the polygon from its last corner back to its first, and the first
    // uncovered side is reported.
    for (std::size_t i = 0; i < polygon.size(); ++i)
        if (auto along = EdgesAlong(mesh, polygon[i], polygon[(i + 1) % polygon.size()]); !along)
            return along;
    return ::testing::AssertionSuccess();
}

// An element counts as inside when the mean of its corners lies inside the polygon.
int ElementsInside(const PlaneMesh& mesh, const PlanePolygon& polygon) {
    int inside = 0;
    for (const MeshElement& element : mesh.elements) {
        PlanePoint centroid;
        for (const PlanePoint& corner : mesh.Corners(element))
            centroid = centroid + (1.0 / element.count) * corner;
        inside += IsInside(polygon, centroid) ? 1 : 0;
    }
    return inside;
}

std::size_t Quadrilaterals(const PlaneMesh& mesh) {
    return static_cast<std::size_t>(
        std::count_if(mesh.elements.begin(), mesh.elements.end(),
                      [](const MeshElement& e) { return e.count == 4; }));
}

PlanePolygon Rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The ASSERTs return from this function at the first malformed element, before any node index is
// used out of range.
void ExpectSoundMesh(const PlaneMesh& mesh, double area, const std::string& name) {
    ASSERT_FALSE(mesh.elements.empty()) << name;
    // Starting at the whole area means any element with zero or negative area brings the minimum
    // to 0 or below.
    double smallestArea = area;
    for (const MeshElement& element : mesh.elements) {
        ASSERT_TRUE(element.count == 3 || element.count == 4) << name;
        for (int c = 0; c < element.count; ++c) {
            const int node = element.nodes[static_cast<std::size_t>(c)];
            ASSERT_TRUE(node >= 1 && static_cast<std::size_t>(node) <= mesh.nodes.size()) << name;
        }
        smallestArea = std::min(smallestArea, SignedArea(mesh, element));
    }
    EXPECT_GT(smallestArea, 0.0) << name << ": an element is clockwise or flat";
    // The tolerance is relative: 1e-9 of the expected area.
    EXPECT_NEAR(TotalArea(mesh), area, area * 1e-9) << name;
    const AngleRange quads = ElementAngles(mesh, 4);
    EXPECT_GE(quads.smallest, kSmallestQuadAngle) << name;
    EXPECT_LE(quads.largest, kLargestQuadAngle) << name;
}

} // namespace femplt::kdplt::test
