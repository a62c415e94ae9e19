// The mesh wire of a plan picture: each edge once, the edges finer than the pixels as
// their coverage, and the examples' pictures as they were drawn before either.
#include "FempltProgram.h"
#include "femplt/MeshWire.h"
#include "femplt/PlanDrawing.h"
#include "femplt/PlanPicture.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

namespace femplt::test {
namespace {

using Image = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Image ReadPng(const std::string& file) {
    return Image(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

// The share of pixels whose channels all lie within `tolerance` of the other image's.
double ShareAlike(cairo_surface_t* a, cairo_surface_t* b, int tolerance) {
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    long alike = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 4; x += 4) {
            bool close = true;
            for (int c = 0; c < 4; ++c) {
                close = close && std::abs(pa[y * sa + x + c] - pb[y * sb + x + c]) <= tolerance;
            }
            alike += close ? 1 : 0;
        }
    }
    return static_cast<double>(alike) / (static_cast<double>(width) * height);
}

// ---- each edge once ---------------------------------------------------------------

std::set<std::pair<std::uint32_t, std::uint32_t>> AsSet(const std::vector<MeshEdge>& edges) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> set;
    for (const MeshEdge& edge : edges) {
        EXPECT_LE(edge.a, edge.b) << "the lower node first";
        EXPECT_TRUE(set.insert({edge.a, edge.b}).second) << edge.a << "-" << edge.b << " twice";
    }
    return set;
}

TEST(UniqueEdgesTest, KeepsEachSideOnceWhicheverWayItRuns) {
    // Quads 1-2-5-4 and 2-3-6-5 share side 2-5: listed 2-5 by the first, 5-2 by the
    // second, and once more the same way round by a third run; 7 sides in all.
    const std::vector<std::pair<int, int>> listed = {{1, 2}, {2, 5}, {5, 4}, {4, 1}, {2, 3},
                                                     {3, 6}, {6, 5}, {5, 2}, {2, 5}};
    const auto edges = AsSet(UniqueEdges(listed, 6));
    const std::set<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {0, 1}, {1, 4}, {3, 4}, {0, 3}, {1, 2}, {2, 5}, {4, 5}};
    EXPECT_EQ(edges, expected);
}

TEST(UniqueEdgesTest, LeavesOutNodesThatDoNotExist) {
    const std::vector<std::pair<int, int>> listed = {{0, 1}, {1, 2}, {2, 4}, {-3, 2}, {3, 1}};
    const auto edges = AsSet(UniqueEdges(listed, 3));
    const std::set<std::pair<std::uint32_t, std::uint32_t>> expected = {{0, 1}, {0, 2}};
    EXPECT_EQ(edges, expected);
}

// n x n quads listed round each element: 2 n (n + 1) distinct sides, by counting the
// grid lines.
TEST(UniqueEdgesTest, CountsTheSidesOfAGrid) {
    for (const int n : {1, 2, 7, 40}) {
        std::vector<std::pair<int, int>> listed;
        const auto node = [n](int i, int j) { return j * (n + 1) + i + 1; };
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const int corners[] = {node(i, j), node(i + 1, j), node(i + 1, j + 1),
                                       node(i, j + 1)};
                for (int c = 0; c < 4; ++c) {
                    listed.push_back({corners[c], corners[(c + 1) % 4]});
                }
            }
        }
        const auto nodes = static_cast<std::size_t>((n + 1) * (n + 1));
        EXPECT_EQ(AsSet(UniqueEdges(listed, nodes)).size(),
                  static_cast<std::size_t>(2 * n * (n + 1)))
            << n << " x " << n;
    }
}

// ---- coverage of edges finer than a pixel -------------------------------------------

// The alpha the raster leaves in each pixel of a 20 x 20 px page.
std::vector<int> PaintedAlpha(const CoverageRaster& raster) {
    Image page(cairo_image_surface_create(CAIRO_FORMAT_A8, 20, 20), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(page.get());
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    raster.Paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(page.get());
    std::vector<int> alpha;
    const unsigned char* data = cairo_image_surface_get_data(page.get());
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            alpha.push_back(data[y * cairo_image_surface_get_stride(page.get()) + x]);
        }
    }
    return alpha;
}

