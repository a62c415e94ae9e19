#pragma once

// How an operation that catches its own failures reports the one it caught:
// a host object interface failure as "KTA-exception: %s" with its text, a
// framework failure by its own error report, a standard exception as "Undefined
// exception: " and its own text, anything else as "Undefined exception". All go to
// the plain message box.
namespace femplt {

inline constexpr const char* kCaughtHostFailureFormat = "KTA-exception: %s";
inline constexpr const char* kCaughtUndefinedFailureText = "Undefined exception";

// Call only inside a catch handler: shows the exception being handled.
void ReportCaughtFailure();

} // namespace femplt
