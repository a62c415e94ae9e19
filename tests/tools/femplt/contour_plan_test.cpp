// Contour plans of a field over the mesh: the levels, the bands' areas against the
// exact ones, the marked extremes, the picture files, and the reactions plan.
#include "FempltProgram.h"
#include "femplt/ColourScale.h"
#include "femplt/CommandErrors.h"
#include "femplt/ContourPlan.h"
#include "femplt/Isobands.h"
#include "femplt/PlanDrawing.h"
#include "femplt/ReactionPlan.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;

// ---- levels -------------------------------------------------------------------------

struct LevelCase {
    const char* name;
    // min and max are the field range handed to NiceColourScale.
    double min, max;
    double step, first, last; // the expected levels: first, first + step, ..., last
};

// Lets gtest name a failing case instead of dumping the struct.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class NiceLevelsTest : public ::testing::TestWithParam<LevelCase> {};

// Expected steps worked by hand: of 1, 2, 2.5, 5 x 10^k the one giving 10 to 14 bands
// nearest 12; where none does, the count nearest that range.
TEST_P(NiceLevelsTest, CoverTheRangeInRoundSteps) {
    const LevelCase& c = GetParam();
    const ColourScale scale = NiceColourScale(c.min, c.max);
    // Tolerances scale with the step, so SmallValues (step 0.001) is held as tightly as
    // NegativeOnly (step 20).
    EXPECT_NEAR(scale.step, c.step, 1e-12 * c.step);
    ASSERT_FALSE(scale.levels.empty());
    EXPECT_NEAR(scale.levels.front(), c.first, 1e-9 * c.step);
    EXPECT_NEAR(scale.levels.back(), c.last, 1e-9 * c.step);
    // The band count must match the levels: ThirteenOfOne has (13 - 0) / 1 = 13 bands.
    EXPECT_EQ(scale.Bands(), static_cast<int>(std::lround((c.last - c.first) / c.step)));
    // The levels must enclose the whole range, the lowest at or below min and the highest at or
    // above max.
    EXPECT_LE(scale.levels.front(), c.min);
    EXPECT_GE(scale.levels.back(), c.max);
    for (std::size_t i = 1; i < scale.levels.size(); ++i) {
        EXPECT_NEAR(scale.levels[i] - scale.levels[i - 1], c.step, 1e-9 * c.step);
    }
    // The step divided by the power of ten at or below it: 0.2 / 10^-1 = 2, and 20 / 10^1 = 2.
    // This mantissa must be one of the round values.
    const double mantissa = c.step / std::pow(10.0, std::floor(std::log10(c.step)));
    const std::vector<double> round{1.0, 2.0, 2.5, 5.0};
    EXPECT_THAT(round, ::testing::Contains(::testing::DoubleNear(mantissa, 1e-9)));
}

