#pragma once

#include "kdplt/PlaneMesh.h"
#include "kdplt/SlabLayout.h"
#include "kdplt/SolverInput.h"

namespace femplt::kdplt {

// What TypeOfNet asks for.
enum class ElementKind {
    quadrilaterals, // 0: quadrilaterals only (triangles where a quadrilateral would be distorted)
    triangles,      // 1: triangles only
};

// Mesher limits, checked before any meshing starts.
inline constexpr double kLargestElementCount = 2'000'000;

// Throws SolverFailure for an unknown TypeOfNet.
ElementKind ElementKindFor(int typeOfNet);

// Throws SolverFailure for sizes that are not positive, a smallest size above the largest,
// or a largest size that would give the slab more than kLargestElementCount elements.
void CheckElementSizes(const MeshSettings& settings, double area);

// Meshes the layout with Gmsh, the element edges following every boundary and embedded
// edge, a node at every embedded vertex. Throws SolverFailure when Gmsh fails.
PlaneMesh MeshSlab(const SlabLayout& layout, const MeshSettings& settings);

} // namespace femplt::kdplt
