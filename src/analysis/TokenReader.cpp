/*
 * Splits a file into whitespace-separated tokens through one reused buffer. Next skips separators,
 * restarting the buffer empty whenever it runs dry. It then scans a token. If the token reaches
 * the buffer's end, Next moves the token's start to the front and reads in behind it. ReadMore is
 * the only reader, and it latches end of file on a read of zero bytes.
 */
#include "analysis/TokenReader.h"

#include <algorithm>
#include <cstring>

namespace femplt {

TokenReader::TokenReader(FILE* file, std::size_t blockSize)
    : m_file(file), m_data(std::max<std::size_t>(blockSize, 1) + kMaxTokenLength) {}

bool TokenReader::ReadMore() {
    if (m_endOfFile) {
        return false;
    }
    // Fills all the free space behind m_end. fread also returns 0 on a read error, which then ends
    // reading like end of file.
    const std::size_t n = std::fread(m_data.data() + m_end, 1, m_data.size() - m_end, m_file);
    m_end += n;
    if (n == 0) {
        m_endOfFile = true;
    }
    return n > 0;
}

bool TokenReader::Next(Token& token) {
    char* const data = m_data.data();
    for (;;) {
        while (m_pos < m_end && IsTokenSeparator(data[m_pos])) {
            ++m_pos;
        }
        if (m_pos < m_end) {
            break;
        }
        // Everything before m_end has been consumed, so nothing is lost by starting over at the
        // front.
        m_pos = m_end = 0;
        if (!ReadMore()) {
            return false;
        }
    }

    std::size_t start = m_pos;
    bool overlong = false;
    for (;;) {
        while (m_pos < m_end && !IsTokenSeparator(data[m_pos])) {
            ++m_pos;
        }
        // A token that runs up to end of file is complete even without a trailing separator.
        if (m_pos < m_end || m_endOfFile) {
            break;
        }
        // The token runs on past this block: keep its start (at most the
        // longest token we hand out) at the front and read the next block behind it.
        std::size_t kept = m_pos - start;
        // A 300-byte run keeps only its first 256 bytes. Later refills scan on past the rest.
        if (kept > kMaxTokenLength) {
            kept = kMaxTokenLength;
            overlong = true;
        }
        std::memmove(data, data + start, kept);
        start = 0;
        m_pos = m_end = kept;
        if (!ReadMore()) {
            break;
        }
    }

    std::size_t length = m_pos - start;
    // Refills can grow the span past the kept start, for example 256 kept plus 100 more bytes
    // gives 356, which is cut back to 256.
    if (length > kMaxTokenLength) {
        length = kMaxTokenLength;
        overlong = true;
    }
    token.text = std::string_view(data + start, length);
    token.overlong = overlong;
    return true;
}

} // namespace femplt
