#include "analysis/MappedFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace femplt {

MappedFile::~MappedFile() {
    Unmap();
}

void MappedFile::Unmap() {
    if (m_data != nullptr) {
        munmap(m_data, m_mappedLength);
    }
    m_data = nullptr;
    m_size = 0;
    m_mappedLength = 0;
}

bool MappedFile::Map(int descriptor) {
    Unmap();
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        return false;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t fileLength = (size + page - 1) / page * page;
    // Reading past the file's last page would fault, so the file is laid over
    // a zeroed anonymous region that reaches past it by the padding.
    const std::size_t length = (size + kReadablePadding + page - 1) / page * page;
    void* region = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        return false;
    }
    if (fileLength > 0 &&
        mmap(region, fileLength, PROT_READ, MAP_PRIVATE | MAP_FIXED | MAP_POPULATE, descriptor,
             0) == MAP_FAILED) {
        munmap(region, length);
        return false;
    }
    m_data = static_cast<char*>(region);
    m_size = size;
    m_mappedLength = length;
    return true;
}

} // namespace femplt
