#pragma once

#include "platform/os/MemoryRegistry.h"

#include <string>

namespace femplt {

// An empty registry in memory, installed for the lifetime of this object.
class ScopedRegistry : public MemoryRegistry {
public:
    ScopedRegistry() : m_previous(InstallRegistry(this)) {}
    // With the solver directory already set.
    explicit ScopedRegistry(const std::string& solverDirectory);
    ~ScopedRegistry() override { InstallRegistry(m_previous); }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    Registry* m_previous;
};

} // namespace femplt
