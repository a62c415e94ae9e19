#include "support/ScopedSystemVersion.h"

namespace {
// The query is a plain function, so the reported version lives here.
std::optional<femplt::SystemVersion> reported;
std::optional<femplt::SystemVersion> reportedVersion() {
    return reported;
}
} // namespace

femplt::ScopedSystemVersion::ScopedSystemVersion(std::optional<SystemVersion> version)
    : m_previousQuery(InstallSystemVersionQuery(reportedVersion)), m_previousVersion(reported) {
    reported = version;
}

femplt::ScopedSystemVersion::~ScopedSystemVersion() {
    reported = m_previousVersion;
    InstallSystemVersionQuery(m_previousQuery);
}
