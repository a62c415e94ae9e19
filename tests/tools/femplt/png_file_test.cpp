// Our PNG writer against cairo's own: the same pixels read back through cairo's reader,
// byte for byte, and no file left behind when writing fails.
#include "femplt/CommandErrors.h"
#include "femplt/PngFile.h"
#include "support/TemporaryFolder.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace femplt::test {
namespace {

using Image = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The unique_ptr destroys the surface at scope end, even when an ASSERT returns early from the
// test.
Image NewImage(cairo_format_t format, int width, int height) {
    return Image(cairo_image_surface_create(format, width, height), &cairo_surface_destroy);
}

// cairo returns an error surface rather than null when reading fails, so callers check
// cairo_surface_status.
Image ReadPng(const std::string& file) {
    return Image(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

// Writes one pixel as a native-endian 32-bit word, which is how cairo stores ARGB32 and RGB24. The
// row offset uses the stride because rows can be padded. Callers bracket direct writes with flush
// and mark_dirty, as the test does.
void SetPixel(cairo_surface_t* image, int x, int y, std::uint32_t pixel) {
    unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    std::memcpy(row + 4 * x, &pixel, sizeof pixel);
}

// No masking is applied, so each component must already be within 0..255. Every caller stays
// within that range, e.g. 7 * 36 = 252.
std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// Antialiased shapes and a gradient, as the plans draw them.
void DrawShapes(cairo_t* cr, double alpha) {
    // Both stops carry the same alpha, so only the colour varies across the 120-unit span.
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 120, 0);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0.1, 0.3, 0.9, alpha);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.9, 0.2, 0.1, alpha);
    cairo_set_source(cr, ramp);
    // Fractional edges leave border pixels partly covered, which gives them in-between alpha
    // values.
    cairo_rectangle(cr, 3.3, 4.7, 100.5, 40.2);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.3, alpha * 0.55);
    cairo_set_line_width(cr, 0.6);
    // The 40 crossing lines form one path, stroked once at the end.
    for (int i = 0; i < 40; ++i) {
        cairo_move_to(cr, 2.0 + 2.9 * i, 1.0);
        cairo_line_to(cr, 110.0 - 1.7 * i, 78.5);
    }
    cairo_stroke(cr);
    cairo_arc(cr, 80.0, 50.0, 17.3, 0.0, 2.0 * M_PI);
    cairo_set_source_rgba(cr, 0.95, 0.85, 0.05, alpha * 0.3);
    cairo_fill(cr);
}

// `fill` draws or pokes the picture into a fresh surface of the given format and size.
struct PictureCase {
    const char* name;
    cairo_format_t format;
    int width;
    int height;
    std::function<void(cairo_surface_t*)> fill;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const PictureCase& c) {
    return out << c.name;
}

const PictureCase kPictures[] = {
    {"opaque_drawing", CAIRO_FORMAT_ARGB32, 121, 80,
     [](cairo_surface_t* image) {
         cairo_t* cr = cairo_create(image);
         cairo_set_source_rgb(cr, 1, 1, 1);
         cairo_paint(cr);
         DrawShapes(cr, 1.0);
         cairo_destroy(cr);
     }},
    {"translucent_drawing_on_nothing", CAIRO_FORMAT_ARGB32, 121, 80,
     [](cairo_surface_t* image) {
         cairo_t* cr = cairo_create(image);
         DrawShapes(cr, 0.7);
         cairo_destroy(cr);
     }},
    // Every premultiplied colour c <= a of every alpha a (row a, column c), so every
    // rounding of (c * 255 + a / 2) / a is met, with alpha 0 in the top row.
    {"every_alpha_and_premultiplied_value", CAIRO_FORMAT_ARGB32, 256, 256,
     [](cairo_surface_t* image) {
         for (std::uint32_t a = 0; a < 256; ++a) {
             for (std::uint32_t c = 0; c < 256; ++c) {
                 // For c <= a the pixel is a valid premultiplied colour because c, c / 2 and a - c
                 // never exceed a; e.g. a = 3, c = 2 gives Argb(3, 2, 1, 1). Cells with c > a stay
                 // fully transparent zero.
                 SetPixel(image, static_cast<int>(c), static_cast<int>(a),
                          c <= a ? Argb(a, c, c / 2, a - c) : 0u);
             }
         }
     }},
    // Opaque but for the last pixel: the opacity must be judged over the whole picture.
    {"opaque_but_the_last_pixel", CAIRO_FORMAT_ARGB32, 37, 23,
     [](cairo_surface_t* image) {
         for (int y = 0; y < 23; ++y) {
             for (int x = 0; x < 37; ++x) {
                 SetPixel(image, x, y, Argb(255, 7 * x, 11 * y, (x * y) & 0xff));
             }
         }
         // Alpha 77 with components 40, 77 and 3, each no greater than 77, so this pixel is
         // validly premultiplied.
         SetPixel(image, 36, 22, Argb(77, 40, 77, 3));
     }},
    // The unused byte of RGB24 holds rubbish, which both writers must ignore.
    {"rgb24_with_rubbish_in_the_unused_byte", CAIRO_FORMAT_RGB24, 64, 48,
     [](cairo_surface_t* image) {
         for (int y = 0; y < 48; ++y) {
             for (int x = 0; x < 64; ++x) {
                 // The top byte (x * 3 + y) & 0xff is deliberately varied noise in a format that
                 // has no alpha.
                 SetPixel(
                     image, x, y,
                     Argb(static_cast<std::uint32_t>(x * 3 + y) & 0xff, 4 * x, 5 * y, (x ^ y) * 3));
             }
         }
     }},
    {"rgb24_drawing", CAIRO_FORMAT_RGB24, 121, 80,
     [](cairo_surface_t* image) {
         cairo_t* cr = cairo_create(image);
         cairo_set_source_rgb(cr, 0.9, 0.92, 1);
         cairo_paint(cr);
         DrawShapes(cr, 0.8);
         cairo_destroy(cr);
     }},
};

