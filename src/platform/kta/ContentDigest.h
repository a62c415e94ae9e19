#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CKTA_GeoObject;

namespace femplt::kta {

// A 128-bit digest of what an object's rows hold, so that storing an unchanged object again
// writes nothing. Two lanes with their own constants take one 8-byte word each per step;
// the running byte count closes every addition.
class ContentDigest {
public:
    void Add(const void* data, std::size_t size);
    template <class T> void AddValue(const T& value) { Add(&value, sizeof value); }
    void AddText(const std::string& text) {
        AddValue(text.size());
        Add(text.data(), text.size());
    }
    void AddBytes(const std::vector<std::uint8_t>& bytes) {
        AddValue(bytes.size());
        Add(bytes.data(), bytes.size());
    }

    bool operator==(const ContentDigest& other) const = default;

private:
    void Mix(std::uint64_t first, std::uint64_t second);

    std::uint64_t m_first = 0x9E3779B97F4A7C15ull;
    std::uint64_t m_second = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t m_count = 0;
};

// The digest of a geometry as the drawing would store it; a polyhedron's arrays are read as
// they lie in memory rather than encoded.
void AddGeometry(ContentDigest& digest, const CKTA_GeoObject& geometry);

} // namespace femplt::kta
