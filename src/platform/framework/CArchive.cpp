/*
 * Reads and writes fixed-size values and length-prefixed strings through a CFile, with the
 * direction fixed at construction. Every operator goes through Write or Read. These check the mode
 * first and throw CArchiveException on a wrong direction or a short read. Values go in native byte
 * order, which the static assertion pins to little-endian. Strings get a one-, three- or
 * seven-byte length prefix.
 */
#include "platform/framework/CArchive.h"

#include "platform/framework/CException.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the record encoding is little-endian");

// Any mode other than load is treated as store.
CArchive::CArchive(CFile* file, UINT mode) : m_file(file), m_mode(mode == load ? load : store) {}

void CArchive::CheckStoring() const {
    if (!IsStoring()) {
        throw CArchiveException(CArchiveException::readOnly);
    }
}

void CArchive::CheckLoading() const {
    if (!IsLoading()) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckStoring();
    m_file->Write(buffer, count);
}

void CArchive::Read(void* buffer, UINT count) {
    CheckLoading();
    // A short read throws instead of returning a count, so each operator below gets all of its
    // bytes or an exception.
    if (m_file->Read(buffer, count) != count) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
}

void CArchive::Flush() {
    if (m_file) {
        m_file->Flush();
    }
}

void CArchive::Close() {
    Flush();
    // Close only flushes and forgets the file; it never calls CFile::Close.
    m_file = nullptr;
}

CArchive& CArchive::operator<<(int value) {
    Write(&value, sizeof value);
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    Write(&value, sizeof value);
    return *this;
}

CArchive& CArchive::operator<<(bool value) {
    const BYTE byte = value ? 1 : 0;
    Write(&byte, 1);
    return *this;
}

// Length prefix: 1 byte below 0xFF; else 0xFF + 2 bytes below 0xFFFE;
// else 0xFF, 0xFFFF and 4 bytes.
CArchive& CArchive::operator<<(const std::string& text) {
    const std::size_t length = text.size();
    // Example: a 300-character text is written as 0xFF, then 300 as two bytes (2C 01), then the
    // 300 characters, which makes four header bytes.
    if (length < 0xFF) {
        const BYTE b = static_cast<BYTE>(length);
        Write(&b, 1);
    } else {
        const BYTE marker = 0xFF;
        Write(&marker, 1);
        if (length < 0xFFFE) {
            const std::uint16_t w = static_cast<std::uint16_t>(length);
            Write(&w, 2);
        } else {
            const std::uint16_t w = 0xFFFF;
            const std::uint32_t d = static_cast<std::uint32_t>(length);
            Write(&w, 2);
            Write(&d, 4);
        }
    }
    Write(text.data(), static_cast<UINT>(length));
    return *this;
}

CArchive& CArchive::operator>>(int& value) {
    Read(&value, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(double& value) {
    Read(&value, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(bool& value) {
    BYTE byte = 0;
    Read(&byte, 1);
    value = byte != 0;
    return *this;
}

CArchive& CArchive::operator>>(std::string& text) {
    BYTE b = 0;
    Read(&b, 1);
    std::uint32_t length = b;
    // 0xFF and 0xFFFF are the escape markers that operator<< writes, so the prefix is read back
    // one stage at a time.
    if (b == 0xFF) {
        std::uint16_t w = 0;
        Read(&w, 2);
        length = w;
        if (w == 0xFFFF) {
            Read(&length, 4);
        }
    }
    // Never trust a length prefix beyond what the file still holds.
    const std::uint64_t position = m_file->Seek(0, CFile::current);
    if (length > m_file->GetLength() - position) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
    std::string read(length, '\0');
    Read(read.data(), length);
    text = std::move(read);
    return *this;
}
