#pragma once

// The readers under test take an open file and may map it, so the input goes into an
// anonymous file in memory with a real descriptor.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

class MemoryFile {
public:
    MemoryFile(const std::uint8_t* data, std::size_t size) {
        const int descriptor = memfd_create("fuzz-input", 0);
        if (descriptor < 0) {
            std::abort();
        }
        std::size_t written = 0;
        while (written < size) {
            const ssize_t n = write(descriptor, data + written, size - written);
            if (n <= 0) {
                std::abort();
            }
            written += static_cast<std::size_t>(n);
        }
        lseek(descriptor, 0, SEEK_SET);
        m_file = fdopen(descriptor, "rb");
        if (m_file == nullptr) {
            std::abort();
        }
    }
    ~MemoryFile() { std::fclose(m_file); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    FILE* Get() const { return m_file; }

private:
    FILE* m_file = nullptr;
};
