/*
 * Member order matters: m_folder must exist before m_path reads it, and m_path must exist before
 * SetWorkDirectory gets it.
 */
#include "support/ScopedWorkDirectory.h"

#include "platform/hostui/HostSettings.h"

femplt::ScopedWorkDirectory::ScopedWorkDirectory()
    : m_path(m_folder.Path() + "/"), m_previous(SetWorkDirectory(m_path)) {}

femplt::ScopedWorkDirectory::~ScopedWorkDirectory() {
    SetWorkDirectory(m_previous);
}