class PngFileTest : public ::testing::TestWithParam<PictureCase> {
protected:
    TemporaryFolder folder;
};

// Reference: cairo_surface_write_to_png of the same surface, both decoded by
// cairo_image_surface_create_from_png; tolerance none (every byte of every row).
TEST_P(PngFileTest, ReadsBackAsCairosOwnFile) {
    const PictureCase& picture = GetParam();
    Image image = NewImage(picture.format, picture.width, picture.height);
    // cairo requires a flush before touching image data directly, and mark_dirty afterwards, so
    // that its cached state matches the memory.
    cairo_surface_flush(image.get());
    picture.fill(image.get());
    cairo_surface_mark_dirty(image.get());

    const std::string theirs = folder.File("cairo.png");
    ASSERT_EQ(cairo_surface_write_to_png(image.get(), theirs.c_str()), CAIRO_STATUS_SUCCESS);
    const std::string ours = folder.File("ours.png");
    WritePngFile(image.get(), ours);

    Image a = ReadPng(theirs);
    Image b = ReadPng(ours);
    ASSERT_EQ(cairo_surface_status(b.get()), CAIRO_STATUS_SUCCESS);
    // Both files go through the same reader, so equal formats mean both writers made the same
    // choice about writing an alpha channel.
    ASSERT_EQ(cairo_image_surface_get_format(b.get()), cairo_image_surface_get_format(a.get()));
    ASSERT_EQ(cairo_image_surface_get_width(b.get()), picture.width);
    ASSERT_EQ(cairo_image_surface_get_height(b.get()), picture.height);
    const int sa = cairo_image_surface_get_stride(a.get());
    const int sb = cairo_image_surface_get_stride(b.get());
    int differing = 0;
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* ra = cairo_image_surface_get_data(a.get()) + y * sa;
        const unsigned char* rb = cairo_image_surface_get_data(b.get()) + y * sb;
        for (int x = 0; x < picture.width; ++x) {
            // The increment runs only for differing pixels. Messages stop after five, while the
            // count goes on for the final check.
            if (std::memcmp(ra + 4 * x, rb + 4 * x, 4) != 0 && ++differing <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
            }
        }
    }
    EXPECT_EQ(differing, 0);

    // The same bytes when appended to text already there.
    std::string text = "head";
    // AppendPng must produce exactly the bytes WritePngFile put in the file, after any text
    // already there.
    AppendPng(image.get(), text, "picture");
    std::ifstream in(ours, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "head" + file);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngFileTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// Only CommandFailure is caught; any other exception propagates out of the test.
std::string FailureOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const CommandFailure& failure) {
        return failure.what();
    }
    return "(no failure)";
}

TEST(PngFileFailureTest, UnwritablePathGivesTheCommandsMessageAndNoFile) {
    TemporaryFolder folder;
    Image image = NewImage(CAIRO_FORMAT_ARGB32, 10, 10);
    const std::string missing = folder.File("no-such-folder/plan.png");
    // The tail of the message is the C library's text for a missing folder.
    EXPECT_EQ(FailureOf([&] { WritePngFile(image.get(), missing); }),
              missing + ": cannot write the picture: No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A folder of that name: it stays a folder.
    std::filesystem::create_directory(folder.File("plan.png"));
    // Only the prefix is checked, since the system's reason for failing on a folder can vary.
    EXPECT_THAT(FailureOf([&] { WritePngFile(image.get(), folder.File("plan.png")); }),
                ::testing::StartsWith(folder.File("plan.png") + ": cannot write the picture: "));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("plan.png")));
}

// libpng refuses a picture of no pixels after the file is open: its error comes back
// through the longjmp, and the begun file (here one there before) is removed.
TEST(PngFileFailureTest, LibpngErrorRemovesTheBegunFile) {
    TemporaryFolder folder;
    Image empty = NewImage(CAIRO_FORMAT_ARGB32, 0, 0);
    const std::string file = folder.File("plan.png");
    // A file already there shows that the failed write removes it rather than leaving stale or
    // partial bytes.
    std::ofstream(file) << "an older picture";
    const std::string message = FailureOf([&] { WritePngFile(empty.get(), file); });
    EXPECT_THAT(message, ::testing::StartsWith(file + ": cannot write the picture: "));
    // Some reason must follow the prefix.
    EXPECT_GT(message.size(), (file + ": cannot write the picture: ").size());
    EXPECT_FALSE(std::filesystem::exists(file));
    // No temporary or partial file is left in the folder either.
    EXPECT_TRUE(folder.Names().empty());

    std::string text = "head";
    // Here the message is prefixed with the given name instead of a path, and the text keeps only
    // what it had before the call.
    EXPECT_THAT(FailureOf([&] { AppendPng(empty.get(), text, "results"); }),
                ::testing::StartsWith("results: cannot write the picture: "));
    EXPECT_EQ(text, "head");
}

} // namespace
} // namespace femplt::test
