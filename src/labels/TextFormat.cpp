/*
 * Formats printf-style arguments into a std::string in two passes: first it measures with a copied
 * va_list, then it writes into a buffer sized from that count.
 */
#include "labels/TextFormat.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

std::string femplt::FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measureArgs;
    // Each vsnprintf call consumes its va_list, so the measuring pass needs its own copy.
    va_copy(measureArgs, args);
    const int length = std::vsnprintf(nullptr, 0, format, measureArgs);
    va_end(measureArgs);
    if (length < 0) {
        va_end(args);
        throw std::runtime_error("FormatText: the format cannot be applied");
    }
    // One byte more for the terminator that vsnprintf always writes.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}
