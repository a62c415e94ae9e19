#pragma once

#include <string>
#include <string_view>

// Texts inside element records are single-byte Windows-1252; everything femplt reads
// or prints is UTF-8. These two are the only place where the two meet.
namespace femplt {

struct Windows1252Conversion {
    bool ok = false;
    std::string bytes;   // the Windows-1252 text when ok
    std::string problem; // why not, e.g. "U+4E2D '中' has no Windows-1252 form"
};

// Strict: malformed UTF-8, a character that Windows-1252 cannot hold and the NUL
// character (which would cut a label short) are refused with the reason.
Windows1252Conversion Utf8ToWindows1252(std::string_view utf8);

// Every byte has a form; the five bytes that Windows-1252 leaves undefined become
// U+FFFD so that they show up instead of passing as control characters.
std::string Windows1252ToUtf8(std::string_view bytes);

} // namespace femplt
