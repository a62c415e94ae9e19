/*
 * Buffered number reading over a FILE: StartToken's slow path refills the buffer so that a whole
 * token is in memory, and ReadDoubleSlowly hands the tokens the fast path rejects to WholeDouble.
 */
#include "analysis/NumberReader.h"

#include "analysis/NumberTokens.h"

#include <cstring>
#include <string_view>

namespace femplt {

NumberReader::NumberReader(FILE* file, std::size_t blockSize)
    : m_file(file), m_data((blockSize > 0 ? blockSize : 1) + kMaxTokenLength + 1) {}

// Moves what is left to the front and reads until a whole token fits or the file ends.
void NumberReader::Refill() {
    const std::size_t rest = m_end - m_pos;
    std::memmove(m_data.data(), m_data.data() + m_pos, rest);
    m_pos = 0;
    m_end = rest;
    while (!m_endOfFile && m_end <= kMaxTokenLength) {
        const std::size_t n = std::fread(m_data.data() + m_end, 1, m_data.size() - m_end, m_file);
        m_end += n;
        // A read of zero bytes, at the end of the file or on an error, stops all further reading.
        if (n == 0) {
            m_endOfFile = true;
        }
    }
}

bool NumberReader::StartTokenNearBlockEnd() {
    for (;;) {
        while (m_pos < m_end && IsTokenSeparator(m_data[m_pos])) {
            ++m_pos;
        }
        if (m_end - m_pos > kMaxTokenLength || m_endOfFile) {
            return m_pos < m_end;
        }
        Refill();
    }
}

bool NumberReader::ReadDoubleSlowly(double& value) {
    std::size_t end = m_pos;
    while (end < m_end && !IsTokenSeparator(m_data[end])) {
        ++end;
    }
    if (end - m_pos > kMaxTokenLength || !Separated(m_data.data() + end)) {
        return false;
    }
    const auto parsed = WholeDouble(std::string_view(m_data.data() + m_pos, end - m_pos));
    if (!parsed) {
        return false;
    }
    value = *parsed;
    // The position moves only on success, so a failed read leaves the token in place.
    m_pos = end;
    return true;
}

} // namespace femplt