// NegativeOnly spans 220: steps of 20 give 12 bands from -260 to -20. ConstantField has no range,
// yet gets 10 bands of 0.05 centred on 5.
INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceLevelsTest,
    ::testing::Values(LevelCase{"TenBandsOfTwoTenths", 0.0, 2.0, 0.2, 0.0, 2.0},
                      LevelCase{"ThirteenOfOne", 0.0, 12.3, 1.0, 0.0, 13.0},
                      LevelCase{"NegativeOnly", -250.0, -30.0, 20.0, -260.0, -20.0},
                      // 16 bands of 1 or 8 of 2 for 15.5: the nearer count wins, the
                      // finer on a tie.
                      LevelCase{"NoStepFitsSixteenWins", 0.0, 15.5, 1.0, 0.0, 16.0},
                      LevelCase{"SmallValues", 0.0012, 0.0157, 0.001, 0.001, 0.016},
                      // Spanning zero: half a step off, so that one band holds zero.
                      LevelCase{"AroundZero", -1.0, 1.0, 0.2, -1.1, 1.1},
                      // 17 of 1 or 9 of 2: 9 lies nearer 10..14.
                      LevelCase{"AroundZeroNineOfTwo", -4.5, 12.3, 2.0, -5.0, 13.0},
                      LevelCase{"ConstantField", 5.0, 5.0, 0.05, 4.75, 5.25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourScaleTest, ADivergingScaleIsWhiteAroundZeroAndWarmAboveIt) {
    const ColourScale scale = NiceColourScale(-1.0, 1.0);
    // -1 to 1 spans zero, so the scale is diverging; 0 to 5, checked at the end, is not.
    ASSERT_TRUE(scale.diverging);
    // Colour channels run from 0 to 1, so a sum of 3.0 means the band holding zero is pure white.
    const Rgb zero = scale.colours[scale.BandOf(0.0)];
    EXPECT_DOUBLE_EQ(zero.r + zero.g + zero.b, 3.0);
    const Rgb above = scale.colours[scale.BandOf(0.5)];
    const Rgb below = scale.colours[scale.BandOf(-0.5)];
    EXPECT_GT(above.r, above.b);
    EXPECT_GT(below.b, below.r);
    // Every other band must be clearly darker than white (sum below 2.95), so zero's band is the
    // only white one.
    for (int band = 0; band < scale.Bands(); ++band) {
        if (band != scale.BandOf(0.0)) {
            const Rgb c = scale.colours[band];
            EXPECT_LT(c.r + c.g + c.b, 2.95) << "band " << band << " is as pale as zero's";
        }
    }
    // The lowest level, -1.1, is labelled with its one decimal and no trailing zeros.
    EXPECT_EQ(scale.Label(-1.1), "-1.1");
    EXPECT_FALSE(NiceColourScale(0.0, 5.0).diverging);
}

// ---- isobands -----------------------------------------------------------------------

// 2 x 2 quadrilaterals of 1 m over [0, 2] x [0, 2] m (nodes in mm, row by row).
FieldMesh SquareMesh() {
    // Nodes are numbered n = 3j + i. Element 0 takes nodes 0, 1, 4, 3 at (0,0), (1000,0),
    // (1000,1000), (0,1000), which is counter-clockwise.
    FieldMesh mesh;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            mesh.nodes.push_back({1000.0 * i, 1000.0 * j});
        }
    }
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int n = 3 * j + i;
            mesh.elements.push_back({4, {n, n + 1, n + 4, n + 3}});
        }
    }
    return mesh;
}

// Evaluates f at each element's corners in the element's own corner order, one fixed-size array
// per element. Slots beyond count stay zero from value-initialisation.
Corners CornersOf(const FieldMesh& mesh, double (*f)(const PlanPoint&)) {
    Corners corners;
    for (const kta::ResultElement& element : mesh.elements) {
        std::array<double, kta::kResultCorners> values{};
        for (int c = 0; c < element.count; ++c) {
            values[c] = f(mesh.nodes[element.nodes[c]]);
        }
        corners.push_back(values);
    }
    return corners;
}

// Converts mm to m, so the field runs from 0 to 2 across the mesh.
double LinearInX(const PlanPoint& p) {
    return p.x / 1000.0;
}

// 1 at the middle node, 0 at the others.
double MiddlePeak(const PlanPoint& p) {
    // Exact comparison is sound here: the nodes lie on whole multiples of 1000.
    return p.x == 1000.0 && p.y == 1000.0 ? 1.0 : 0.0;
}

// Sums each band's polygons with the shoelace formula; twice is twice the signed area, positive
// when the polygon runs counter-clockwise. Areas are in mm², so 1 m² is 1e6.
std::vector<double> BandAreas(const FieldMesh& mesh, const Corners& corners,
                              const ColourScale& scale) {
    std::vector<double> areas(scale.Bands(), 0.0);
    ForEachBandPolygon(mesh, corners, scale, {}, [&](int band, const PlanPoint* p, int n) {
        double twice = 0.0;
        for (int i = 0; i < n; ++i) {
            const PlanPoint& a = p[i];
            const PlanPoint& b = p[(i + 1) % n];
            twice += a.x * b.y - b.x * a.y;
        }
        // The small negative tolerance absorbs rounding on polygons that are nearly degenerate.
        EXPECT_GE(twice, -1e-6) << "a band polygon turned clockwise";
        areas[band] += twice / 2.0;
    });
    return areas;
}

