/*
 * Wraps unlink; any failure, a missing file included, gives false.
 */
#include "platform/os/Files.h"

#include <unistd.h>

bool femplt::DeleteFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}
