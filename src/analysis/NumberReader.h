#pragma once

#include "analysis/TokenReader.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace femplt {

// Reads whitespace-separated numbers from an open file in one pass over large
// blocks: no token copies, no per-value library calls for the common forms.
// Used where millions of values are read (the mesh file). A value must be the
// whole token; anything else (text, a number with trailing characters, a token
// longer than kMaxTokenLength, the end of the file) makes the read fail.
class NumberReader {
public:
    static constexpr std::size_t kMaxTokenLength = 256;
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    explicit NumberReader(FILE* file, std::size_t blockSize = kDefaultBlockSize);

    inline bool ReadInt(int& value);
    // Finite decimal numbers only.
    inline bool ReadDouble(double& value);

private:
    // Skips separators and makes sure a whole token of up to kMaxTokenLength
    // characters lies in the buffer. False at the end of the file.
    inline bool StartToken();
    bool StartTokenNearBlockEnd();
    void Refill();
    // A token that runs to the end of the buffer before the end of the file is
    // longer than any number we read.
    bool Separated(const char* p) const {
        return p < m_data.data() + m_end ? IsTokenSeparator(*p) : m_endOfFile;
    }
    static unsigned Digit(char c) { return static_cast<unsigned>(c) - '0'; }
    bool ReadDoubleSlowly(double& value);

    FILE* m_file;
    std::vector<char> m_data;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_endOfFile = false;
};

bool NumberReader::StartToken() {
    const char* const data = m_data.data();
    while (m_pos < m_end && IsTokenSeparator(data[m_pos])) {
        ++m_pos;
    }
    if (m_end - m_pos > kMaxTokenLength) {
        return true;
    }
    return StartTokenNearBlockEnd();
}

bool NumberReader::ReadInt(int& value) {
    if (!StartToken()) {
        return false;
    }
    const char* p = m_data.data() + m_pos;
    const char* const end = m_data.data() + m_end;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    const char* const first = p;
    std::uint64_t magnitude = 0;
    while (p < end && Digit(*p) < 10) {
        if (magnitude <= INT_MAX) { // enough to tell that it is too large
            magnitude = magnitude * 10 + Digit(*p);
        }
        ++p;
    }
    if (p == first || !Separated(p) ||
        static_cast<std::size_t>(p - m_data.data()) - m_pos > kMaxTokenLength ||
        magnitude > static_cast<std::uint64_t>(INT_MAX) + (negative ? 1 : 0)) {
        return false;
    }
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<int>(magnitude);
    m_pos = static_cast<std::size_t>(p - m_data.data());
    return true;
}

bool NumberReader::ReadDouble(double& value) {
    if (!StartToken()) {
        return false;
    }
    // The common form, digits with an optional fraction and at most 19 digits
    // in all, is exact as mantissa / 10^fraction digits (both exact in a
    // double, one correctly rounded division); everything else goes the long way.
    static constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = m_data.data() + m_pos;
    const char* const end = m_data.data() + m_end;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    const char* const first = p;
    std::uint64_t mantissa = 0;
    while (p < end && Digit(*p) < 10) {
        mantissa = mantissa * 10 + Digit(*p);
        ++p;
    }
    int digits = static_cast<int>(p - first);
    int fractionDigits = 0;
    if (p < end && *p == '.') {
        ++p;
        const char* const fraction = p;
        while (p < end && Digit(*p) < 10) {
            mantissa = mantissa * 10 + Digit(*p);
            ++p;
        }
        fractionDigits = static_cast<int>(p - fraction);
        digits += fractionDigits;
    }
    if (digits == 0 || digits > 19 || mantissa > (std::uint64_t{1} << 53) || !Separated(p)) {
        return ReadDoubleSlowly(value);
    }
    const double magnitude = static_cast<double>(mantissa) / kExactPowersOfTen[fractionDigits];
    value = negative ? -magnitude : magnitude;
    m_pos = static_cast<std::size_t>(p - m_data.data());
    return true;
}

} // namespace femplt
