#include "support/ScopedWorkDirectory.h"

#include "platform/hostui/HostSettings.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

femplt::ScopedWorkDirectory::ScopedWorkDirectory() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/femplt-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    m_path = pattern + "/";
    m_previous = SetWorkDirectory(m_path);
}

femplt::ScopedWorkDirectory::~ScopedWorkDirectory() {
    SetWorkDirectory(m_previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
