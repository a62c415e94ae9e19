// femplt move and slab-height carry everything of an element over its rebuild:
// colour and pen, the fillings' colours, given springs, and leave no old macros
// behind; computed springs and parapets follow the slab.

#include "FempltProgram.h"

#include "elements/AllElements.h"
#include "femplt/DrawingContents.h"
#include "femplt/PlanPicture.h"
#include "hostdb/ElementKinds.h"
#include "platform/kta/Drawing.h"
#include "platform/kta/KTA.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace femplt::test {
namespace {

using ::testing::HasSubstr;

// A slab (0, 0)-(8000, 6000), support height 3250, with a computed and a given
// column, a computed wall, a parapet on the far edge, a green and an olive area
// load (colour-table entries 3 and 11) and a labelled point load.
constexpr const char* kScene = R"({
 "loadCases": [{"number": 1, "name": "Nutzlast", "value": 1.5}],
 "elements": [
 {"kind": "slab", "Name": "D1", "Polygon": [[0,0],[8000,0],[8000,6000],[0,6000]],
  "TopLevel": 3450, "Thickness": 200, "SecondLevel": 3250, "Colour": 5, "ShowLabel": true},
 {"kind": "column", "Text1": "S1", "Position": [2000,2000], "Shape": 0, "B": 400, "H": 400,
  "EModul": 33000, "LagerbedZ": 1, "LagerbedRot1": 1, "LagerbedRot2": 3, "Colour": 6,
  "ShowLabel": true},
 {"kind": "column", "Text1": "S2", "Position": [6000,4000], "Shape": 0, "B": 400, "H": 400,
  "EModul": 33000, "LagerbedZ": 2, "FederZ": 123456, "LagerbedRot1": 2, "FederRot1": 789,
  "LagerbedRot2": 3},
 {"kind": "wall", "Start": [500,500], "End": [7500,500], "WallThickness": 240,
  "EModul": 5000, "LagerbedZ": 1, "LagerbedRot1": 3, "LagerbedRot2": 3},
 {"kind": "parapet", "Points": [[0,6000],[8000,6000]], "ParapetWidth": 200, "D1": 900},
 {"kind": "area_load", "Polygon": [[1000,3000],[3000,3000],[3000,5000],[1000,5000]],
  "Uniform": true, "Qz": 2, "LoadCase": 1, "Colour": 3, "ShowLabel": true},
 {"kind": "area_load", "Polygon": [[4000,1000],[7000,1000],[7000,3000],[4000,3000]],
  "Uniform": true, "Qz": 5, "LoadCase": 1, "Colour": 11, "ShowLabel": true},
 {"kind": "point_load", "Position": [5000,4500], "Fz": 10, "LoadCase": 1, "ShowLabel": true}
]})";

// These are the expected filling colours of the green and the olive area load. FillingColours must
// return them in this order before and after every edit.
const CKTA_Color kGreenFilling{0, 255, 0, 80};
const CKTA_Color kOliveFilling{128, 128, 0, 80};

// The drawing file opened in this process, between two runs of femplt.
class OpenedDrawing {
public:
    // Opens the drawing on construction and closes it on destruction. Copying is deleted, so each
    // open is closed exactly once. Tests keep an instance in an inner block, a loop body or a
    // temporary, so the file is closed again before femplt runs on it.
    explicit OpenedDrawing(const std::string& file)
        : m_database(CKTA_RuntimeSystem::openDatabase(file)) {}
    ~OpenedDrawing() { CKTA_RuntimeSystem::closeDatabase(m_database); }
    OpenedDrawing(const OpenedDrawing&) = delete;
    OpenedDrawing& operator=(const OpenedDrawing&) = delete;

    const CKTA_SmartPtr<CKTA_Database>& Database() const { return m_database; }

    // Counts every row of the objects table. An edit that leaves old objects behind raises this
    // count.
    std::int64_t ObjectRows() const {
        femplt::kta::Statement count =
            m_database->GetDrawing().Prepare("SELECT COUNT(*) FROM objects");
        EXPECT_TRUE(count.Step());
        return count.Int(0);
    }

    // Collects every FEM element placement whose style has the given subtype, in the order
    // GetAllFemElements yields them; Read's index counts in this order. Objects that are not macro
    // placements are skipped.
    std::vector<CKTA_SmartPtr<CKTA_BIE_MacroPlacement>> OfSubType(int subType) const {
        CKTA_DBObjectList all;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(m_database, all);
        std::vector<CKTA_SmartPtr<CKTA_BIE_MacroPlacement>> found;
        for (const auto& object : all) {
            auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
            if (placement && placement->Style()->SubType() == subType) {
                found.push_back(placement);
            }
        }
        return found;
    }

