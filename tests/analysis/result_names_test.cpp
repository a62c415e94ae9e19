/*
 * Checks that DeriveResultNames builds the results (.asf) and error (.aer) file names from a
 * drawing descriptor and a slab name. Each row of the table gives the expected free-file base
 * name. The loop builds a descriptor of the row's kind with number 3, or passes none. For a
 * project file it puts the expected prefix in front of that base, so one table covers both kinds.
 * The second test checks that prefix directly, with numbers 3 and 12.
 */
#include "analysis/ResultNames.h"
#include "labels/GetTextFromID.h"
#include "platform/kta/CKTA_Database.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Kind = CKTA_DatabaseDescriptor::Kind;

// One table row; an empty kind makes the loop pass a null descriptor.
struct NameCase {
    const char* what;
    std::optional<Kind> kind; // nothing: the drawing has no descriptor
    std::string drawing;
    std::string slab;
    std::string base; // without the file-drawing prefix
};

// Builds the long names for the 255, 256 and 300 character cases.
std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

TEST(ResultNames, FollowTheDrawingAndTheSlab) {
    // Going by the rows, the whole base is limited to 256 characters. A drawing of 255 leaves room
    // for the "_" only. Drawing "D.ndw" with a slab of 300 gives "D_" plus 254 slab characters.
    // Only free files lose the path up to the last slash or backslash.
    const NameCase cases[] = {
        {"free file", Kind::FreeFile, "Level 1.ndw", "Slab A", "Level_1_Slab_A"},
        {"capital extension", Kind::FreeFile, "Level 1.NDW", "Slab A", "Level_1_Slab_A"},
        {"mixed-case extension", Kind::FreeFile, "Plan.nDw", "S", "Plan_S"},
        {"other extension keeps its full stop", Kind::FreeFile, "Level 1.ndx", "Slab A",
         "Level_1.ndx_Slab_A"},
        {"only the extension", Kind::FreeFile, ".ndw", "Slab A", ".ndw_Slab_A"},
        {"empty drawing name", Kind::FreeFile, "", "Slab A", "_Slab_A"},
        {"no descriptor", std::nullopt, "", "Slab A", "_Slab_A"},
        {"empty slab name", Kind::FreeFile, "Level 1.ndw", "", "Level_1_"},
        {"free file path cut at the last backslash", Kind::FreeFile, R"(C:\Plans\Level 1.ndw)",
         "Slab A", "Level_1_Slab_A"},
        {"free file path cut at the last slash", Kind::FreeFile, "/home/u/plans/Level 1.ndw",
         "Slab A", "Level_1_Slab_A"},
        {"project file keeps its whole name", Kind::File, R"(C:\Plans\Level 1.ndw)", "Slab A",
         "C__Plans_Level_1_Slab_A"},
        {"every unfit character", Kind::FreeFile, "a\"*:<>?|b", "s/t\\u v", "a_______b_s_t_u_v"},
        {"a zero byte ends the slab name", Kind::FreeFile, "D", std::string("Slab\0X", 6),
         "D_Slab"},
        {"long drawing name: cut at 256, no separator", Kind::FreeFile, Repeat('d', 300), "Slab",
         Repeat('d', 256)},
        {"drawing name of 255: separator, no slab", Kind::FreeFile, Repeat('d', 255), "Slab",
         Repeat('d', 255) + "_"},
        {"long slab name: cut at 256", Kind::FreeFile, "D.ndw", Repeat('s', 300),
         "D_" + Repeat('s', 254)},
        {"the extension is looked for after the cut", Kind::FreeFile, Repeat('d', 300) + ".ndw",
         "S", Repeat('d', 256)},
    };
    // The text is fetched once for all rows. An empty text would make a project-file prefix look
    // like no prefix, so the test stops there.
    const std::string drawingText = GetTextFromID(200127, false, 0);
    ASSERT_FALSE(drawingText.empty());
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<CKTA_DatabaseDescriptor> descriptor;
        if (c.kind) {
            // The number 3 given here reappears in the expected project-file prefix.
            descriptor.emplace(*c.kind, c.drawing, 3);
        }
        const femplt::ResultNames names =
            femplt::DeriveResultNames(descriptor ? &*descriptor : nullptr, c.slab);
        std::string base = c.base;
        if (c.kind == Kind::File) {
            // For example, the project file "C:\Plans\Level 1.ndw" expects drawingText + "3" + "_"
            // + "C__Plans_Level_1_Slab_A". With an empty drawing name the "_" is left out, because
            // the base already starts with one.
            base = drawingText + "3" + (c.drawing.empty() ? "" : "_") + base;
        }
        // Both names share one base and differ only in the extension.
        EXPECT_EQ(names.results, base + ".asf");
        EXPECT_EQ(names.errors, base + ".aer");
    }
}

TEST(ResultNames, AProjectFileIsPrefixedWithTheDrawingTextAndItsNumber) {
    const CKTA_DatabaseDescriptor named(Kind::File, "Level 1.ndw", 3);
    EXPECT_EQ(femplt::DeriveResultNames(&named, "Slab A").results,
              GetTextFromID(200127, false, 0) + "3_Level_1_Slab_A.asf");
    // An empty drawing name with number 12 gives drawingText + "12" + "_Slab_A", with one
    // underscore only.
    const CKTA_DatabaseDescriptor unnamed(Kind::File, "", 12);
    EXPECT_EQ(femplt::DeriveResultNames(&unnamed, "Slab A").errors,
              GetTextFromID(200127, false, 0) + "12_Slab_A.aer");
}

} // namespace
