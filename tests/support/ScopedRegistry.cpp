/*
 * Delegates to the installing constructor, then stores the solver directory in the installed
 * registry.
 */
#include "support/ScopedRegistry.h"

#include "platform/os/RegistryKeys.h"

femplt::ScopedRegistry::ScopedRegistry(const std::string& solverDirectory) : ScopedRegistry() {
    SetValue(kSolverDirectoriesKey, kSolverExePathValue, solverDirectory);
}
