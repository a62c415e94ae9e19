#pragma once

#include <string>

namespace femplt {

// printf-style formatting into a string that grows to whatever the result
// needs: designation texts of any length fit.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace femplt
