#include "platform/kta/ContentDigest.h"

#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/ObjectCodec.h"

#include <bit>
#include <cstring>

namespace femplt::kta {

void ContentDigest::Mix(std::uint64_t word) {
    ++m_count;
    m_first =
        std::rotl((m_first ^ (word * 0x87C37B91114253D5ull)) + m_count, 31) * 0x4CF5AD432745937Full;
    m_second =
        std::rotl(m_second + word * 0xFF51AFD7ED558CCDull, 27) * 0xC4CEB9FE1A85EC53ull ^ m_first;
}

void ContentDigest::Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        Mix(word);
    }
    std::uint64_t tail = 0;
    if (at < size) {
        std::memcpy(&tail, bytes + at, size - at);
    }
    Mix(tail ^ (std::uint64_t{size - at} << 56));
}

void AddGeometry(ContentDigest& digest, const CKTA_GeoObject& geometry) {
    if (const auto* polyhedron = dynamic_cast<const CKTA_GeoPolyhedron3D*>(&geometry)) {
        digest.AddValue(std::uint64_t{1});
        digest.AddValue(polyhedron->GetDimension());
        digest.AddValue(polyhedron->GetOrientation());
        const std::vector<double>& points = polyhedron->Points();
        digest.AddValue(points.size());
        digest.Add(points.data(), points.size() * sizeof(double));
        const auto& edges = polyhedron->GetEdges();
        digest.AddValue(edges.size());
        for (const auto& [a, b] : edges) {
            digest.AddValue(std::uint64_t(std::uint32_t(a)) << 32 | std::uint32_t(b));
        }
        const auto& faces = polyhedron->GetFaces();
        digest.AddValue(faces.size());
        for (const auto& face : faces) {
            digest.AddValue(face.size());
            digest.Add(face.data(), face.size() * sizeof(int));
        }
        return;
    }
    digest.AddValue(std::uint64_t{2});
    digest.AddBytes(EncodeGeometry(geometry));
}

} // namespace femplt::kta
