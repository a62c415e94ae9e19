/*
 * Fetches a numbered catalogue text, whole when multi-line, otherwise one sub-line passed an
 * 80-character limit.
 */
#include "labels/GetTextFromID.h"

#include "platform/hostui/TextCatalogue.h"

#include <cstddef>

std::string GetTextFromID(int number, bool multiLine, int subNumber) {
    constexpr std::size_t singleLineLimit = 80;
    if (multiLine)
        return femplt::CatalogueMultiLineText(number);
    return femplt::CatalogueText(number, subNumber, singleLineLimit);
}
