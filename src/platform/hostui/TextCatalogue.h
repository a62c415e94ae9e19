#pragma once

#include <cstddef>
#include <string>

// The language text catalogue: texts by number, in Windows-1252 bytes.
//
// A catalogue text may have several lines separated by "\n". The single-line
// query returns the line chosen by the sub-number (0 is the first), cut to at
// most maxLength bytes; the multi-line query returns the whole text. An unknown
// number, or a sub-number without a line, gives an empty text.
namespace femplt {

std::string CatalogueText(int number, int subNumber, std::size_t maxLength);
std::string CatalogueMultiLineText(int number);

} // namespace femplt
