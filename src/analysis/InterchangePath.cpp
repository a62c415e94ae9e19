#include "analysis/InterchangePath.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (!MakeInterchangePath(path, directory, name))
        return nullptr;
    // Only a regular file is read: opening a FIFO or a device left in its place would block
    // the run, or read without end. O_NONBLOCK keeps the open itself from waiting.
    const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(descriptor);
        return nullptr;
    }
    FILE* file = fdopen(descriptor, "r");
    if (file == nullptr)
        close(descriptor);
    return file;
}

} // namespace femplt
