/*
 * Encodes a cairo image surface as PNG through libpng, writing either to a file or to the end of a
 * string. Write checks the surface and chooses RGB when every pixel is opaque, otherwise RGBA. It
 * then creates the libpng structs with one Sink as both error pointer and io pointer, and Encode
 * converts and writes the picture row by row. On any libpng error, Fail copies the message into
 * the Sink and longjmps back to Encode's setjmp, so Write returns the message instead of an empty
 * string. WritePngFile and AppendPng turn a message into CommandFailure and undo partial output:
 * the regular file is removed, or the string is cut back to its former length.
 */
#include "femplt/PngFile.h"

#include "femplt/CommandErrors.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace femplt {

namespace {

// The callers set exactly one of file and text; OnWrite tests file first.
struct Sink {
    std::FILE* file = nullptr;
    std::string* text = nullptr;
    // Fail fills this buffer; a message longer than 255 bytes is cut short.
    char error[256] = {}; // no allocation on libpng's error path
};

// Fail does not return: png_longjmp resumes at the setjmp in Encode.
void Fail(png_structp png, const char* message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    std::snprintf(sink->error, sizeof sink->error, "%s", message);
    png_longjmp(png, 1);
}

void OnError(png_structp png, png_const_charp message) {
    Fail(png, message);
}

// libpng's warnings are dropped.
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (sink->file) {
        // A short write, for example on a full disk, becomes an error carrying errno's text.
        if (std::fwrite(data, 1, length, sink->file) != length) {
            Fail(png, std::strerror(errno));
        }
        return;
    }
    bool appended = true;
    // An exception from append is turned into a libpng error here rather than left to unwind
    // through libpng's C frames.
    try {
        sink->text->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::exception&) {
        appended = false;
    }
    // Outside the handler: longjmp must not leave a catch block.
    if (!appended) {
        Fail(png, "out of memory");
    }
}

// Nothing is flushed here; WritePngFile's fclose flushes the file.
void OnFlush(png_structp) {}

// The row in PNG byte order. Alpha is taken out as cairo's writer does it, rounding
// (c * 255 + a / 2) / a and keeping the low byte, so that both decode alike.
void ConvertRow(const unsigned char* source, int width, bool alpha, png_bytep row) {
    // cairo stores native-endian 32-bit pixels. Copying each one into a uint32 and shifting yields
    // alpha, red, green and blue whatever the byte order.
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source + 4 * static_cast<std::size_t>(x), sizeof pixel);
        const std::uint32_t r = (pixel >> 16) & 0xff;
        const std::uint32_t g = (pixel >> 8) & 0xff;
        const std::uint32_t b = pixel & 0xff;
        // RGB24's top byte is unused, so only the three colours are written.
        if (!alpha) {
            row[0] = static_cast<png_byte>(r);
            row[1] = static_cast<png_byte>(g);
            row[2] = static_cast<png_byte>(b);
            row += 3;
            continue;
        }
        const std::uint32_t a = pixel >> 24;
        // A fully transparent pixel is written as four zeros, whatever colour it stores.
        if (a == 0) {
            row[0] = row[1] = row[2] = row[3] = 0;
        } else if (a == 255) {
            row[0] = static_cast<png_byte>(r);
            row[1] = static_cast<png_byte>(g);
            row[2] = static_cast<png_byte>(b);
            row[3] = 255;
        } else {
            // Example with r=64 and a=128: (64*255 + 64) / 128 = 16384 / 128 = 128.
            row[0] = static_cast<png_byte>((r * 255 + a / 2) / a);
            row[1] = static_cast<png_byte>((g * 255 + a / 2) / a);
            row[2] = static_cast<png_byte>((b * 255 + a / 2) / a);
            row[3] = static_cast<png_byte>(a);
        }
        row += 4;
    }
}

// A view of the surface's pixels that it does not own; stride is in bytes and may exceed 4 *
// width.
struct Image {
    const unsigned char* data;
    int width;
    int height;
    int stride;
    bool alpha;
};

