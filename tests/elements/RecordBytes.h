#pragma once

#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/framework/CMemFile.h"
#include "platform/framework/CObject.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace femplt::test {

using Bytes = std::vector<BYTE>;

// Writes expected element records item by item, independently of CArchive,
// so that tests state the layout in its own terms.
class RecordBytes {
public:
    RecordBytes& Header() { return Int(0).Int(1); }
    RecordBytes& Int(std::int32_t value) { return Raw(&value, sizeof value); }
    RecordBytes& Double(double value) { return Raw(&value, sizeof value); }
    RecordBytes& Bool(bool value) {
        m_bytes.push_back(value ? 1 : 0);
        return *this;
    }
    // Texts below 255 characters: one length byte, no terminator.
    RecordBytes& Text(const std::string& text) {
        if (text.size() >= 0xFF) {
            throw std::invalid_argument("RecordBytes::Text: short texts only");
        }
        m_bytes.push_back(static_cast<BYTE>(text.size()));
        return Raw(text.data(), text.size());
    }
    operator Bytes() const { return m_bytes; }

private:
    RecordBytes& Raw(const void* data, std::size_t size) {
        const BYTE* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return *this;
    }
    Bytes m_bytes;
};

inline Bytes StoreRecord(CObject& element) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    element.Serialize(ar);
    ar.Close();
    return Bytes(file.Data(), file.Data() + file.GetLength());
}

// Loads a record and returns how many bytes the element consumed.
inline std::uint64_t LoadRecord(CObject& element, Bytes bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    element.Serialize(ar);
    return file.Seek(0, CFile::current);
}

} // namespace femplt::test
