#pragma once

#include "support/TemporaryFolder.h"

#include <string>

namespace femplt {

// A fresh private directory that lfinigC(29) returns for the lifetime of this
// object; removed with its content afterwards, and the previous setting restored.
class ScopedWorkDirectory {
public:
    ScopedWorkDirectory();
    ~ScopedWorkDirectory();
    ScopedWorkDirectory(const ScopedWorkDirectory&) = delete;
    ScopedWorkDirectory& operator=(const ScopedWorkDirectory&) = delete;

    // The directory, ending in "/".
    const std::string& Path() const { return m_path; }
    // Path() followed by `name`.
    std::string File(const std::string& name) const { return m_path + name; }

private:
    test::TemporaryFolder m_folder;
    std::string m_path;
    std::string m_previous;
};

} // namespace femplt
