#pragma once

#include <cstddef>
#include <cstdio>

namespace femplt {

// Path fields of the analysis model hold 261 characters; a path is only built
// when it stays below 260.
inline constexpr std::size_t kPathFieldSize = 261;
inline constexpr std::size_t kPathLengthLimit = 260;

// path := directory followed directly by name (no separator is inserted), when
// the two lengths add up to less than 260; otherwise path is left unchanged and
// the result is false. path may be the directory itself.
bool MakeInterchangePath(char (&path)[kPathFieldSize], const char* directory, const char* name);

// field := name, cut to what the field holds.
void CopyToPathField(char (&field)[kPathFieldSize], const char* name);

// Builds path as above and opens that file for reading; nullptr when the path
// is too long or the file cannot be opened. Close with std::fclose.
FILE* OpenInterchangeFile(char (&path)[kPathFieldSize], const char* directory, const char* name);

} // namespace femplt
