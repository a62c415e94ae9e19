#pragma once

#include <cairo.h>

#include <string>

// PNG output of cairo image surfaces (ARGB32 premultiplied or RGB24) through libpng at a
// fast zlib setting: cairo's own writer deflates at zlib's default level, which was half of
// the render command's time on big meshes (docs/performance.md). The pixels read back
// equal those of cairo's writer.
namespace femplt {

// Measured on the plan pictures of docs/performance.md: unfiltered was the fastest at
// levels 1-3 and mostly the smallest too (flat colours and a repeating wire), and level 2
// costs up to 6 ms more than level 1 for 2-16 % smaller files. Z_RLE is faster still, but
// its files are half as large again.
struct PngSettings {
    int level = 2;      // zlib 0-9
    int filters = 0x08; // a PNG_FILTER_* mask; 0x08 is PNG_FILTER_NONE
    int strategy = 0;   // zlib's; 0 is Z_DEFAULT_STRATEGY
};

// Both throw CommandFailure("<name>: cannot write the picture: <why>"). A file that could
// not be written completely is removed.
void WritePngFile(cairo_surface_t* image, const std::string& file,
                  const PngSettings& settings = {});
void AppendPng(cairo_surface_t* image, std::string& out, const std::string& name,
               const PngSettings& settings = {});

} // namespace femplt
