#include "analysis/InterchangePath.h"

#include <cstring>

namespace femplt {

bool MakeInterchangePath(char (&path)[kPathFieldSize], const char* directory, const char* name) {
    const std::size_t directoryLength = std::strlen(directory);
    const std::size_t nameLength = std::strlen(name);
    if (directoryLength + nameLength >= kPathLengthLimit) {
        return false;
    }
    char joined[kPathFieldSize];
    std::memcpy(joined, directory, directoryLength);
    std::memcpy(joined + directoryLength, name, nameLength);
    joined[directoryLength + nameLength] = '\0';
    std::memcpy(path, joined, directoryLength + nameLength + 1);
    return true;
}

void CopyToPathField(char (&field)[kPathFieldSize], const char* name) {
    std::snprintf(field, kPathFieldSize, "%s", name);
}

FILE* OpenInterchangeFile(char (&path)[kPathFieldSize], const char* directory, const char* name) {
    return MakeInterchangePath(path, directory, name) ? std::fopen(path, "r") : nullptr;
}

} // namespace femplt
