#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace femplt {

// Reads whitespace-separated numbers from text in memory, for files of
// millions of values (the mesh file). The text is classified 64 bytes at a
// time into bit masks of token starts and ends, so that finding the next token
// is a few bit operations and never waits for the value before. The common
// forms (integers of up to eight digits, decimals with up to eight digits
// either side of the point) are parsed eight digits at once; anything else
// goes through the general parsers. A value must be the whole token: text, a
// number with trailing characters, a token longer than kMaxTokenLength or the
// end of the text makes a read fail.
//
// At least kReadAhead bytes after `end` must be readable; their content does
// not matter.
class NumberScanner {
public:
    static constexpr std::size_t kMaxTokenLength = 256;
    static constexpr std::size_t kReadAhead = 64;

    NumberScanner(const char* begin, const char* end) : m_next(begin), m_end(end) {}

    inline bool ReadInt(int& value);
    // Finite decimal numbers only.
    inline bool ReadDouble(double& value);
    // Passes `count` tokens, whatever they hold; false when fewer are left.
    // Only before the first read.
    bool SkipTokens(std::uint64_t count);

private:
    static constexpr unsigned kBlock = 64;

    // Bit i is set when p[i] separates tokens; bytes from m_end on count as separators.
    std::uint64_t SeparatorBits(const char* p) const;
    // Classifies the next block; false at the end of the text.
    bool ClassifyNextBlock();
    inline bool NextToken(const char*& token, std::size_t& length);

    static bool ReadIntSlowly(const char* token, std::size_t length, int& value);
    static bool ReadDoubleSlowly(const char* token, std::size_t length, double& value);
    static inline bool ReadDigits(const char* p, unsigned count, std::uint32_t& value);
    static inline unsigned FirstPoint(const char* token, std::size_t length);

    const char* m_block = nullptr; // the classified block
    const char* m_next;            // the block after it
    const char* m_end;
    std::uint64_t m_starts = 0;          // token starts in the block not taken yet
    std::uint64_t m_ends = 0;            // token ends in the block not taken yet
    std::uint64_t m_separatorBefore = 1; // the byte before m_next separates
};

bool NumberScanner::NextToken(const char*& token, std::size_t& length) {
    while (m_starts == 0) {
        if (!ClassifyNextBlock()) {
            return false;
        }
    }
    token = m_block + std::countr_zero(m_starts);
    m_starts &= m_starts - 1;
    // The first end not taken is this token's, in this block or a later one.
    while (m_ends == 0) {
        if (!ClassifyNextBlock()) {
            length = static_cast<std::size_t>(m_end - token);
            return true;
        }
    }
    length = static_cast<std::size_t>(m_block + std::countr_zero(m_ends) - token);
    m_ends &= m_ends - 1;
    return true;
}

bool NumberScanner::ReadDigits(const char* p, unsigned count, std::uint32_t& value) {
    // The digits go to the top of a little-endian word behind leading '0's,
    // so that one word always holds eight digit characters.
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    const unsigned shift = (8 - count) * 8;
    word = (word << shift) | (0x3030303030303030ull & ~(~0ull << shift));
    const std::uint64_t high = word & 0xF0F0F0F0F0F0F0F0ull;
    const std::uint64_t carried = ((word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4;
    if ((high | carried) != 0x3333333333333333ull) {
        return false;
    }
    word -= 0x3030303030303030ull;
    word = word * 10 + (word >> 8);
    word = (((word & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
            (((word >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
           32;
    value = static_cast<std::uint32_t>(word);
    return true;
}

// Offset of the first '.' in a token of at most 16 bytes, `length` when there is none.
unsigned NumberScanner::FirstPoint(const char* token, std::size_t length) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(token));
    const unsigned points =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')))) |
        (1u << length);
    return static_cast<unsigned>(__builtin_ctz(points));
#else
    const void* point = std::memchr(token, '.', length);
    return point != nullptr ? static_cast<unsigned>(static_cast<const char*>(point) - token)
                            : static_cast<unsigned>(length);
#endif
}

bool NumberScanner::ReadInt(int& value) {
    const char* token = nullptr;
    std::size_t length = 0;
    if (!NextToken(token, length)) {
        return false;
    }
    const bool negative = *token == '-';
    const unsigned sign = (negative || *token == '+') ? 1 : 0;
    const std::size_t digits = length - sign;
    if (digits == 0 || digits > 8) {
        return ReadIntSlowly(token, length, value);
    }
    std::uint32_t magnitude = 0;
    if (!ReadDigits(token + sign, static_cast<unsigned>(digits), magnitude)) {
        return false;
    }
    value = negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
    return true;
}

bool NumberScanner::ReadDouble(double& value) {
    // Both parts together have at most 15 digits, so the mantissa and the power
    // of ten are exact doubles and one division rounds correctly.
    static constexpr std::uint32_t kPowers[] = {1,      10,      100,      1000,     10000,
                                                100000, 1000000, 10000000, 100000000};
    const char* token = nullptr;
    std::size_t length = 0;
    if (!NextToken(token, length)) {
        return false;
    }
    if (length < 16) {
        const bool negative = *token == '-';
        const unsigned sign = static_cast<unsigned>(negative) | (*token == '+');
        const unsigned point = FirstPoint(token, length);
        const unsigned whole = point - sign;
        const unsigned fraction = point < length ? static_cast<unsigned>(length) - point - 1 : 0;
        std::uint32_t wholeValue = 0;
        std::uint32_t fractionValue = 0;
        if (whole >= 1 && whole <= 8 && fraction <= 8 && (point == length || fraction >= 1) &&
            whole + fraction <= 15 && ReadDigits(token + sign, whole, wholeValue) &&
            (fraction == 0 || ReadDigits(token + point + 1, fraction, fractionValue))) {
            // The sign is set without a branch: it is as likely as not.
            const double mantissa =
                static_cast<double>(std::uint64_t{wholeValue} * kPowers[fraction] + fractionValue);
            const double magnitude = mantissa / kPowers[fraction];
            value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) |
                                          std::uint64_t{negative} << 63);
            return true;
        }
    }
    return ReadDoubleSlowly(token, length, value);
}

} // namespace femplt
