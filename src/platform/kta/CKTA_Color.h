#pragma once

#include <cstdint>
#include <vector>

// A colour as the host's styles carry it; alpha 255 is opaque.
struct CKTA_Color {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    std::uint8_t Alpha = 255;

    bool operator==(const CKTA_Color&) const = default;
    // 0xAARRGGBB, the form the drawing stores.
    std::uint32_t ToARGB() const;
    static CKTA_Color FromARGB(std::uint32_t argb);
};

// The entries of a colour table, numbered from 0. A lookup outside the table
// throws CKTA_AppException naming the number and the table size; it never reads
// outside.
class CKTA_ColorEntries {
public:
    CKTA_ColorEntries() = default;
    explicit CKTA_ColorEntries(std::vector<CKTA_Color> entries) : m_entries(std::move(entries)) {}

    int GetSize() const { return static_cast<int>(m_entries.size()); }
    const CKTA_Color& GetAt(int index) const;
    const CKTA_Color& operator[](int index) const { return GetAt(index); }
    const std::vector<CKTA_Color>& All() const { return m_entries; }

private:
    std::vector<CKTA_Color> m_entries;
};
