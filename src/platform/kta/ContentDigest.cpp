/*
 * Keeps a running 128-bit digest over byte blocks, so that equal content can be recognised without
 * comparing it. Each Add passes 16-byte chunks through Mix into two independent lanes and closes
 * with the running byte count. AddGeometry feeds a geometry into a digest, reading a polyhedron's
 * arrays directly and encoding any other geometry.
 */
#include "platform/kta/ContentDigest.h"

#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/ObjectCodec.h"

#include <xxhash.h>

#include <bit>
#include <cstring>

namespace femplt::kta {

void ContentDigest::Mix(std::uint64_t first, std::uint64_t second) {
    // In each lane the word is scaled by an odd constant and XORed in, then the lane is rotated
    // and multiplied by another odd constant; the two lanes never feed each other.
    m_first = std::rotl(m_first ^ (first * 0x87C37B91114253D5ull), 31) * 0x4CF5AD432745937Full;
    m_second = std::rotl(m_second ^ (second * 0xFF51AFD7ED558CCDull), 27) * 0xC4CEB9FE1A85EC53ull;
}

// Two words a step, one in each lane; the byte count and the tail close each addition. A big
// block (a mesh body's arrays) is first summed up by XXH3, which runs several times as fast.
void ContentDigest::Add(const void* data, std::size_t size) {
    constexpr std::size_t kSummarisedBlock = 4096;
    if (size >= kSummarisedBlock) {
        // The block shrinks to XXH3's two 64-bit halves, one per lane. The running count is XORed
        // into the low half, so the same block added after different content gives a different
        // step.
        const XXH128_hash_t sum = XXH3_128bits(data, size);
        m_count += size;
        Mix(sum.low64 ^ m_count, sum.high64);
        return;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16) {
        std::uint64_t words[2];
        // Copying with memcpy reads the chunk whatever the buffer's alignment.
        std::memcpy(words, bytes + at, 16);
        Mix(words[0], words[1]);
    }
    std::uint64_t tail[2] = {0, 0};
    if (at < size) {
        // The 0..15 bytes left over go into a zeroed pair, so "a" and "a\0" pad alike; the count
        // mixed in below tells them apart.
        std::memcpy(tail, bytes + at, size - at);
    }
    m_count += size;
    // Closing with the running count makes splits differ: adding "ab" then "c" closes at counts 2
    // and 3, while "a" then "bc" closes at 1 and 3.
    Mix(tail[0] ^ m_count, tail[1] ^ (m_count << 1 | 1));
}

void AddGeometry(ContentDigest& digest, const CKTA_GeoObject& geometry) {
    if (const auto* polyhedron = dynamic_cast<const CKTA_GeoPolyhedron3D*>(&geometry)) {
        // Tag 1 here and tag 2 below make the two paths start from different input.
        digest.AddValue(std::uint64_t{1});
        digest.AddValue(polyhedron->GetDimension());
        digest.AddValue(polyhedron->GetOrientation());
        const std::vector<double>& points = polyhedron->Points();
        // Each array's length goes in before its contents, so moving values from one array into
        // the next changes the digest. points.size() counts doubles, not bytes.
        digest.AddValue(points.size());
        digest.Add(points.data(), points.size() * sizeof(double));
        const auto& edges = polyhedron->GetEdges();
        static_assert(sizeof(edges[0]) == 2 * sizeof(int)); // a pair of ints, no padding
        digest.AddValue(edges.size());
        digest.Add(edges.data(), edges.size() * sizeof(edges[0]));
        const auto& faces = polyhedron->GetFaces();
        digest.AddValue(faces.size());
        for (const auto& face : faces) {
            // Each face adds its own length first, so faces {1,2},{3} and {1},{2,3} give different
            // input.
            digest.AddValue(face.size());
            digest.Add(face.data(), face.size() * sizeof(int));
        }
        return;
    }
    digest.AddValue(std::uint64_t{2});
    digest.AddBytes(EncodeGeometry(geometry));
}

} // namespace femplt::kta
