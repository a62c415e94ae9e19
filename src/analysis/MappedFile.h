#pragma once

#include <cstddef>

namespace femplt {

// The bytes of a regular file, mapped read-only instead of copied. At least
// kReadablePadding bytes after the last one can be read (they are zero), so
// scanners may load whole vector words near the end without a bounds check.
class MappedFile {
public:
    static constexpr std::size_t kReadablePadding = 64;

    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the descriptor is not a regular file or cannot be mapped.
    bool Map(int descriptor);

    const char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

private:
    void Unmap();

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mappedLength = 0;
};

} // namespace femplt