    // When the index is out of range, the failure is recorded and a default-constructed element is
    // returned, so later checks compare against default values instead of reading past the list.
    template <class E> E Read(int subType, std::size_t index = 0) const {
        E element;
        const auto placements = OfSubType(subType);
        EXPECT_LT(index, placements.size());
        if (index < placements.size()) {
            element.ReadAttributes(placements[index]);
        }
        return element;
    }

    // The fillings as the renderer gets them, in drawing order.
    std::vector<CKTA_Color> FillingColours() const {
        const DrawingContents contents = ReadDrawingContents(m_database);
        std::vector<CKTA_Color> colours;
        for (const PlanPath& filling :
             BuildPlanPicture(m_database, contents, nullptr, "").fillings) {
            colours.push_back(filling.colour);
        }
        return colours;
    }

    // Per placement (by object GUID): its colour and layer, then the colour and
    // layer of every object of its macro's slides, in order.
    using Pens = std::vector<std::tuple<int, int, int, int, int>>;
    // Keyed by the object GUID's string, so two maps are equal only if the same GUIDs are present
    // with the same pens. New objects under new GUIDs fail the comparison even when every pen
    // matches. Each entry is the colour's four channels followed by the layer.
    std::map<std::string, Pens> PensOfPlacements() const {
        CKTA_DBObjectList all;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(m_database, all);
        std::map<std::string, Pens> pens;
        const auto pen = [](const CKTA_CommonStyle& style) {
            const CKTA_Color& c = style.Color();
            return std::tuple<int, int, int, int, int>{c.Red, c.Green, c.Blue, c.Alpha,
                                                       style.Layer()};
        };
        for (const auto& object : all) {
            const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
            Pens& of = pens[placement->GetKTA_UUID().ObjectUUID().ToString()];
            of.push_back(pen(*placement->GetCommonStyle()));
            for (const auto& slide : placement->GetMacro()->GetMacroSlides()) {
                for (const auto& part : slide->GetObjects()) {
                    of.push_back(pen(*part->GetCommonStyle()));
                }
            }
        }
        return pens;
    }

private:
    CKTA_SmartPtr<CKTA_Database> m_database;
};

// Maps each placement id to the colour the list reports. Comparing two such maps needs the same
// ids as well as the same colours.
std::map<std::string, std::string> ListedColours(const nlohmann::json& list) {
    std::map<std::string, std::string> colours;
    for (const auto& placement : list["placements"]) {
        colours[placement["id"].get<std::string>()] = placement["colour"].get<std::string>();
    }
    return colours;
}

// Each test starts from a new folder holding kScene as scene.json and the drawing floor.db created
// from it.
class EditCarry : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(scene, kScene);
        folder.CreateDrawing(drawing, scene);
    }

    // Any text on stderr fails the edit, just as a nonzero exit does. The ASSERT returns only from
    // this helper, so the test itself goes on after a failed run.
    void Run(const std::vector<std::string>& arguments) const {
        const Outcome outcome = folder.Run(arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
    }
    // The column S1 one way or back; every move rebuilds every element.
    void MoveColumn(int step) const {
        // Even steps move the column from x = 2000 to 2100, and odd steps move it back. Step 0
        // boxes 1950..2050 by 1950..2050 and moves it +100; step 1 boxes 2050..2150 and moves it
        // -100. After an even number of moves the column is back at 2000.
        const double x = step % 2 == 0 ? 2000.0 : 2100.0;
        const std::string box =
            std::to_string(x - 50) + ",1950," + std::to_string(x + 50) + ",2050";
        Run({"move", drawing, "--box", box, step % 2 == 0 ? "--by=100,0" : "--by=-100,0"});
    }
    // Opens a temporary drawing that is closed again before this call returns.
    std::int64_t ObjectRows() const { return OpenedDrawing(drawing).ObjectRows(); }

    // folder is declared before drawing and scene, whose initialisers call folder.File. Members
    // initialise in declaration order, so folder must stay first.
    FempltFolder folder;
    std::string drawing = folder.File("floor.db");
    std::string scene = folder.File("scene.json");
};

TEST_F(EditCarry, TenMovesLeaveAsManyObjectsAsOne) {
    // These are the rows right after creation. One move, and then nine more, must all keep this
    // count.
    const std::int64_t added = ObjectRows();
    MoveColumn(0);
    const std::int64_t afterOne = ObjectRows();
    for (int step = 1; step < 10; ++step) {
        MoveColumn(step);
    }
    EXPECT_EQ(ObjectRows(), afterOne);
    // A rebuild makes as many objects as the export: nothing is left behind.
    EXPECT_EQ(afterOne, added);

    // No macro is left without a placement.
    const OpenedDrawing read(drawing);
    // Counts macro objects that no link row lists as a child with the role the query names. Any
    // such macro has been left behind by a rebuild.
    femplt::kta::Statement orphans = read.Database()->GetDrawing().Prepare(
        "SELECT COUNT(*) FROM objects WHERE class = 'CKTA_BIE_Macro' AND id NOT IN "
        "(SELECT child FROM links WHERE role = 4)");
    ASSERT_TRUE(orphans.Step());
    EXPECT_EQ(orphans.Int(0), 0);
}

