/*
 * Opens a file so that every "\n" written reaches the disk as CR LF. On Windows the C runtime's
 * text mode does the translation. Elsewhere the file is opened in binary mode and wrapped in a
 * fopencookie stream: its write hook copies each chunk stdio hands over through a local buffer and
 * puts '\r' before each '\n', and its close hook closes the underlying file.
 */
#include "analysis/CrLfFile.h"

#include <sys/types.h>

namespace femplt {

#ifdef _WIN32

FILE* OpenCrLfTextFile(const char* path) {
    return std::fopen(path, "w");
}

#else

namespace {

// Translates on the way from the stream's buffer to the file, so that every
// writer keeps plain "\n" in its formats.
ssize_t WriteTranslated(void* cookie, const char* data, size_t size) {
    FILE* file = static_cast<FILE*>(cookie);
    char out[8192];
    std::size_t used = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The buffer is flushed while fewer than two bytes are free, because a newline needs room
        // for both '\r' and '\n'. With 8192 bytes, a chunk of newlines therefore never overruns
        // it.
        if (used + 2 > sizeof out) {
            if (std::fwrite(out, 1, used, file) != used) {
                // Returning 0 tells stdio that the write failed.
                return 0;
            }
            used = 0;
        }
        if (data[i] == '\n') {
            out[used++] = '\r';
        }
        out[used++] = data[i];
    }
    if (used > 0 && std::fwrite(out, 1, used, file) != used) {
        return 0;
    }
    // Reports the caller's byte count rather than the larger number written with the added '\r'
    // bytes, because stdio checks the count against the bytes it passed in.
    return static_cast<ssize_t>(size);
}

int CloseTranslated(void* cookie) {
    return std::fclose(static_cast<FILE*>(cookie));
}

} // namespace

FILE* OpenCrLfTextFile(const char* path) {
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return nullptr;
    }
    cookie_io_functions_t functions{};
    functions.write = WriteTranslated;
    functions.close = CloseTranslated;
    FILE* translated = fopencookie(file, "w", functions);
    // When wrapping fails, the raw file is closed here, because nothing else holds it, and nullptr
    // is returned.
    if (translated == nullptr) {
        std::fclose(file);
    }
    return translated;
}

#endif

} // namespace femplt
