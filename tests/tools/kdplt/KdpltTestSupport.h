#pragma once

#include "kdplt/PlaneMesh.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace femplt::kdplt {
inline void PrintTo(const PlanePoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}
} // namespace femplt::kdplt

// Helpers for the mesher's tests: fixtures, a private folder, and the checks that a mesh
// must pass whatever the generator did.
namespace femplt::kdplt::test {

using femplt::test::TemporaryFolder;

std::string FixturePath(const std::string& name); // tests/tools/kdplt/fixtures/<name>
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);

// Reads a mesh file token by token, as the library does.
PlaneMesh ParseMeshFile(const std::string& text);

struct AngleRange {
    double smallest = 360.0;
    double largest = 0.0;
};
AngleRange ElementAngles(const PlaneMesh& mesh, int corners); // of elements with `corners` nodes
double SignedArea(const PlaneMesh& mesh, const MeshElement& element);
double TotalArea(const PlaneMesh& mesh);
bool HasNodeAt(const PlaneMesh& mesh, PlanePoint point);
// Element edges cover the whole segment a-b, or every edge of the polygon.
::testing::AssertionResult EdgesAlong(const PlaneMesh& mesh, PlanePoint a, PlanePoint b);
::testing::AssertionResult EdgesAround(const PlaneMesh& mesh, const PlanePolygon& polygon);
// Elements whose centroid lies inside the polygon.
int ElementsInside(const PlaneMesh& mesh, const PlanePolygon& polygon);
std::size_t Quadrilaterals(const PlaneMesh& mesh);

PlanePolygon Rectangle(double x0, double y0, double x1, double y1);

// What every mesh must satisfy: elements counter-clockwise, none degenerate, together
// covering exactly the slab's area, and quadrilaterals within the accepted angles.
void ExpectSoundMesh(const PlaneMesh& mesh, double area, const std::string& name);

} // namespace femplt::kdplt::test