TEST_F(EditCarry, SlabHeightChangesLeaveAsManyObjectsAsBefore) {
    const std::int64_t added = ObjectRows();
    // Both forms of slab-height are run: the support height alone, then thickness together with
    // top level. The row count must be unchanged after both.
    Run({"slab-height", drawing, "--support-height", "3000"});
    Run({"slab-height", drawing, "--thickness", "250", "--top-level", "3500"});
    EXPECT_EQ(ObjectRows(), added);
}

TEST_F(EditCarry, ColoursPensAndFillingsSurviveMoveAndSlabHeight) {
    // The baseline is taken before any edit: the listed colours, the pens per placement and the
    // two fillings. The drawing is closed at the end of the block, before femplt runs again.
    const std::map<std::string, std::string> listed = ListedColours(folder.ListJson(drawing));
    std::map<std::string, OpenedDrawing::Pens> pens;
    {
        const OpenedDrawing read(drawing);
        pens = read.PensOfPlacements();
        ASSERT_EQ(read.FillingColours(), (std::vector<CKTA_Color>{kGreenFilling, kOliveFilling}));
    }
    // The edits are cumulative. The first box holds only the green load's corner at (3000, 5000),
    // which moves to (3200, 5300). The second box, 3900..7100 by 900..3100, holds the whole olive
    // load (4000..7000 by 1000..3000) and moves it 500 to the left.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
    } edits[] = {
        {"move of the green load's corner",
         {"move", drawing, "--box", "2900,4900,3100,5100", "--by", "200,300"}},
        {"move of the whole olive load",
         {"move", drawing, "--box", "3900,900,7100,3100", "--by=-500,0"}},
        {"slab-height", {"slab-height", drawing, "--support-height", "3000"}},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        Run(edit.arguments);
        EXPECT_EQ(ListedColours(folder.ListJson(drawing)), listed);
        // The drawing is opened anew after each edit and closed at the end of the iteration,
        // before the next run.
        const OpenedDrawing read(drawing);
        EXPECT_EQ(read.PensOfPlacements(), pens);
        EXPECT_EQ(read.FillingColours(), (std::vector<CKTA_Color>{kGreenFilling, kOliveFilling}));
    }
}

TEST_F(EditCarry, ComputedSpringsFollowTheSupportHeightAndGivenOnesStay) {
    Run({"slab-height", drawing, "--support-height", "3000"});

    // Column 400 x 400, E = 33000 MN/m2, h = 3.0 m: k = E*A/h = 33e6 * 0.16 / 3.0
    // = 1 760 000 kN/m; rotation about the first axis 3*E*I/h with I = 0.4^4/12
    // m4: 70 400 kNm/rad. Wall t = 0.24 m, E = 5000 MN/m2: E*t/h = 400 000 kN/m
    // per m. Relative tolerance 1e-9 (rounding only).
    const OpenedDrawing read(drawing);
    // Index 0 is S1, which the scene gives no spring values, and index 1 is S2, with FederZ 123456
    // and FederRot1 789. The tolerance 1760000 × 1e-9 is 0.00176 kN/m.
    const auto computed = read.Read<Tarsel_FemPlatte_KTA_Stuetze>(subtype::kColumn, 0);
    EXPECT_EQ(computed.SupportHeight, 3000.0);
    EXPECT_NEAR(computed.FederZ, 33e6 * 0.16 / 3.0, 1760000.0 * 1e-9);
    EXPECT_NEAR(computed.FederRot1, 3.0 * 33e6 * (0.4 * 0.4 * 0.4 * 0.4 / 12.0) / 3.0,
                70400.0 * 1e-9);
    EXPECT_EQ(computed.FederRot2, 0.0) << "code 3 is free";

    // The given values stay as they were, while the support height still changes to 3000.
    const auto given = read.Read<Tarsel_FemPlatte_KTA_Stuetze>(subtype::kColumn, 1);
    EXPECT_EQ(given.SupportHeight, 3000.0);
    EXPECT_EQ(given.FederZ, 123456.0);
    EXPECT_EQ(given.FederRot1, 789.0);

    const auto wall = read.Read<Tarsel_FemPlatte_KTA_Wand>(subtype::kWall);
    // 5000 MN/m² is 5e6 kN/m², so 5e6 × 0.24 / 3.0 = 400 000.
    EXPECT_NEAR(wall.FederZ, 5e6 * 0.24 / 3.0, 400000.0 * 1e-9);
}

