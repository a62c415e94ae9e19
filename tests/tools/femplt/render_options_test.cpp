// render's sheet: window, scale, paper and width, checked as they are read; the SVG of
// our own writer read back: its layers, its words and its millimetres.
#include "FempltProgram.h"
#include "elements/ElementClasses.h"
#include "femplt/CommandErrors.h"
#include "femplt/RenderCommand.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;

// ---- the options as read ------------------------------------------------------------

// The options of `render` after parsing `arguments`; a ParseError passes on.
RenderOptions Parsed(std::vector<std::string> arguments) {
    // Builds a private CLI app for each call, so options read in one case never leak into the
    // next.
    CLI::App app;
    RenderOptions options;
    AddRenderOptions(app, options);
    // CLI11 takes argv[0] as the program's name, so without this word the first real option would
    // be skipped.
    arguments.insert(arguments.begin(), "render");
    // The pointers are taken only after the insert, which may move the strings; `arguments` then
    // stays unchanged until parse returns.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    // CLI11 wants a non-const char**, though it only reads the strings.
    app.parse(static_cast<int>(argv.size()), const_cast<char**>(argv.data()));
    return options;
}

TEST(RenderOptionsTest, ReadsGoodValues) {
    // "9e3" reads as 9000, "1:50" as a scale of 50 and lower-case "a3" as A3, kept upright as 297
    // x 420 whatever --portrait says.
    const RenderOptions options =
        Parsed({"--load-case", "2", "--window", "-500,0,12000.5,9e3", "--scale", "1:50", "--paper",
                "a3", "--portrait", "--width", "2400"});
    EXPECT_EQ(options.loadCase, 2);
    ASSERT_TRUE(options.picture.window);
    EXPECT_EQ(options.picture.window->x0, -500.0);
    EXPECT_EQ(options.picture.window->x1, 12000.5);
    EXPECT_EQ(options.picture.window->y1, 9000.0);
    EXPECT_EQ(options.picture.scale, 50.0);
    ASSERT_TRUE(options.picture.paper);
    EXPECT_EQ(options.picture.paper->width, 297.0); // ISO 216 A3
    EXPECT_EQ(options.picture.paper->height, 420.0);
    EXPECT_TRUE(options.portrait);
    EXPECT_EQ(options.picture.width, 2400);
    // A bare number is the scale's denominator: "200" is 1:200.
    EXPECT_EQ(Parsed({"--scale", "200"}).picture.scale, 200.0);
}

TEST(RenderOptionsTest, RefusesBadValues) {
    // One rule per entry: a load case that is a non-negative integer; a window of exactly four
    // numbers with x0 < x1 and y0 < y1, so "100,0,0,200" and the equal y's of "0,200,100,200"
    // fail; a scale of the form 1:n with n finite and positive; only known sheet names; --portrait
    // only with a --paper; a width in a bounded positive range.
    const std::vector<std::vector<std::string>> bad = {{"--load-case", "-1"},
                                                       {"--load-case", "x"},
                                                       {"--window", "0,0,100"},
                                                       {"--window", "0,0,100,200,300"},
                                                       {"--window", "100,0,0,200"},
                                                       {"--window", "0,200,100,200"},
                                                       {"--window", "0,0,a,200"},
                                                       {"--window", "0,0,100,200,"},
                                                       {"--scale", "1:0"},
                                                       {"--scale", "2:100"},
                                                       {"--scale", "1:-50"},
                                                       {"--scale", "one to fifty"},
                                                       {"--scale", "1:inf"},
                                                       {"--paper", "A5"},
                                                       {"--paper", "letter"},
                                                       {"--portrait"},
                                                       {"--width", "0"},
                                                       {"--width", "-3"},
                                                       {"--width", "100000"},
                                                       {"--width", "wide"}};
    for (const std::vector<std::string>& arguments : bad) {
        // The first and last argument name the failing case in the message; for the lone
        // --portrait both are the same word.
        EXPECT_THROW(Parsed(arguments), CLI::ParseError) << arguments[0] << " " << arguments.back();
    }
}

// ---- drawn with the options ---------------------------------------------------------

using Image = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

class RenderSheetTest : public ::testing::Test {
protected:
    // Runs once before any test of the suite, so the element classes are in place before SetUp
    // creates a drawing.
    static void SetUpTestSuite() { ElementClasses(); }
    void SetUp() override {
        // Each test starts from a fresh copy of the example drawing, so one test's renders never
        // change another's input.
        m_folder.CreateDrawing("plan.ndw", ExamplePath("flat-slab-on-four-walls.json"));
    }
    std::string Drawing() const { return m_folder.File("plan.ndw"); }
    void Render(const std::string& file, const RenderOptions& options) const {
        // The kind of output follows from the file name's ending, as the tests below rely on: the
        // same width option is taken for a PNG and refused for an SVG or PDF.
        RenderCommand(Drawing(), std::nullopt, m_folder.File(file), options);
    }
    std::pair<int, int> PngSize(const std::string& file) const {
        const Image image(cairo_image_surface_create_from_png(m_folder.File(file).c_str()),
                          &cairo_surface_destroy);
        // EXPECT rather than ASSERT because an ASSERT cannot return from a function that yields a
        // value; an unreadable PNG thus fails here and its sizes then fail the caller's
        // comparison.
        EXPECT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
        return {cairo_image_surface_get_width(image.get()),
                cairo_image_surface_get_height(image.get())};
    }

