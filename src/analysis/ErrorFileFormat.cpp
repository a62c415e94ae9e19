/*
 * Parses a solver error file token by token. It skips the first token and requires <ErrorCodes>,
 * then keeps one integer per token until </ErrorCodes>. Only when the caller asks for points and
 * code 3 is among the codes does it read x y pairs between <Points> and </Points>. Any departure
 * from that order returns what has been gathered so far. A token that is flagged overlong or is
 * longer than 99 characters never matches a mark and reads as no number.
 */
#include "analysis/ErrorFileFormat.h"

#include "analysis/NumberTokens.h"
#include "analysis/TokenReader.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace femplt {

namespace {

// The longest token the solver writes; longer ones are no numbers and no marks.
constexpr std::size_t kMaxErrorFileToken = 99;

bool Fits(const Token& token) {
    return !token.overlong && token.text.size() <= kMaxErrorFileToken;
}

bool Is(const Token& token, std::string_view mark) {
    return Fits(token) && token.text == mark;
}

std::optional<double> Coordinate(const Token& token) {
    return Fits(token) ? LeadingDouble(token.text) : std::nullopt;
}

} // namespace

ErrorFileContent ReadErrorFile(FILE* file, bool pointList) {
    ErrorFileContent content;
    TokenReader reader(file);
    Token token;
    if (!reader.Next(token)) {
        return content; // the leading word, ignored whatever its length
    }
    if (!reader.Next(token) || !Is(token, "<ErrorCodes>")) {
        return content;
    }
    while (reader.Next(token) && !Is(token, "</ErrorCodes>")) {
        // A token with no leading integer still adds an entry, 0, so the codes keep one entry per
        // token in file order.
        const std::optional<int> code = Fits(token) ? LeadingInt(token.text) : std::nullopt;
        content.codes.push_back(code.value_or(0));
    }
    const bool pointsFollow = pointList && std::find(content.codes.begin(), content.codes.end(),
                                                     kErrorCodeWithPoints) != content.codes.end();
    if (!pointsFollow || !reader.Next(token) || !Is(token, "<Points>")) {
        return content;
    }
    Token second;
    while (reader.Next(token) && !Is(token, "</Points>")) {
        const std::optional<double> x = Coordinate(token);
        // An x with no token after it ends the list, and that lone x is dropped.
        if (!reader.Next(second)) {
            break;
        }
        const std::optional<double> y = Coordinate(second);
        // A pair whose x or y does not read as a number is skipped, but both tokens have been
        // consumed, so the following pairs stay aligned.
        if (x && y) {
            content.points.emplace_back(*x, *y, 0.0);
        }
    }
    return content;
}

} // namespace femplt
