/*
 * Keeps a file's bytes in one buffer with a read/write position, a logical size and a capacity.
 * Write calls GrowFile when a write would pass the capacity. Read copies at most the bytes between
 * the position and the size. A caller's buffer is used in place until growth copies it into an
 * owned buffer. After that, Close and the destructor free it, unless Detach hands it out first.
 */
#include "platform/framework/CMemFile.h"

#include "platform/framework/CException.h"

#include <cstdlib>
#include <cstring>

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nBufferSize(bufferSize),
      m_nFileSize(nGrowBytes == 0 ? bufferSize : 0), m_lpBuffer(buffer), m_bAutoDelete(false) {}

CMemFile::~CMemFile() {
    Close();
}

void CMemFile::Close() {
    if (m_bAutoDelete) {
        std::free(m_lpBuffer);
    }
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (m_nPosition >= m_nFileSize || count == 0) {
        return 0;
    }
    std::size_t n = m_nFileSize - m_nPosition;
    if (n > count) {
        n = count;
    }
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0) {
        return;
    }
    const std::size_t end = m_nPosition + count;
    if (end > m_nBufferSize) {
        GrowFile(end);
    }
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition = end;
    if (end > m_nFileSize) {
        m_nFileSize = end;
    }
}

void CMemFile::GrowFile(std::size_t newLength) {
    if (m_nGrowBytes == 0) {
        throw CFileException(CFileException::diskFull);
    }
    // Geometric growth (by whole steps of the grow size) keeps writing a big archive linear.
    std::size_t newSize = m_nBufferSize + m_nBufferSize / 2;
    if (newSize < newLength) {
        newSize = newLength;
    }
    // Rounds up to whole grow steps: a 1024-byte buffer growing for 1100 bytes with step 1024
    // first gets 1536, which rounds up to 2048.
    newSize = (newSize + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    BYTE* grown = nullptr;
    if (m_bAutoDelete) {
        grown = static_cast<BYTE*>(std::realloc(m_lpBuffer, newSize));
    } else {
        // A caller's buffer is never reallocated; growing copies it into our own.
        grown = static_cast<BYTE*>(std::malloc(newSize));
        if (grown && m_nFileSize) {
            std::memcpy(grown, m_lpBuffer, m_nFileSize);
        }
    }
    if (!grown) {
        throw CMemoryException();
    }
    m_lpBuffer = grown;
    m_nBufferSize = newSize;
    // From here on the buffer belongs to the file, so Close frees it.
    m_bAutoDelete = true;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, UINT from) {
    std::int64_t base = from == begin     ? 0
                        : from == current ? std::int64_t(m_nPosition)
                                          : std::int64_t(m_nFileSize);
    std::int64_t target = base + offset;
    if (target < 0) {
        throw CFileException(CFileException::genericException);
    }
    m_nPosition = static_cast<std::size_t>(target);
    return m_nPosition;
}

BYTE* CMemFile::Detach() {
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    return buffer;
}