    FempltFolder m_folder;
};

// A3 landscape is 420 x 297 mm; at 96 px an inch 1587.4 x 1122.5 px, rounded up.
TEST_F(RenderSheetTest, APngOnPaperHasThePapersSize) {
    RenderOptions options;
    options.picture.paper = PaperSize{297, 420};
    options.picture.scale = 100.0;
    Render("a3.png", options);
    // The paper is given as width 297 and height 420, yet without --portrait it is drawn
    // landscape, long side across.
    EXPECT_EQ(PngSize("a3.png"), std::make_pair(1588, 1123));
    // Turning the sheet upright swaps the two pixel sizes.
    options.portrait = true;
    Render("a3-upright.png", options);
    EXPECT_EQ(PngSize("a3-upright.png"), std::make_pair(1123, 1588));
    // The same sheet 2000 px wide: 2000 x 420 / 297 = 2828.3 px high, rounded up.
    options.picture.width = 2000;
    Render("a3-wide.png", options);
    EXPECT_EQ(PngSize("a3-wide.png"), std::make_pair(2000, 2829));
    // Without a sheet --width widens the plain picture.
    RenderOptions plain;
    // No paper is set, so only the width is fixed and the height follows from the drawing.
    plain.picture.width = 900;
    Render("plain.png", plain);
    EXPECT_EQ(PngSize("plain.png").first, 900);
}

// The PDF's page is the sheet in points: A4 landscape 841.89 x 595.28 pt.
TEST_F(RenderSheetTest, APdfOnPaperHasThePapersSize) {
    RenderOptions options;
    // A4 given upright; landscape makes it 297 x 210 mm, i.e. 297 / 25.4 x 72 = 841.89 pt across.
    options.picture.paper = PaperSize{210, 297};
    Render("a4.pdf", options);
    const std::string pdf = ReadFile(m_folder.File("a4.pdf"));
    // rfind from position 0 only matches at the start: the file must begin with the PDF header.
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    const std::regex box(R"(/MediaBox \[\s*0 0 ([0-9.]+) ([0-9.]+)\s*\])");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(pdf, match, box)) << "no MediaBox";
    EXPECT_NEAR(std::stod(match[1]), 841.89, 0.01);
    EXPECT_NEAR(std::stod(match[2]), 595.28, 0.01);
    // The plain PDF stays as it was: 1600 pt or less at the long side.
    Render("plain.pdf", {});
    const std::string plain = ReadFile(m_folder.File("plain.pdf"));
    ASSERT_TRUE(std::regex_search(plain, match, box));
    // The larger side is taken because which side is long depends on the drawing's shape.
    EXPECT_NEAR(std::max(std::stod(match[1]), std::stod(match[2])), 1600.0, 1.0);
}

TEST_F(RenderSheetTest, RefusesWhatDoesNotFit) {
    RenderOptions options;
    // The example has only load cases 1 and 2, so case 7 is refused.
    options.loadCase = 7;
    EXPECT_THROW(Render("x.png", options), UsageError);
    RenderOptions width;
    width.picture.width = 800;
    // A pixel width has meaning only for a PNG; SVG and PDF refuse it.
    EXPECT_THROW(Render("x.svg", width), UsageError);
    EXPECT_THROW(Render("x.pdf", width), UsageError);
    // The refused load case leaves no file behind: the check comes before anything is written.
    EXPECT_FALSE(FileExists(m_folder.File("x.png")));
}

// ---- the SVG read back --------------------------------------------------------------

struct SvgReading {
    double width = 0.0; // mm, from the width attribute
    double height = 0.0;
    std::string viewBox;
    // Group ids; ReadSvg fails the test if an id appears twice.
    std::set<std::string> groups;
    std::vector<std::string> texts;
    // Each point is filed under the innermost group open at its element.
    std::map<std::string, std::vector<std::pair<double, double>>> points; // by group
};

