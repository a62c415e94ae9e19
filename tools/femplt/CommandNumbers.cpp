/*
 * Parses a comma-separated option value into exactly the expected count of finite numbers, and
 * throws a usage error naming the option for any flaw.
 */
#include "femplt/CommandNumbers.h"

#include "femplt/CommandErrors.h"

#include <charconv>
#include <cmath>

namespace femplt {

std::vector<double> ParseNumberList(const std::string& text, std::size_t count,
                                    const std::string& option, const std::string& form) {
    const std::string problem = option + " " + text + ": expected " + form;
    std::vector<double> numbers;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (true) {
        double value = 0.0;
        const auto [next, error] = std::from_chars(at, end, value);
        // Rejects an empty field, a leading '+' or space, and out-of-range values; the finiteness
        // check also turns away "inf" and "nan", which from_chars accepts. For example, "1,,2"
        // fails at the empty field.
        if (error != std::errc() || !std::isfinite(value)) {
            throw UsageError(problem);
        }
        numbers.push_back(value);
        // A trailing comma does not end here: the loop reads an empty field after it and throws.
        if (next == end) {
            break;
        }
        if (*next != ',') {
            throw UsageError(problem);
        }
        at = next + 1;
    }
    if (numbers.size() != count) {
        throw UsageError(problem);
    }
    return numbers;
}

} // namespace femplt