// A horizontal line of 0.25 px pieces along the centres of row 10, width 0.6: each pixel
// it crosses is 0.6 covered by one family of lines, so 1 - (1 - 0.6 / 2)^2 = 0.51 of the
// two-family model, alpha 130 of 255 (+-1 for rounding); the rows beside it stay empty.
TEST(CoverageRasterTest, AFineLineCoversItsRowAsAStrokeWould) {
    CoverageRaster raster(0, 0, 20, 20, 1.0, 0.6);
    EXPECT_TRUE(raster.Empty());
    for (double x = 4.0; x < 16.0 - 1e-9; x += 0.25) {
        raster.Add(x, 10.5, x + 0.25, 10.5);
    }
    EXPECT_FALSE(raster.Empty());
    const std::vector<int> alpha = PaintedAlpha(raster);
    for (int x = 5; x < 15; ++x) {
        EXPECT_NEAR(alpha[10 * 20 + x], 130, 1) << "x " << x;
        EXPECT_EQ(alpha[9 * 20 + x], 0) << "x " << x;
        EXPECT_EQ(alpha[11 * 20 + x], 0) << "x " << x;
    }
    EXPECT_EQ(alpha[10 * 20 + 1], 0);
    EXPECT_EQ(alpha[10 * 20 + 18], 0);
}

// A grid of 0.25 px squares lays 2 x 0.6 / 0.25 = 4.8 px^2 of stroke on each pixel:
// full cover inside, nothing outside.
TEST(CoverageRasterTest, AMeshFarFinerThanThePixelsCoversThemFully) {
    CoverageRaster raster(0, 0, 20, 20, 1.0, 0.6);
    for (double a = 6.0; a < 14.0 - 1e-9; a += 0.25) {
        for (double b = 6.0; b < 14.0 - 1e-9; b += 0.25) {
            raster.Add(a, b, a + 0.25, b);
            raster.Add(a, b, a, b + 0.25);
        }
    }
    const std::vector<int> alpha = PaintedAlpha(raster);
    for (int y = 7; y < 13; ++y) {
        for (int x = 7; x < 13; ++x) {
            EXPECT_EQ(alpha[y * 20 + x], 255) << x << ", " << y;
        }
    }
    EXPECT_EQ(alpha[3 * 20 + 3], 0);
    EXPECT_EQ(alpha[16 * 20 + 16], 0);
}

