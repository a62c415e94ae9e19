#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace femplt {

// "1.5,-2": exactly `count` finite numbers separated by commas. Throws UsageError
// naming the option and what it expects.
std::vector<double> ParseNumberList(const std::string& text, std::size_t count,
                                    const std::string& option, const std::string& form);

} // namespace femplt
