// The mesh file reader on any bytes: a reason, or a mesh whose elements name only nodes
// of the file.
#include "FuzzTarget.h"
#include "MemoryFile.h"

#include "analysis/MeshFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MemoryFile file(data, size);
    femplt::MeshFileContent content;
    const std::string problem = femplt::ReadMeshFile(file.Get(), content);
    if (!problem.empty() || !content.nodes || !content.elements) {
        return 0;
    }
    for (int e = 0; e < content.elementCount; ++e) {
        const MeshElement& element = content.elements[static_cast<std::size_t>(e)];
        if (element.Count < 0 || element.Count > MeshElement::kMaxNodes) {
            std::abort();
        }
        for (int k = 0; k < element.Count; ++k) {
            if (element.Nodes[k] < 1 || element.Nodes[k] > content.nodeCount) {
                std::abort();
            }
        }
    }
    return 0;
}
