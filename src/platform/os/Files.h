#pragma once

#include <string>

namespace femplt {

// Deletes a file; true when it was there and is gone. Directories are left alone.
bool DeleteFile(const std::string& path);

} // namespace femplt
