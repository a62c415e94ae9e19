// Both error-file readers on any bytes: the first byte chooses the mesh error file (with
// its point list) or the analysis error file (codes only).
#include "FuzzTarget.h"
#include "MemoryFile.h"

#include "analysis/ErrorFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool pointList = (data[0] & 1) != 0;
    const MemoryFile file(data + 1, size - 1);
    const femplt::ErrorFileContent content = femplt::ReadErrorFile(file.Get(), pointList);
    if (!pointList && !content.points.empty()) {
        std::abort(); // only the mesh error file has points
    }
    return 0;
}
