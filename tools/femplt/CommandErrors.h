#pragma once

#include <stdexcept>
#include <string>

// How a command ends when it cannot do its work. The front end prints the message
// and turns the kind into the exit code.
namespace femplt {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The command ran and failed (bad scene, damaged drawing, failed run): exit 1.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command was asked wrongly (missing or contradictory arguments): exit 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of the exception being handled, whichever family it comes from; call it
// only inside a catch block.
std::string CaughtText();

} // namespace femplt
