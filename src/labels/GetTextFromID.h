#pragma once

#include <string>

// A numbered text of the host's language catalogue: the line `subNumber` of
// text `number`, at most 80 characters; or, multi-line, the whole text (the
// sub-number is not used then).
std::string GetTextFromID(int number, bool multiLine, int subNumber);
