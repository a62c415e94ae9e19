#pragma once

#include <optional>
#include <string>

namespace femplt {

// The registry: text values by key path and value name. Key paths and value
// names compare without regard to ASCII case, as on the host.
class Registry {
public:
    virtual ~Registry() = default;
    // The value, or nothing when the key or the value is missing or unreadable.
    virtual std::optional<std::string> QueryValue(const std::string& keyPath,
                                                  const std::string& valueName) const = 0;
};

// Installs `registry` (not owned; it must outlive its installation) and returns
// the one installed before. nullptr restores the default: the registry file (see
// DefaultRegistryFile in FileRegistry.h), and when there is no such file a
// solver directory found next to the running program.
Registry* InstallRegistry(Registry* registry);
Registry& CurrentRegistry();

// CurrentRegistry().QueryValue(keyPath, valueName).
std::optional<std::string> ReadRegistryValue(const std::string& keyPath,
                                             const std::string& valueName);

} // namespace femplt