std::string Unescaped(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&quot;", "\""},
                                   {"&amp;", "&"}}) {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// A small scan of the elements we write: enough to see the layers and the numbers.
SvgReading ReadSvg(const std::string& svg) {
    SvgReading reading;
    std::smatch match;
    EXPECT_TRUE(std::regex_search(
        svg, match,
        std::regex(R"re(<svg [^>]*width="([0-9.]+)mm" height="([0-9.]+)mm" viewBox="([^"]+)")re")));
    if (match.size() == 4) {
        reading.width = std::stod(match[1]);
        reading.height = std::stod(match[2]);
        reading.viewBox = match[3];
    }
    // The stack of open group ids, pushed at <g> and popped at </g>.
    std::vector<std::string> open;
    // Captures the closing slash, the element name, its attributes and the characters up to the
    // next '<', which for <text> is its content.
    const std::regex tag(R"(<(/?)(g|polyline|polygon|text)\b([^>]*)>([^<]*))");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tag); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        const std::string name = m[2], attributes = m[3];
        if (name == "g") {
            if (m[1] == "/") {
                open.pop_back();
                continue;
            }
            std::smatch id;
            EXPECT_TRUE(std::regex_search(attributes, id, std::regex(R"re(id="([^"]+)")re")));
            open.push_back(id[1]);
            EXPECT_TRUE(reading.groups.insert(id[1]).second) << "two groups " << id[1];
        } else if (name == "text" && m[1] != "/") {
            reading.texts.push_back(Unescaped(m[4]));
        } else if (m[1] != "/" && !open.empty()) {
            std::smatch points;
            if (std::regex_search(attributes, points, std::regex(R"re(points="([^"]+)")re"))) {
                const std::string list = points[1];
                // Admits signs and exponents, as in "-1.5e-3,2".
                const std::regex pair(R"((-?[0-9.e+-]+),(-?[0-9.e+-]+))");
                for (auto p = std::sregex_iterator(list.begin(), list.end(), pair);
                     p != std::sregex_iterator(); ++p) {
                    reading.points[open.back()].push_back({std::stod((*p)[1]), std::stod((*p)[2])});
                }
            }
        }
    }
    EXPECT_TRUE(open.empty()) << "unclosed groups";
    return reading;
}

// flat-slab-on-four-walls: a 6240 x 4740 mm slab, four walls, area loads of cases 1
// and 2. At 1:50 on A3 landscape the slab's outline spans 124.8 x 94.8 mm of the sheet
// (to the writer's 6 digits), every point within the 420 x 297 mm sheet.
TEST_F(RenderSheetTest, TheSvgHasLayersTextsAndMillimetres) {
    RenderOptions options;
    options.picture.paper = PaperSize{297, 420};
    options.picture.scale = 50.0;
    Render("plan.svg", options);
    const std::string text = ReadFile(m_folder.File("plan.svg"));
    const SvgReading svg = ReadSvg(text);
    EXPECT_DOUBLE_EQ(svg.width, 420.0);
    EXPECT_DOUBLE_EQ(svg.height, 297.0);
    // A viewBox equal to the sheet in mm makes one user unit one millimetre, so the points below
    // compare directly with the sheet.
    EXPECT_EQ(svg.viewBox, "0 0 420 297");
    for (const char* group : {"plan", "slab", "walls", "loads", "labels", "title"}) {
        EXPECT_TRUE(svg.groups.count(group)) << group;
    }
    // The words must be text elements, not glyph outlines, or the labels could not be read back.
    EXPECT_THAT(text, ::testing::Not(HasSubstr("<glyph")));
    for (const char* label : {"W1", "LF 1: ", "LF 2: ", "Pos. D1"}) {
        EXPECT_TRUE(std::any_of(svg.texts.begin(), svg.texts.end(), [label](const std::string& t) {
            return t.find(label) != std::string::npos;
        })) << label;
    }
    // The scale bar's label may read 1 m or 2 m; one of them must appear.
    EXPECT_TRUE(std::count(svg.texts.begin(), svg.texts.end(), "1 m   1:50") +
                    std::count(svg.texts.begin(), svg.texts.end(), "2 m   1:50") >
                0);
    ASSERT_TRUE(svg.points.count("slab"));
    // The slab's bounding box from all its points, to compare with 6240 / 50 and 4740 / 50 mm.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto& [x, y] : svg.points.at("slab")) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    EXPECT_NEAR(x1 - x0, 124.8, 0.01);
    EXPECT_NEAR(y1 - y0, 94.8, 0.01);
    // Every group's points, not only the slab's, must lie on the 420 x 297 mm sheet.
    for (const auto& [group, points] : svg.points) {
        for (const auto& [x, y] : points) {
            EXPECT_TRUE(x >= 0.0 && x <= 420.0 && y >= 0.0 && y <= 297.0)
                << group << " " << x << ", " << y;
        }
    }
}

// One load case: only its loads' labels, each naming it.
TEST_F(RenderSheetTest, TheSvgOfOneLoadCase) {
    RenderOptions options;
    options.loadCase = 2;
    Render("case2.svg", options);
    const SvgReading svg = ReadSvg(ReadFile(m_folder.File("case2.svg")));
    std::size_t loads = 0;
    for (const std::string& text : svg.texts) {
        EXPECT_THAT(text, ::testing::Not(HasSubstr("LF 1")));
        // Counts labels that begin with "LF 2: "; exactly one such load label is expected in this
        // example.
        loads += text.rfind("LF 2: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(loads, 1u);
    // Without a paper the SVG still carries a positive millimetre width.
    EXPECT_GT(svg.width, 0.0);
}

} // namespace
} // namespace femplt::test
