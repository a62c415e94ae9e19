#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace femplt {

// Blank, tab, LF, VT, FF and CR separate the values of every solver output file.
inline bool IsTokenSeparator(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct Token {
    std::string_view text;
    // The token was longer than TokenReader::kMaxTokenLength; text holds its start.
    bool overlong = false;
};

// Whitespace-separated tokens of an open file, read in large blocks so that a
// file of millions of values costs a handful of reads, not one call per value.
// Blanks, tabs, CR and LF all separate tokens, so LF and CR LF files read alike.
// Memory stays at one block whatever the file holds, also for a token of
// megabytes (only its start is kept).
class TokenReader {
public:
    static constexpr std::size_t kMaxTokenLength = 256;
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    explicit TokenReader(FILE* file, std::size_t blockSize = kDefaultBlockSize);

    // False at the end of the file. The token's text stays valid until the next call.
    bool Next(Token& token);

private:
    bool ReadMore();

    FILE* m_file;
    std::vector<char> m_data;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_endOfFile = false;
};

} // namespace femplt
