// Each example, from an empty drawing to a rendered mesh, the way the README walks it.
#include "FempltProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// One example scene with what each step must show: placements is compared as a whole with
// CountKinds, so an extra or missing kind fails; slabName must equal the slab's Name in the scene
// because list, mesh and render --slab all use it.
struct Example {
    const char* file;
    std::map<std::string, int> placements; // by kind, before meshing
    const char* slabName;
    std::vector<const char*> inputSections; // the solver input must have these
};

// Three scenes, each checked through the whole chain from add to render.
const Example kExamples[] = {
    {"flat-slab-on-four-walls.json",
     {{"slab", 1}, {"wall", 4}, {"area_load", 2}},
     "Decke über EG",
     {"SLAB", "CROSSZ", "WALLEX", "LOADA", "LOADCASE", "MAT"}},
    {"l-shaped-office-slab.json",
     {{"slab", 1},
      {"opening", 1},
      {"column", 8},
      {"downstand_beam", 1},
      {"area_load", 2},
      {"line_load", 4},
      {"point_load", 1}},
     "Decke 1.OG",
     {"SLAB", "HOLE", "COLUMNEX", "BEAMEX", "LOADA", "LOADL", "LOADP"}},
    {"ground-slab-with-regions.json",
     {{"slab", 1},
      {"thickness_region", 2},
      {"bedding_region", 1},
      {"constraint_line", 3},
      {"constraint_point", 2},
      {"point_load", 4},
      {"line_load", 4},
      {"area_load", 1}},
     "Bodenplatte",
     {"SLAB", "THICKREGION", "BEDDINGREGION", "ZGEO_LINE", "ZGEO_POINT", "LOADP", "LOADL"}},
};

// Counts placements per kind; a std::map compares equal regardless of the order the placements
// were listed in.
std::map<std::string, int> CountKinds(const nlohmann::json& list) {
    std::map<std::string, int> counts;
    for (const auto& placement : list["placements"]) {
        ++counts[placement["kind"].get<std::string>()];
    }
    return counts;
}

// Prints only the scene file name for a failing parameter.
void PrintTo(const Example& example, std::ostream* out) {
    *out << example.file;
}

class ExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(ExampleTest, GoesFromAnEmptyDrawingToARenderedMesh) {
    const Example& example = GetParam();
    const FempltFolder folder;
    folder.CreateDrawing("plan.ndw", ExamplePath(example.file));

    // Every element lands on the example's slab, and nothing would be dropped.
    const nlohmann::json list = folder.ListJson("plan.ndw");
    EXPECT_EQ(CountKinds(list), example.placements);
    for (const auto& placement : list["placements"]) {
        if (placement["kind"] != "slab") {
            // ASSERT stops the test at the first element that has no slab, since its "name" cannot
            // be read.
            ASSERT_FALSE(placement["slab"].is_null()) << placement.dump();
            EXPECT_EQ(placement["slab"]["name"], example.slabName) << placement.dump();
        }
    }
    const Outcome check = folder.Run({"check", "plan.ndw"});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

    const Outcome input = folder.Run({"input", "plan.ndw", "-o", "input.asc"});
    ASSERT_EQ(input.exitCode, 0) << input.err;
    const std::string asc = ReadFile(folder.File("input.asc"));
    EXPECT_THAT(asc, StartsWith("TYPE ASCII_EXPORT_BUILDING\r\n"));
    for (const char* section : example.inputSections) {
        // The section keyword must open a line and be followed by a space, so "\r\nSLAB " is not
        // satisfied by a longer keyword that merely starts with SLAB.
        EXPECT_THAT(asc, HasSubstr(std::string("\r\n") + section + " ")) << section;
    }
    // Writing the input changes nothing in the drawing.
    EXPECT_EQ(folder.ListJson("plan.ndw"), list);

    const Outcome mesh = folder.Run({"mesh", "plan.ndw"});
    ASSERT_EQ(mesh.exitCode, 0) << mesh.err;
    EXPECT_THAT(mesh.out, HasSubstr(std::string("meshed slab \"") + example.slabName));
    EXPECT_THAT(mesh.err, Not(HasSubstr("femplt:"))) << "a clean mesh run shows no message";
    const nlohmann::json meshed = folder.ListJson("plan.ndw");
    // operator[] on the temporary map yields 0 when no mesh was listed.
    EXPECT_EQ(CountKinds(meshed)["mesh"], 1);
    EXPECT_TRUE(meshed["failedRuns"].empty());

    const Outcome png = folder.Run({"render", "plan.ndw", "-o", "plan.png"});
    ASSERT_EQ(png.exitCode, 0) << png.err;
    // The file must start with the standard eight-byte PNG signature.
    EXPECT_THAT(ReadFile(folder.File("plan.png")), StartsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_THAT(png.out, HasSubstr("0 error points"));
    // The leading space keeps a count such as "10 mesh edges" from matching; only an edge count of
    // exactly zero fails.
    EXPECT_THAT(png.out, Not(HasSubstr(" 0 mesh edges")));

    const Outcome svg =
        folder.Run({"render", "plan.ndw", "-o", "plan.svg", "--slab", example.slabName});
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    EXPECT_THAT(ReadFile(folder.File("plan.svg")), HasSubstr("<svg"));
}

// Builds the test name from the file name: "flat-slab-on-four-walls.json" becomes
// "flat_slab_on_four_walls", cut at the first '.' and with '-' turned into '_' because gtest names
// allow neither.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

} // namespace
} // namespace femplt::test
