#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using UINT = unsigned int;

class CFile {
public:
    enum SeekPosition { begin = 0, current = 1, end = 2 };
    virtual ~CFile() = default;
    virtual UINT Read(void* buffer, UINT count) = 0;
    virtual void Write(const void* buffer, UINT count) = 0;
    virtual std::uint64_t GetLength() const = 0;
    virtual std::uint64_t Seek(std::int64_t offset, UINT from) = 0;
    virtual void Flush() {}
    virtual void Close() {}
    void SeekToBegin() { Seek(0, begin); }
};

// A file in memory: growable in steps of nGrowBytes, or laid over a caller's
// buffer (nGrowBytes 0: writing past its end throws).
class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* buffer, UINT bufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;
    CMemFile(const CMemFile&) = delete;
    CMemFile& operator=(const CMemFile&) = delete;

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    std::uint64_t GetLength() const override { return m_nFileSize; }
    std::uint64_t Seek(std::int64_t offset, UINT from) override;
    void Close() override;

    // Hands the buffer to the caller (free with std::free) and empties the file.
    BYTE* Detach();
    const BYTE* Data() const { return m_lpBuffer; }

private:
    void GrowFile(std::size_t newLength);

    UINT m_nGrowBytes;
    std::size_t m_nPosition = 0;
    std::size_t m_nBufferSize = 0;
    std::size_t m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    bool m_bAutoDelete = true;
};
