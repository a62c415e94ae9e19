#pragma once

// How the entry points that the host calls as commands report a failure that
// ends them: a host object interface failure as "KTA-exception: %s" with its
// text, a framework failure by its own error report, anything else as
// "Undefined exception". All go to the plain message box.
namespace femplt {

inline constexpr const char* kHostFailureFormat = "KTA-exception: %s";
inline constexpr const char* kUndefinedFailureText = "Undefined exception";

// Call only inside a catch handler: shows the exception being handled.
void ReportCommandFailure();

} // namespace femplt
