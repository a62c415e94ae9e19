#pragma once

#include "platform/framework/CMemFile.h"

#include <cstdint>
#include <string>

// Byte archive over a file: items laid end to end, little-endian, no tags.
// Texts are single-byte strings behind the archive's length prefix.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode);
    ~CArchive() = default;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    CFile* GetFile() const { return m_file; }

    CArchive& operator<<(int value);
    CArchive& operator<<(double value);
    CArchive& operator<<(bool value);
    CArchive& operator<<(const std::string& text);
    CArchive& operator>>(int& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(std::string& text);

    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or throws the end-of-file exception.
    void Read(void* buffer, UINT count);

    void Flush();
    void Close();

private:
    void CheckStoring() const;
    void CheckLoading() const;

    CFile* m_file;
    Mode m_mode;
};

namespace femplt {
// Moves one record item in the archive's direction, so that a record layout is
// written once and serves both storing and loading.
template <typename T> void Transfer(CArchive& ar, T& value) {
    if (ar.IsStoring()) {
        ar << static_cast<const T&>(value);
    } else {
        ar >> value;
    }
}
} // namespace femplt
