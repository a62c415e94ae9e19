/*
 * Reports the kernel's major and minor release numbers through a function pointer that tests can
 * swap.
 */
#include "platform/os/SystemVersion.h"

#include <cstdio>
#include <sys/utsname.h>

namespace {

std::optional<femplt::SystemVersion> kernelVersion() {
    utsname names{};
    femplt::SystemVersion version;
    // A release such as "5.15.0" gives major 5 and minor 15. A release that lacks two leading
    // numbers gives nothing.
    if (uname(&names) != 0 ||
        std::sscanf(names.release, "%d.%d", &version.major, &version.minor) != 2)
        return std::nullopt;
    return version;
}

femplt::SystemVersionQuery installedQuery = kernelVersion;

} // namespace

std::optional<femplt::SystemVersion> femplt::GetSystemVersion() {
    return installedQuery();
}

femplt::SystemVersionQuery femplt::InstallSystemVersionQuery(SystemVersionQuery query) {
    const SystemVersionQuery previous = installedQuery;
    // Mapping nullptr back to kernelVersion keeps installedQuery non-null, so GetSystemVersion
    // calls it unchecked.
    installedQuery = query ? query : kernelVersion;
    return previous;
}
