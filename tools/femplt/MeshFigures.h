#pragma once

#include "femplt/MeshShapes.h"
#include "femplt/OutlineSummary.h"
#include "platform/kta/CKTA_Database.h"

#include <map>
#include <optional>
#include <set>
#include <string>

// What list and check say of a placed mesh, measured once when the mesh is placed: read
// back, its body is a million points on a big slab. Kept in the element group
// "FemMeshFigures", one attribute set per mesh:
//
//   attribute 1    text    the mesh placement's object GUID
//   attribute 2    text    the figures, numbers separated by spaces (MeshFiguresText)
//
// A mesh without a set (placed before, or the set unreadable) is measured from its body.
// A mesh is never edited in place: a new run places a new mesh under a new GUID.
namespace femplt {

inline constexpr const char* kMeshFiguresGroupName = "FemMeshFigures";

// How many of a mesh's worst elements are kept and named by check.
inline constexpr std::size_t kListedMeshElements = 5;

struct MeshFigures {
    OutlineSummary summary;
    MeshShapes shapes;
};

MeshFigures MeasureMeshFigures(const PlacedElement& mesh);

// Inside the caller's transaction: replaces the mesh's set.
void StoreMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database, const std::string& mesh,
                      const MeshFigures& figures);
// Inside the caller's transaction: measures the mesh just placed and stores its figures.
void MeasureAndStoreMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database,
                                const CKTA_UUID& mesh);
// Inside the caller's transaction: drops the sets of meshes that leave the drawing.
void ForgetMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database,
                       const std::set<std::string>& meshes);

// By mesh placement GUID; unreadable sets are left out.
std::map<std::string, MeshFigures> ReadMeshFigures(const CKTA_SmartPtr<CKTA_Database>& database);

std::string MeshFiguresText(const MeshFigures& figures);
// nullopt for a text that is not one.
std::optional<MeshFigures> ParseMeshFigures(const std::string& text);

} // namespace femplt
