#pragma once

#include <optional>

namespace femplt {

// Platform identifiers of the version query. Only tests report the NT platform.
inline constexpr int kPlatformWindowsNT = 2;
inline constexpr int kPlatformPosix = 100;

struct SystemVersion {
    int major = 0;
    int minor = 0;
    int platformId = kPlatformPosix;
    bool operator==(const SystemVersion&) const = default;
};

// The system's version: the kernel's major and minor release numbers on the
// POSIX platform, nothing when the query fails.
std::optional<SystemVersion> GetSystemVersion();

// Tests install a query of their own (a plain function); nullptr restores the
// real one. Returns the query installed before.
using SystemVersionQuery = std::optional<SystemVersion> (*)();
SystemVersionQuery InstallSystemVersionQuery(SystemVersionQuery query);

} // namespace femplt