TEST_F(EditCarry, ComputedSpringsStayAsTheyWereWhenAMoveChangesNoLevel) {
    // Before any edit the springs are those of the support height 3.25 m.
    double before = 0.0;
    {
        const OpenedDrawing read(drawing);
        before = read.Read<Tarsel_FemPlatte_KTA_Stuetze>(subtype::kColumn, 0).FederZ;
        // 33e6 × 0.16 / 3.25 ≈ 1 624 615 kN/m.
        EXPECT_NEAR(before, 33e6 * 0.16 / 3.25, 33e6 * 0.16 / 3.25 * 1e-9);
    }
    MoveColumn(0);
    const OpenedDrawing read(drawing);
    // Exact equality is required: the move changes no level, so the stored spring must come
    // through unchanged.
    EXPECT_EQ(read.Read<Tarsel_FemPlatte_KTA_Stuetze>(subtype::kColumn, 0).FederZ, before);
    EXPECT_EQ(read.Read<Tarsel_FemPlatte_KTA_Stuetze>(subtype::kColumn, 1).FederZ, 123456.0);
}

TEST_F(EditCarry, ParapetFollowsTheSlabAndCheckFindsNothing) {
    // The thickness changes to 250 and the support height to 3000, while the top level stays 3450.
    // All three parapet values therefore show whether it follows the slab.
    Run({"slab-height", drawing, "--support-height", "3000", "--thickness", "250"});

    {
        const OpenedDrawing read(drawing);
        const auto parapet = read.Read<Tarsel_FemPlatte_KTA_Bruestung>(subtype::kParapet);
        EXPECT_EQ(parapet.SlabThickness, 250.0);
        EXPECT_EQ(parapet.SlabTopLevel, 3450.0);
        EXPECT_EQ(parapet.SupportHeight, 3000.0);
    }
    // check must exit 0 and report nothing the analysis would drop, with the carried parapet in
    // place.
    const Outcome check = folder.Run({"check", drawing});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_THAT(check.out, HasSubstr("nothing that the analysis would drop"));
}

TEST_F(EditCarry, SlabHeightNamesWhatItCouldNotCarry) {
    // A column beside the slab that carries the slab's values all the same (as a
    // host user may have placed it): slab-height cannot tell it belongs to the slab.
    WriteFile(
        folder.File("beside.json"),
        R"({"elements": [{"kind": "column", "Position": [9000, 3000], "B": 300, "H": 300}]})");
    ASSERT_EQ(folder.Run({"add", drawing, folder.File("beside.json")}).exitCode, 0);
    {
        const OpenedDrawing read(drawing);
        // The added column is the third, after the scene's two.
        auto placement = read.OfSubType(subtype::kColumn).at(2);
        Tarsel_FemPlatte_KTA_Stuetze column;
        column.ReadAttributes(placement);
        // Its slab values are written directly through the host library, so D1 takes it by its
        // values even though it stands at x = 9000, outside the slab's 0..8000.
        column.Position = {9000, 3000};
        column.SlabThickness = 200.0;
        column.SlabTopLevel = 3450.0;
        column.SupportHeight = 3250.0;
        // The update, the attributes and the store happen in one transaction, committed before the
        // drawing closes.
        CKTA_Transaction transaction;
        transaction.StartTransaction(read.Database(), 0);
        column.UpdateMacroplacement(read.Database(), placement);
        column.UpdateFreeAttributes(placement);
        placement->Style()->Matrix()->IdentityMatrix();
        read.Database()->StoreObject(placement);
        transaction.Commit();
    }
    // The slab's analysis collects it by its values.
    const nlohmann::json listed = folder.ListJson(drawing);
    ASSERT_EQ(listed["placements"].back()["slab"]["name"], "D1") << listed.dump(1);

    const Outcome changed = folder.Run({"slab-height", drawing, "--support-height", "3000"});

    // slab-height still succeeds but names the column, which keeps its old support height of 3250.
    EXPECT_EQ(changed.exitCode, 0) << changed.err;
    EXPECT_THAT(changed.err, HasSubstr("not carried: column #"));
    EXPECT_THAT(changed.err, HasSubstr("at (9000, 3000)"));
    EXPECT_THAT(changed.err, HasSubstr("support height 3250"));
    // Only that one.
    EXPECT_EQ(std::count(changed.err.begin(), changed.err.end(), '\n'), 1) << changed.err;
}

} // namespace
} // namespace femplt::test
