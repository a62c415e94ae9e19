/*
 * Answers text requests by number. Solver error messages are built from the solver error table, a
 * few other texts come from a fixed list, and unknown numbers give an empty text. CatalogueText
 * picks one line of such a text.
 */
#include "platform/hostui/TextCatalogue.h"

#include "platform/hostui/MessageNumbers.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <algorithm>

namespace {

struct CatalogueEntry {
    int number;
    const char* text;
};

// Result file names of file drawings start with text 200127, so it must be a
// valid file name part: no blanks, no separators.
constexpr CatalogueEntry kEntries[] = {
    {femplt::kDrawingFileText, "Drawing"},
    {femplt::kSolverNotStartableMessage,
     "The mesher/solver program KDPlt.exe cannot be found or started.\n"
     "Check the solver directory (registry value ExePath)."},
    {femplt::kNoMeshQuestion, "This slab has no mesh yet; results need one.\n"
                              "Generate the mesh first?"},
};

bool isSolverErrorMessage(int number) {
    // Example: 601759 is base 601754 plus code 5; the base itself and numbers past base plus 9999
    // are not solver messages.
    return number > femplt::kSolverErrorMessageBase &&
           number - femplt::kSolverErrorMessageBase <= femplt::kLargestSolverErrorCode;
}

} // namespace

std::string femplt::CatalogueMultiLineText(int number) {
    if (isSolverErrorMessage(number))
        return SolverErrorTextFor(number - kSolverErrorMessageBase);
    for (const CatalogueEntry& entry : kEntries)
        if (entry.number == number)
            return entry.text;
    return {};
}

std::string femplt::CatalogueText(int number, int subNumber, std::size_t maxLength) {
    if (subNumber < 0)
        return {};
    const std::string text = CatalogueMultiLineText(number);
    std::size_t lineStart = 0;
    for (int line = 0; line < subNumber; ++line) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            return {};
        lineStart = lineEnd + 1;
    }
    // Example: subNumber 1 of the no-mesh question skips past the first newline and gives
    // "Generate the mesh first?", cut to maxLength. On the last line find returns npos, which is
    // clamped to the text's length.
    const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
    return text.substr(lineStart, std::min(lineEnd - lineStart, maxLength));
}