// A square grid of quads finer than the 2 px the wire is still stroked at, drawn
// through the picture as the render command does, against the same wire stroked edge
// by edge in one cairo path as it was drawn before: the same shade to 8 levels in 99.5 %
// of the 4 x 4 px blocks, and to 1.5 levels over the whole grid. A line far off
// shrinks the scale so that a modest grid is fine.
TEST(PlanMeshTest, AFineMeshLooksAsItsStrokedWire) {
    constexpr int kSide = 200;         // elements per side: 1.45 px each
    constexpr double kLength = 6000.0; // mm
    PlanPicture picture;
    picture.title = "grid";
    picture.lines.push_back(
        {{{0.0, -3000.0}, {30000.0, -3000.0}}, CKTA_Color::FromARGB(0xff000000)});
    PlanMesh mesh{{}, {}, CKTA_Color::FromARGB(0xff2060a0)};
    const double h = kLength / kSide;
    for (int j = 0; j <= kSide; ++j) {
        for (int i = 0; i <= kSide; ++i) {
            mesh.nodes.push_back({i * h, j * h});
        }
    }
    const auto node = [](int i, int j) { return static_cast<std::uint32_t>(j * (kSide + 1) + i); };
    for (int j = 0; j <= kSide; ++j) {
        for (int i = 0; i <= kSide; ++i) {
            if (i < kSide) {
                mesh.edges.push_back({node(i, j), node(i + 1, j)});
            }
            if (j < kSide) {
                mesh.edges.push_back({node(i, j), node(i, j + 1)});
            }
        }
    }
    picture.meshes.push_back(mesh);
    const TemporaryFolder folder;
    const std::string png = folder.File("grid.png");
    const PlanView view = DrawPlanPicture(picture, png);
    const Image drawn = ReadPng(png);
    ASSERT_EQ(cairo_surface_status(drawn.get()), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(drawn.get());
    const int height = cairo_image_surface_get_height(drawn.get());

    // The same page with the grid's interior alone, stroked as a whole.
    const int x0 = static_cast<int>(std::ceil(view.X(0.0))) + 2;
    const int x1 = static_cast<int>(std::floor(view.X(kLength))) - 2;
    const int y0 = static_cast<int>(std::ceil(view.Y(kLength))) + 2;
    const int y1 = static_cast<int>(std::floor(view.Y(0.0))) - 2;
    ASSERT_GT(x1 - x0, 250);
    ASSERT_LT(h * view.scale, 1.5);
    const Image stroked(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                        &cairo_surface_destroy);
    cairo_t* cr = cairo_create(stroked.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 0x20 / 255.0, 0x60 / 255.0, 0xa0 / 255.0, 0.55);
    for (const MeshEdge& edge : mesh.edges) {
        const PlanPoint& a = mesh.nodes[edge.a];
        const PlanPoint& b = mesh.nodes[edge.b];
        cairo_move_to(cr, view.X(a.x), view.Y(a.y));
        cairo_line_to(cr, view.X(b.x), view.Y(b.y));
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(stroked.get());

    const auto crop = [&](cairo_surface_t* from) {
        Image part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0),
                   &cairo_surface_destroy);
        cairo_t* c = cairo_create(part.get());
        cairo_set_source_surface(c, from, -x0, -y0);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_flush(part.get());
        return part;
    };
    const Image a = crop(drawn.get()), b = crop(stroked.get());
    // Each channel's mean over blocks of `side` px: what the eye makes of lines 1.45 px
    // apart.
    const auto blocks = [](cairo_surface_t* image, int side) {
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        const int w = cairo_image_surface_get_width(image) / side;
        const int hgt = cairo_image_surface_get_height(image) / side;
        std::vector<double> means;
        for (int by = 0; by < hgt; ++by) {
            for (int bx = 0; bx < w; ++bx) {
                for (int c = 0; c < 3; ++c) {
                    double sum = 0.0;
                    for (int y = by * side; y < (by + 1) * side; ++y) {
                        for (int x = bx * side; x < (bx + 1) * side; ++x) {
                            sum += data[y * stride + 4 * x + c];
                        }
                    }
                    means.push_back(sum / (side * side));
                }
            }
        }
        return means;
    };
    const std::vector<double> whole = blocks(a.get(), 1), was = blocks(b.get(), 1);
    const std::vector<double> drawnBlocks = blocks(a.get(), 4), strokedBlocks = blocks(b.get(), 4);
    std::array<double, 3> meanDrawn{}, meanStroked{};
    std::size_t farOff = 0;
    for (std::size_t i = 0; i < drawnBlocks.size(); ++i) {
        farOff += std::abs(drawnBlocks[i] - strokedBlocks[i]) > 8.0 ? 1 : 0;
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        meanDrawn[i % 3] += whole[i] / (whole.size() / 3.0);
        meanStroked[i % 3] += was[i] / (was.size() / 3.0);
    }
    EXPECT_LE(static_cast<double>(farOff), 0.005 * drawnBlocks.size());
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(meanDrawn[channel], meanStroked[channel], 1.5) << "channel " << channel;
    }
}

// ---- the examples' pictures -------------------------------------------------------

class RenderedExampleTest : public ::testing::TestWithParam<const char*> {};

// Each example meshed at its default sizes and rendered, against the picture the
// renderer drew before the wire was batched and thinned out (tests/tools/femplt/data/
// render, made from the same steps; Gmsh meshes these the same on every run). Their
// edges are all far longer than a pixel, so the pictures are to stay as they were: each
// channel within 8 levels on 99.5 % of the pixels, for antialiasing's rounding.
TEST_P(RenderedExampleTest, DrawsThePictureItDrewBefore) {
    const std::string name = GetParam();
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(name + ".json"));
    const Outcome mesh = folder.Run({"mesh", "plan.ndw"});
    ASSERT_EQ(mesh.exitCode, 0) << mesh.err;
    const Outcome render = folder.Run({"render", "plan.ndw", "-o", "plan.png"});
    ASSERT_EQ(render.exitCode, 0) << render.err;

    const Image drawn = ReadPng(folder.File("plan.png"));
    const Image reference = ReadPng(std::string(FEMPLT_EXAMPLES_DIR) +
                                    "/../tests/tools/femplt/data/render/" + name + ".png");
    ASSERT_EQ(cairo_surface_status(drawn.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(reference.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(drawn.get()),
              cairo_image_surface_get_width(reference.get()));
    ASSERT_EQ(cairo_image_surface_get_height(drawn.get()),
              cairo_image_surface_get_height(reference.get()));
    EXPECT_GE(ShareAlike(drawn.get(), reference.get(), 8), 0.995);
}

INSTANTIATE_TEST_SUITE_P(Examples, RenderedExampleTest, FEMPLT_EXAMPLE_SCENES);

} // namespace
} // namespace femplt::test
