/*
 * Out-of-line parts of NumberScanner: SeparatorBits builds a block's separator mask,
 * ClassifyNextBlock turns it into start and end masks for NextToken, SkipTokens counts starts to
 * jump ahead, and the slow readers pass the tokens the fast paths reject to WholeInt or
 * WholeDouble.
 */
#include "analysis/NumberScanner.h"

#include "analysis/NumberTokens.h"
#include "analysis/TokenReader.h"

#include <bit>
#include <string_view>

namespace femplt {

std::uint64_t NumberScanner::SeparatorBits(const char* p) const {
    std::uint64_t bits = 0;
#if defined(__SSE2__)
    for (unsigned part = 0; part < kBlock / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const __m128i blank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
        // Tab to CR are the five codes from 9: (c - 9) <= 4 unsigned.
        const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
        // Bytes below tab wrap to large values after the subtraction, so only codes 9 to 13 pass;
        // e.g. '\n' gives 1 and '0' gives 39.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(4)), shifted);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(blank, control)));
        bits |= std::uint64_t{mask} << (16 * part);
    }
#else
    for (unsigned i = 0; i < kBlock; ++i) {
        bits |= std::uint64_t{IsTokenSeparator(p[i])} << i;
    }
#endif
    const std::ptrdiff_t left = m_end - p;
    if (left < static_cast<std::ptrdiff_t>(kBlock)) {
        // With 10 bytes left, bits 10 to 63 are set, so text past m_end never starts or continues
        // a token; left is at least 1 because callers stop at m_end.
        bits |= ~0ull << left;
    }
    return bits;
}

bool NumberScanner::ClassifyNextBlock() {
    if (m_next >= m_end) {
        return false;
    }
    const std::uint64_t separators = SeparatorBits(m_next);
    // Each bit is paired with the byte before it, and bit 0 with the last byte of the previous
    // block; e.g. " 12 3" gives starts at 1 and 4 and ends at 3 and 5, an end being the first
    // separator after a token.
    const std::uint64_t before = (separators << 1) | m_separatorBefore;
    m_starts = ~separators & before;
    m_ends = separators & ~before;
    m_separatorBefore = separators >> 63;
    m_block = m_next;
    m_next += kBlock;
    return true;
}

bool NumberScanner::SkipTokens(std::uint64_t count) {
    for (; m_next < m_end; m_next += kBlock) {
        const std::uint64_t separators = SeparatorBits(m_next);
        std::uint64_t starts = ~separators & ((separators << 1) | m_separatorBefore);
        const auto found = static_cast<std::uint64_t>(std::popcount(starts));
        if (found > count) {
            for (; count > 0; --count) {
                starts &= starts - 1;
            }
            // Classifying goes on from the start of the next token.
            m_next += std::countr_zero(starts);
            m_separatorBefore = 1;
            return true;
        }
        count -= found;
        m_separatorBefore = separators >> 63;
    }
    return count == 0;
}

namespace {

template <typename Number, typename Parser>
bool ReadWhole(const char* token, std::size_t length, Number& value, Parser parse) {
    if (length > NumberScanner::kMaxTokenLength) {
        return false;
    }
    const auto parsed = parse(std::string_view(token, length));
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}

} // namespace

bool NumberScanner::ReadIntSlowly(const char* token, std::size_t length, int& value) {
    return ReadWhole(token, length, value, WholeInt);
}

bool NumberScanner::ReadDoubleSlowly(const char* token, std::size_t length, double& value) {
    return ReadWhole(token, length, value, WholeDouble);
}

} // namespace femplt
