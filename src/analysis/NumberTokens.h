#pragma once

#include <optional>
#include <string_view>

// Numbers in the solver's output files, read from whitespace tokens.
namespace femplt {

// The whole token is a decimal integer (optional sign) that fits into an int.
std::optional<int> WholeInt(std::string_view token);

// The whole token is a finite decimal number.
std::optional<double> WholeDouble(std::string_view token);

// The token's leading decimal integer, as "%d" would read it ("5abc" is 5);
// none when the token does not start with one. Values beyond the int range are
// clamped to it.
std::optional<int> LeadingInt(std::string_view token);

// The token's leading finite decimal number, as "%lf" would read it.
std::optional<double> LeadingDouble(std::string_view token);

} // namespace femplt
