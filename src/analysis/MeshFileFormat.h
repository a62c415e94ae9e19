#pragma once

#include "analysis/MeshGeometry.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace femplt {

// What a mesh file "mesh.msh" holds: the two counts, then NodeCount node lines
// (number, x, y) and ElementCount element lines (node count, node numbers).
// Only white space separates values, so line breaks may fall anywhere.
struct MeshFileContent {
    bool countsRead = false;
    int nodeCount = 0;
    int elementCount = 0;
    std::unique_ptr<MeshNode[]> nodes;       // set when both counts are non-zero
    std::unique_ptr<MeshElement[]> elements; // likewise
};

// From this file size on, the element lines are read on a second thread beside
// the node lines; below it a thread costs more than it saves.
constexpr std::size_t kMeshReadInParallelFrom = std::size_t{1} << 20;

// Reads an open mesh file. Returns an empty text when the content is usable,
// else why it is not; a rejected file leaves `content` without counts and
// arrays. Nothing is allocated before the counts are known to fit the file.
std::string ReadMeshFile(FILE* file, MeshFileContent& content);

} // namespace femplt