// f = x: each band of 0.2 is a strip 0.2 m wide and 2 m high, 0.4 m² (exact; the
// tolerance covers rounding only).
TEST(IsobandTest, ALinearFieldGivesStripsOfTheLevelsWidth) {
    const FieldMesh mesh = SquareMesh();
    const Corners corners = CornersOf(mesh, LinearInX);
    const ColourScale scale = NiceColourScale(0.0, 2.0);
    ASSERT_EQ(scale.Bands(), 10);
    const std::vector<double> areas = BandAreas(mesh, corners, scale);
    for (int band = 0; band < scale.Bands(); ++band) {
        // 0.2 m by 2 m is 0.4 m², i.e. 0.4e6 mm².
        EXPECT_NEAR(areas[band], 0.4e6, 1e-3) << "band " << band;
    }
}

// The interpolant is linear on each triangle (quadrilaterals split along 0-2). Three
// m² of triangles have the peak at a corner; in each, {f >= c} is the triangle shrunk
// by (1 - c) towards that corner, so the area above c is 3 m² (1 - c)². The other 1 m²
// is 0 and lies in the lowest band.
TEST(IsobandTest, APeakGivesTheAreasOfShrunkTriangles) {
    const FieldMesh mesh = SquareMesh();
    const Corners corners = CornersOf(mesh, MiddlePeak);
    const ColourScale scale = NiceColourScale(0.0, 1.0);
    ASSERT_EQ(scale.Bands(), 10);
    const std::vector<double> areas = BandAreas(mesh, corners, scale);
    // The area where f is at least c, in mm².
    const auto above = [](double c) { return 3.0e6 * (1.0 - c) * (1.0 - c); };
    for (int band = 0; band < scale.Bands(); ++band) {
        const double low = scale.levels[band], high = scale.levels[band + 1];
        // Worked for band 9 (0.9 to 1.0): 3e6 × 0.01 - 0 = 30000 mm². Band 0 also collects the 1
        // m² where f is zero.
        const double exact = above(low) - above(high) + (band == 0 ? 1.0e6 : 0.0);
        EXPECT_NEAR(areas[band], exact, 1e-3) << "band " << band;
    }
}

