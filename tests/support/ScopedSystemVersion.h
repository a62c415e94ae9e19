#pragma once

#include "platform/os/SystemVersion.h"

#include <optional>

namespace femplt {

// Makes the version query report `version` (nothing: the query fails) for the
// lifetime of this object.
class ScopedSystemVersion {
public:
    explicit ScopedSystemVersion(std::optional<SystemVersion> version);
    ~ScopedSystemVersion();
    ScopedSystemVersion(const ScopedSystemVersion&) = delete;
    ScopedSystemVersion& operator=(const ScopedSystemVersion&) = delete;

private:
    SystemVersionQuery m_previousQuery;
    std::optional<SystemVersion> m_previousVersion;
};

} // namespace femplt