// Only trivially destructible objects live here: libpng's errors longjmp back into it.
bool Encode(png_structp png, png_infop info, const Image& image, const PngSettings& settings,
            png_bytep row) {
    // setjmp returns nonzero when an error handler jumps back. Write then destroys the structs
    // either way.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    // The error pointer is the Sink, reused as the io pointer so that OnWrite finds the same Sink.
    png_set_write_fn(png, png_get_error_ptr(png), OnWrite, OnFlush);
    png_set_compression_level(png, settings.level);
    png_set_compression_strategy(png, settings.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    // Eight bits per channel and no interlacing, so one row buffer, written row by row, suffices.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8,
                 image.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        ConvertRow(image.data + static_cast<std::size_t>(y) * image.stride, image.width,
                   image.alpha, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

// ANDing every pixel keeps 0xff in the top byte only while every alpha is 255, and the colour bits
// stay zero from the start. The check after each row stops at the first row that holds a
// translucent pixel.
bool AllOpaque(const Image& image) {
    std::uint32_t all = 0xff000000u;
    for (int y = 0; y < image.height; ++y) {
        const unsigned char* source = image.data + static_cast<std::size_t>(y) * image.stride;
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, source + 4 * static_cast<std::size_t>(x), sizeof pixel);
            all &= pixel;
        }
        if (all != 0xff000000u) {
            return false;
        }
    }
    return true;
}

// Returns an empty string on success, else why it failed.
std::string Write(cairo_surface_t* surface, Sink& sink, const PngSettings& settings) {
    // A surface already in an error state yields cairo's message, not an exception.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return cairo_status_to_string(cairo_surface_status(surface));
    }
    // A wrong surface type or format throws. WritePngFile removes the file and passes the
    // exception on.
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        throw std::invalid_argument("PNG output needs an image surface");
    }
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        throw std::invalid_argument("PNG output needs an ARGB32 or RGB24 surface");
    }
    // The flush puts cairo's pending drawing into the data before it is read.
    cairo_surface_flush(surface);
    Image image{cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                false};
    // An opaque picture goes out as RGB: a quarter less to deflate.
    image.alpha = format == CAIRO_FORMAT_ARGB32 && !AllOpaque(image);
    // The row holds 4 bytes a pixel for RGBA, 3 for RGB; RGB24 always goes out as RGB.
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * (image.alpha ? 4 : 3));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
    if (!png) {
        return "out of memory";
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    // The row vector lives here, outside Encode, so the longjmp skips no destructor.
    const bool written = Encode(png, info, image, settings, row.data());
    png_destroy_write_struct(&png, &info);
    return written ? std::string() : std::string(sink.error);
}

} // namespace

void WritePngFile(cairo_surface_t* image, const std::string& file, const PngSettings& settings) {
    Sink sink;
    sink.file = std::fopen(file.c_str(), "wb");
    if (!sink.file) {
        throw CommandFailure(file + ": cannot write the picture: " + std::strerror(errno));
    }
    // A half-written picture is removed, but never a device such as /dev/stdout.
    struct stat status {};
    // The file type is checked before writing; only a regular file is ever removed.
    const bool removable = fstat(fileno(sink.file), &status) == 0 && S_ISREG(status.st_mode);
    const auto discard = [&] {
        if (removable) {
            std::remove(file.c_str());
        }
    };
    std::string error;
    // catch (...) also takes Write's invalid_argument: the file is closed and removed, and the
    // exception is rethrown unchanged.
    try {
        error = Write(image, sink, settings);
    } catch (...) {
        std::fclose(sink.file);
        discard();
        throw;
    }
    // Buffered data can still fail to write at fclose; its error counts only if none came before,
    // so the first cause is the one reported.
    if (std::fclose(sink.file) != 0 && error.empty()) {
        error = std::strerror(errno);
    }
    if (!error.empty()) {
        discard();
        throw CommandFailure(file + ": cannot write the picture: " + error);
    }
}

void AppendPng(cairo_surface_t* image, std::string& out, const std::string& name,
               const PngSettings& settings) {
    // start lets a failed append leave `out` exactly as it was.
    const std::size_t start = out.size();
    Sink sink;
    sink.text = &out;
    const std::string error = Write(image, sink, settings);
    if (!error.empty()) {
        out.resize(start);
        throw CommandFailure(name + ": cannot write the picture: " + error);
    }
}

} // namespace femplt