// A triangle below the smallest size goes whole into the band of its mean: the total
// area stays, one polygon per triangle.
TEST(IsobandTest, TrianglesBelowTheSmallestSizeTakeTheirMeansBand) {
    const FieldMesh mesh = SquareMesh();
    const Corners corners = CornersOf(mesh, MiddlePeak);
    const ColourScale scale = NiceColourScale(0.0, 1.0);
    IsobandOptions options;
    // At 1500 mm every triangle of this 1000 mm mesh counts as small. None is cut, so the four
    // quadrilaterals give eight whole triangles.
    options.smallest = 1500.0;
    int polygons = 0;
    double total = 0.0;
    std::vector<int> bands;
    ForEachBandPolygon(mesh, corners, scale, options, [&](int band, const PlanPoint* p, int n) {
        ++polygons;
        bands.push_back(band);
        total +=
            ((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2.0;
        EXPECT_EQ(n, 3);
    });
    EXPECT_EQ(polygons, 8);
    EXPECT_NEAR(total, 4.0e6, 1e-6);
    // A mean of 1/3 lies in the band [0.3, 0.4].
    EXPECT_EQ(std::count(bands.begin(), bands.end(), 3), 6);
    // The two triangles without the middle node have mean 0 and fall in band 0.
    EXPECT_EQ(std::count(bands.begin(), bands.end(), 0), 2);
}

TEST(ContourPlanTest, MarksTheExtremesAtTheirCorners) {
    results::MeshField field;
    field.quantity = "mx";
    field.unit = "kNm/m";
    const FieldMesh mesh = SquareMesh();
    // The peak is 12.34 at the middle node, and -4.5 at the corner (2000, 0) is the only negative
    // value.
    field.corners = CornersOf(mesh, [](const PlanPoint& p) {
        return MiddlePeak(p) * 12.34 - (p.x == 2000.0 && p.y == 0.0 ? 4.5 : 0.0);
    });
    const ContourPlan plan = MakeContourPlan(mesh, field);
    ASSERT_EQ(plan.extremes.size(), 2u);
    // Extremes are listed maximum first. Each label shows three significant figures: 12.34 becomes
    // "12.3" and -4.5 becomes "-4.50".
    EXPECT_EQ(plan.extremes[0].text, "max 12.3");
    EXPECT_DOUBLE_EQ(plan.extremes[0].at.x, 1000.0);
    EXPECT_DOUBLE_EQ(plan.extremes[0].at.y, 1000.0);
    EXPECT_EQ(plan.extremes[1].text, "min -4.50");
    EXPECT_DOUBLE_EQ(plan.extremes[1].at.x, 2000.0);
    EXPECT_DOUBLE_EQ(plan.extremes[1].at.y, 0.0);
    // The legend heading is the quantity followed by its unit in brackets.
    EXPECT_EQ(LegendHeading(plan.field), "mx [kNm/m]");
}

// ---- pictures -----------------------------------------------------------------------

PlanPicture PeakPicture() {
    // Builds a picture of the MiddlePeak field, with a contour plan and one wall line.
    results::MeshField field;
    field.quantity = "w";
    field.unit = "mm";
    field.title = "Load case 1";
    const FieldMesh mesh = SquareMesh();
    field.corners = CornersOf(mesh, MiddlePeak);
    PlanPicture picture;
    picture.title = "peak";
    // A wall along the lower edge, drawn over the bands.
    picture.lines.push_back({{{0.0, 0.0}, {2000.0, 0.0}}, CKTA_Color{}, false});
    // The plan is held through a shared pointer to const, so copies of the picture share one plan.
    picture.contours = std::make_shared<const ContourPlan>(MakeContourPlan(mesh, field));
    return picture;
}

struct Pixel {
    int r, g, b;
};

// Loads the PNG with cairo and reads one pixel; x and y are truncated to whole pixels. The row
// starts y × stride bytes in, then the pixel is x 32-bit words along. In cairo's 32-bit formats
// red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
Pixel PixelAt(const std::string& png, double x, double y) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    // EXPECT rather than ASSERT, because ASSERT macros only work in functions returning void.
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const auto* p = reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(y) * stride) +
                    static_cast<int>(x);
    const Pixel pixel{static_cast<int>((*p >> 16) & 0xff), static_cast<int>((*p >> 8) & 0xff),
                      static_cast<int>(*p & 0xff)};
    // The channels are copied out before the surface is destroyed, since data points into it.
    cairo_surface_destroy(image);
    return pixel;
}

// The marker is black on the plan; a point of known value shows its band's colour
// (f = 0.75 at (1100, 850) mm: band [0.7, 0.8]).
TEST(ContourPictureTest, ShowsTheMarkerAtTheMaximumAndTheBandsColours) {
    const TemporaryFolder folder;
    const PlanPicture picture = PeakPicture();
    const std::string png = folder.File("peak.png");
    const PlanView view = DrawPlanPicture(picture, png);
    const Pixel marker = PixelAt(png, view.X(1000.0), view.Y(1000.0));
    // Out of a possible 765, a sum below 60 means near black.
    EXPECT_LT(marker.r + marker.g + marker.b, 60);
    // Band 7 is [0.7, 0.8]. The colour is scaled to 0..255, and 2 levels of slack allow for
    // rounding and antialiasing.
    const Rgb band = picture.contours->scale.colours[7];
    const Pixel inside = PixelAt(png, view.X(1100.0), view.Y(850.0));
    EXPECT_NEAR(inside.r, band.r * 255.0, 2.0);
    EXPECT_NEAR(inside.g, band.g * 255.0, 2.0);
    EXPECT_NEAR(inside.b, band.b * 255.0, 2.0);
}

