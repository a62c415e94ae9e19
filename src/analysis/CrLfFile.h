#pragma once

#include <cstdio>

namespace femplt {

// Opens `path` for writing as the solver reads its input: every "\n" written
// reaches the disk as CR LF, on every platform, as in Windows text mode. The
// file is created or emptied. nullptr when it cannot be created; close with
// std::fclose.
FILE* OpenCrLfTextFile(const char* path);

} // namespace femplt
