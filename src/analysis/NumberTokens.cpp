/*
 * Parsers behind the whole-token and leading-number functions: ParseLeadingInteger and
 * ParseLeadingDouble report a value and how many characters it used. The four public functions
 * differ only in whether the token must be used up and whether a clamped integer counts.
 */
#include "analysis/NumberTokens.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace femplt {

namespace {

struct Parsed {
    long long value = 0;
    std::size_t used = 0; // characters that belong to the number, 0 for none
    // Set when the digits went past the int range and the value was pinned to INT_MAX or INT_MIN.
    bool clamped = false;
};

// Sign and digits at the token's start; accumulation stops growing past the
// int range, so any number of digits is safe.
Parsed ParseLeadingInteger(std::string_view token) {
    Parsed parsed;
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    long long magnitude = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        // Growth stops once the magnitude passes 2147483648, so it stays below 21474836490 and
        // fits a long long; "-2147483648" gives exactly INT_MIN without clamping.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1) {
            magnitude = magnitude * 10 + (token[i] - '0');
        }
    }
    // A lone sign uses nothing: "-" and "+x" yield used 0.
    if (i == firstDigit) {
        return parsed;
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) {
        value = INT_MAX;
        parsed.clamped = true;
    } else if (value < INT_MIN) {
        value = INT_MIN;
        parsed.clamped = true;
    }
    parsed.value = value;
    parsed.used = i;
    return parsed;
}

struct ParsedDouble {
    double value = 0.0;
    std::size_t used = 0;
};

ParsedDouble ParseLeadingDouble(std::string_view token) {
    ParsedDouble parsed;
    std::size_t skip = 0;
    if (!token.empty() && token[0] == '+') {
        skip = 1; // from_chars takes no plus sign
        // Without this, "+-5" would be read as -5 once the plus is skipped.
        if (token.size() > 1 && token[1] == '-') {
            return parsed;
        }
    }
    const char* first = token.data() + skip;
    const char* last = token.data() + token.size();
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Out-of-range input and the infinities and NaN that from_chars accepts all give used 0.
    if (error != std::errc() || !std::isfinite(value)) {
        return parsed;
    }
    parsed.value = value;
    // Counted from the token's start, so a skipped plus sign is included.
    parsed.used = static_cast<std::size_t>(end - token.data());
    return parsed;
}

} // namespace

std::optional<int> WholeInt(std::string_view token) {
    const Parsed parsed = ParseLeadingInteger(token);
    if (parsed.used == 0 || parsed.used != token.size() || parsed.clamped) {
        return std::nullopt;
    }
    return static_cast<int>(parsed.value);
}

std::optional<double> WholeDouble(std::string_view token) {
    const ParsedDouble parsed = ParseLeadingDouble(token);
    if (parsed.used == 0 || parsed.used != token.size()) {
        return std::nullopt;
    }
    return parsed.value;
}

std::optional<int> LeadingInt(std::string_view token) {
    const Parsed parsed = ParseLeadingInteger(token);
    if (parsed.used == 0) {
        return std::nullopt;
    }
    return static_cast<int>(parsed.value);
}

std::optional<double> LeadingDouble(std::string_view token) {
    const ParsedDouble parsed = ParseLeadingDouble(token);
    if (parsed.used == 0) {
        return std::nullopt;
    }
    return parsed.value;
}

} // namespace femplt