// The format is chosen by extension alone. The checks look for each format's signature: the 8-byte
// PNG header, an XML declaration and an svg element, and "%PDF-" at the start with "%%EOF" in the
// last 8 bytes.
TEST(ContourPictureTest, WritesPngSvgAndPdfByTheExtension) {
    const TemporaryFolder folder;
    const PlanPicture picture = PeakPicture();
    for (const char* name : {"peak.png", "peak.svg", "peak.pdf"}) {
        DrawPlanPicture(picture, folder.File(name));
    }
    EXPECT_EQ(ReadFile(folder.File("peak.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string svg = ReadFile(folder.File("peak.svg"));
    EXPECT_EQ(svg.substr(0, 5), "<?xml");
    EXPECT_THAT(svg, HasSubstr("<svg"));
    EXPECT_THAT(svg, HasSubstr("</svg>"));
    const std::string pdf = ReadFile(folder.File("peak.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_THAT(pdf.substr(pdf.size() - 8), HasSubstr("%%EOF"));
    // .jpg is refused with UsageError, the same error the render command reports as exit 2.
    EXPECT_THROW(DrawPlanPicture(picture, folder.File("peak.jpg")), UsageError);
}

TEST(ReactionPlanTest, WritesColumnValuesAndTheWallsEndsAndLargest) {
    auto reactions = std::make_shared<ReactionPlan>();
    reactions->title = "Load case 1";
    reactions->columnUnit = "kN";
    reactions->wallUnit = "kN/m";
    reactions->columns = {{{0.0, 3000.0}, 123.4}, {{4000.0, 3000.0}, -5.0}};
    reactions->walls = {
        {{{0.0, 0.0}, {1000.0, 0.0}, {2000.0, 0.0}, {3000.0, 0.0}}, {10.0, 42.5, 30.0, 8.0}}};
    const std::vector<ReactionText> texts = ReactionTexts(*reactions);
    // Two column texts, then three for the wall: its first value, its largest, its last. The 30.0
    // at the third point gets no text.
    ASSERT_EQ(texts.size(), 5u);
    // Three significant figures here as well: 123.4 becomes "123", and -5 becomes "-5.00".
    EXPECT_EQ(texts[0].text, "123 kN");
    EXPECT_EQ(texts[1].text, "-5.00 kN");
    EXPECT_EQ(texts[2].text, "10.0 kN/m");
    EXPECT_EQ(texts[3].text, "42.5 kN/m");
    // The largest wall value is placed at its own point, x = 1000.
    EXPECT_DOUBLE_EQ(texts[3].at.x, 1000.0);
    EXPECT_EQ(texts[4].text, "8.00 kN/m");

    const TemporaryFolder folder;
    PlanPicture picture;
    picture.title = "reactions";
    picture.reactions = reactions;
    const std::string png = folder.File("reactions.png");
    const PlanView view = DrawPlanPicture(picture, png);
    const Pixel column = PixelAt(png, view.X(4000.0), view.Y(3000.0));
    // The column at (4000, 3000) is drawn dark.
    EXPECT_LT(column.r + column.g + column.b, 60);
    DrawPlanPicture(picture, folder.File("reactions.pdf"));
    EXPECT_EQ(ReadFile(folder.File("reactions.pdf")).substr(0, 5), "%PDF-");
}

// ---- command line -------------------------------------------------------------------

TEST(RenderResultTest, NeedsACaseOrACombinationAndSaysWhenThereAreNoResults) {
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    // --result without --case or --combination is a usage error, as is --case without --result,
    // and so is giving both a case and a combination.
    EXPECT_EQ(folder.Run({"render", "plan.ndw", "-o", "mx.png", "--result", "mx"}).exitCode, 2);
    EXPECT_EQ(folder.Run({"render", "plan.ndw", "-o", "mx.png", "--case", "1"}).exitCode, 2);
    EXPECT_EQ(folder
                  .Run({"render", "plan.ndw", "-o", "mx.png", "--result", "mx", "--case", "1",
                        "--combination", "ULS"})
                  .exitCode,
              2);
    const Outcome none =
        folder.Run({"render", "plan.ndw", "-o", "mx.png", "--result", "mx", "--case", "1"});
    // Valid arguments but no computed results: exit 1, "no results" on stderr, and no picture
    // written.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_THAT(none.err, HasSubstr("no results"));
    EXPECT_FALSE(FileExists(folder.File("mx.png")));
}

} // namespace
} // namespace femplt::test
