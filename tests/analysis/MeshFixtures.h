#pragma once

#include "analysis/Mesh.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace femplt::test {

// Gives the model a mesh as the mesh reader would: nodes numbered from 1 in
// order, elements by their 1-based node numbers.
inline void SetMesh(Tarsel_FemPlatte_KTA_Mesh& mesh, const std::vector<MeshNode>& nodes,
                    const std::vector<std::vector<int>>& elements) {
    mesh.NodeCount = static_cast<int>(nodes.size());
    mesh.ElementCount = static_cast<int>(elements.size());
    mesh.MeshNodes.reset(new MeshNode[nodes.size()]);
    mesh.MeshElements.reset(new MeshElement[elements.size()]);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        mesh.MeshNodes[i] = nodes[i];
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        mesh.MeshElements[i].Count = static_cast<int>(elements[i].size());
        for (std::size_t j = 0; j < elements[i].size() && j < MeshElement::kMaxNodes; ++j) {
            mesh.MeshElements[i].Nodes[j] = elements[i][j];
        }
    }
}

} // namespace femplt::test
