/*
 * Checks how walls, columns, beams and parapets become mesh records. These are a component record
 * shared by all supports, a section per element, axis polylines, bars and supports on the
 * element's own nodes, and spring and section values taken from the element's settings. Node
 * numbers continue after the slab's three, and coordinates are a tenth of the input. The last test
 * shows that outlines too short for their element leave every record count unchanged.
 */
#include "CollectFixtures.h"
#include "elements/AllElements.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using femplt::test::Points;
using femplt::test::PolylineNodes;
using femplt::test::RecordCounts;

class SupportCollection : public ::testing::Test {
protected:
    // A wall face from (x0, y) to (x1, y), 2750 high below a mid level of 2875.
    static CStdPoint3DArray WallFace(double x0, double x1, double y) {
        // Top edge at z 2875 from x0 to x1, then the foot at z 125 back from x1 to x0.
        return Points({{x0, y, 2875}, {x1, y, 2875}, {x1, y, 125}, {x0, y, 125}});
    }
    void AddSlab() {
        Tarsel_FemPlatte_KTA_Platte slab;
        // Three points give nodes 1 to 3, ahead of any support's nodes.
        mesh.AddSlab(Points({{0, 0}, {5000, 0}, {5000, 5000}}), slab);
    }

    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

TEST_F(SupportCollection, TwoWallsShareTheSlabsComponent) {
    AddSlab();
    Tarsel_FemPlatte_KTA_Wand wall;
    mesh.AddWall(WallFace(0, 4000, 0), wall);
    mesh.AddWall(WallFace(0, 4000, 3000), wall);

    // Both walls reuse the single component record, but each gets its own KdCrossArray and
    // KdPierexArray entry.
    EXPECT_EQ(mesh.KdBauelArray.GetSize(), 1);
    EXPECT_EQ(mesh.KdCrossArray.GetSize(), 2);
    EXPECT_EQ(mesh.KdPierexArray.GetSize(), 2);
    EXPECT_EQ(mesh.KdNodeArray.GetSize(), 3 + 8); // slab, then 2 x (foot, head, axis start, end)
    EXPECT_EQ(mesh.KdCrossZArray[1].BauEl, 1);
    EXPECT_EQ(mesh.KdCrossZArray[1].CrossNr, 2);
    EXPECT_EQ(mesh.KdCrossZArray[1].PierexNr, 2);
    EXPECT_EQ(mesh.KdCrossZArray[1].PolNr, 3);
    // The second wall's axis runs through nodes 10 and 11, after its foot node 8 and head node 9.
    EXPECT_EQ(PolylineNodes(mesh, 3), (std::vector<int>{10, 11}));
    // The bar stands at the middle of the axis, from the foot up to the mid level.
    const KdBeam bar = mesh.KdBeamArray[1];
    EXPECT_EQ(bar.NodeA, 8);
    EXPECT_EQ(bar.NodeB, 9);
    // The support sits on the bar's foot node.
    EXPECT_EQ(mesh.KdSuppArray[1].NodeNr, 8);
    // Node 8 is the middle of the second axis. Its x is (0 + 4000) / 2 = 2000 and its y is 3000,
    // each stored as a tenth. Its z is 125 / 10, while node 9's z is 2875 / 10.
    EXPECT_EQ(mesh.KdNodeArray[7].X, 200.0);
    EXPECT_EQ(mesh.KdNodeArray[7].Y, 300.0);
    EXPECT_EQ(mesh.KdNodeArray[7].Z, 12.5);
    EXPECT_EQ(mesh.KdNodeArray[8].Z, 287.5);
}

TEST_F(SupportCollection, WallWithoutSlabAddsTheComponentOnce) {
    Tarsel_FemPlatte_KTA_Wand wall;
    // Without a slab the wall adds component 1 itself, and the column then reuses it rather than
    // adding a second.
    mesh.AddWall(WallFace(0, 1000, 0), wall);
    Tarsel_FemPlatte_KTA_Stuetze column;
    mesh.AddColumn(Points({{0, 0, 2875}, {0, 0, 125}}), column);
    ASSERT_EQ(mesh.KdBauelArray.GetSize(), 1);
    EXPECT_EQ(mesh.KdBauelArray[0].Nr, 1);
    EXPECT_EQ(mesh.KdColumnexArray[0].BauEl, 1);
}

TEST_F(SupportCollection, WallSpringsAndSupportCode) {
    Tarsel_FemPlatte_KTA_Wand wall;
    // Negative spring values come out as -1.0 here, for both -3.0 and -0.5, while 7.5 is kept.
    // WallFlag false gives support code 3.
    wall.FederZ = -3.0;
    wall.FederRot1 = 7.5;
    wall.FederRot2 = -0.5;
    wall.WallFlag = false;
    mesh.AddWall(WallFace(0, 1000, 0), wall);
    EXPECT_EQ(mesh.KdCrossZArray[0].SupCode, 3);
    const KdWallex springs = mesh.KdWallexArray[0];
    EXPECT_EQ(springs.Spring1, -1.0);
    EXPECT_EQ(springs.Spring2, 7.5);
    EXPECT_EQ(springs.Spring3, -1.0);
}

TEST_F(SupportCollection, ColumnSectionByShape) {
    struct Case {
        int shape;
        KdCross expected;
    };
    // Builds an expected section with CrossFlag 1. BotWidth is checked separately against 0 in
    // every case.
    auto cross = [](int type, double topWidth, double topThick, double height, double webWidth,
                    double botThick) {
        KdCross c;
        c.Type = type;
        c.TopWidth = topWidth;
        c.TopThick = topThick;
        c.Height = height;
        c.WebWidth = webWidth;
        c.BotThick = botThick;
        c.CrossFlag = 1;
        return c;
    };
    // B 400, H 600, Bi 100, Hi 200 (mm).
    const Case cases[] = {
        {0, cross(50, 0, 0, 60, 40, 0)},    {1, cross(54, 0, 0, 60, 0, 0)},
        {2, cross(56, 40, 20, 60, 15, 20)}, {3, cross(55, 0, 0, 60, 20, 0)},
        {7, cross(0, 0, 0, 0, 0, 0)},
    };
    // With H 600, every shape but 7 has Height 60, a tenth of H, and shape 0 takes B 400 as
    // WebWidth 40. Shape 7 gives an all-zero section of type 0 that is still flagged.
    for (const Case& c : cases) {
        // A fresh work directory and mesh, so each case's section lands at index 0.
        femplt::ScopedWorkDirectory dir;
        Tarsel_FemPlatte_KTA_Mesh m;
        Tarsel_FemPlatte_KTA_Stuetze column;
        column.Shape = c.shape;
        column.B = 400;
        column.H = 600;
        column.Bi = 100;
        column.Hi = 200;
        m.AddColumn(Points({{0, 0, 2875}, {0, 0, 125}}), column);
        const KdCross got = m.KdCrossArray[0];
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        EXPECT_EQ(got.Type, c.expected.Type);
        EXPECT_EQ(got.TopWidth, c.expected.TopWidth);
        EXPECT_EQ(got.TopThick, c.expected.TopThick);
        EXPECT_EQ(got.Height, c.expected.Height);
        EXPECT_EQ(got.WebWidth, c.expected.WebWidth);
        EXPECT_EQ(got.BotWidth, 0.0);
        EXPECT_EQ(got.BotThick, c.expected.BotThick);
        EXPECT_EQ(got.CrossFlag, 1);
    }
}

TEST_F(SupportCollection, BeamOfAnUnknownKindHasNoSection) {
    Tarsel_FemPlatte_KTA_Unterzug beam;
    // BeamKind 2 gives type 0 and height 0 even with every dimension set to 300; the record is
    // still flagged.
    beam.BeamKind = 2;
    beam.B = beam.H = beam.Bm = beam.FlangeThickness = 300;
    mesh.AddBeam(Points({{0, 0}, {1000, 0}}), beam);
    const KdCross got = mesh.KdCrossArray[0];
    EXPECT_EQ(got.Type, 0);
    EXPECT_EQ(got.Height, 0.0);
    EXPECT_EQ(got.CrossFlag, 1);
}

// A beam whose two points fall together has one node; its bar must not reach
// back to a node of the element before it.
TEST_F(SupportCollection, BeamBarUsesItsOwnAxisNodes) {
    AddSlab();
    Tarsel_FemPlatte_KTA_Unterzug beam;
    mesh.AddBeam(Points({{0, 0}, {1000, 0}}), beam);
    // After the slab's nodes 1 to 3, the first beam's axis takes nodes 4 and 5.
    EXPECT_EQ(mesh.KdBeamArray[0].NodeA, 4);
    EXPECT_EQ(mesh.KdBeamArray[0].NodeB, 5);
    // 2000.05 lies within 0.1 of 2000, so this axis has the single node 6. Both bar ends use node
    // 6, not node 5.
    mesh.AddBeam(Points({{2000, 0}, {2000.05, 0}}), beam);
    EXPECT_EQ(mesh.KdBeamArray[1].NodeA, 6);
    EXPECT_EQ(mesh.KdBeamArray[1].NodeB, 6);
}

TEST_F(SupportCollection, ParapetKeepsTheDefaultName) {
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    // Kind 9 still leaves the name at a single space.
    parapet.ParapetKind = 9;
    mesh.AddParapet(Points({{0, 0}, {1000, 0}}), parapet);
    mesh.AddParapet(Points({{0, 0}, {1000, 0}}), parapet);
    const KdParapet record = mesh.KdParapetArray[1];
    EXPECT_EQ(record.Name, " ");
    // Num and PolNr both read 2 for the second parapet, as no slab or other element came first.
    EXPECT_EQ(record.Num, 2);
    EXPECT_EQ(record.Ctrl, 0);
    EXPECT_EQ(record.bSup, 0);
    EXPECT_EQ(record.PolNr, 2);
}

// Outlines shorter than their element needs cannot come from a placed element;
// the element is skipped whole.
TEST_F(SupportCollection, ShortOutlinesAppendNothing) {
    AddSlab();
    Tarsel_FemPlatte_KTA_Wand wall;
    Tarsel_FemPlatte_KTA_Stuetze column;
    Tarsel_FemPlatte_KTA_Unterzug beam;
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    // Column, beam, parapet and constraint point get a single point, walls get two, and the area
    // and line kinds get none.
    const auto none = CStdPoint3DArray();
    const auto one = Points({{0, 0}});
    const auto two = Points({{0, 0}, {1000, 0}});
    struct Case {
        const char* what;
        std::function<void()> add;
    } cases[] = {
        {"wall, two points", [&] { mesh.AddWall(two, wall); }},
        {"wall, none", [&] { mesh.AddWall(none, wall); }},
        {"column, one point", [&] { mesh.AddColumn(one, column); }},
        {"beam, one point", [&] { mesh.AddBeam(one, beam); }},
        {"parapet, one point", [&] { mesh.AddParapet(one, parapet); }},
        {"constraint point, one point", [&] { mesh.AddZwPoint(one); }},
        {"slab, none", [&] { mesh.AddSlab(none, Tarsel_FemPlatte_KTA_Platte()); }},
        {"opening, none", [&] { mesh.AddOpening(none); }},
        {"thickness, none", [&] { mesh.AddThickregion(none, Tarsel_FemPlatte_KTA_Dickenb()); }},
        {"bedding, none", [&] { mesh.AddBeddingregion(none, Tarsel_FemPlatte_KTA_Bettungsb()); }},
        {"reinforcement, none",
         [&] { mesh.AddReinRegion(none, Tarsel_FemPlatte_KTA_Bewehrung()); }},
        {"span direction, none",
         [&] { mesh.AddReinRegionRotate(none, Tarsel_FemPlatte_KTA_Tragrichtung()); }},
        {"constraint line, none", [&] { mesh.AddZwLine(none); }},
        {"constraint polygon, none", [&] { mesh.AddZwPolygon(none); }},
    };
    // Cases run one after another on one mesh. Each compares counts from just before and after its
    // own call, so an append is charged to that case alone.
    for (const Case& c : cases) {
        const auto before = RecordCounts(mesh);
        c.add();
        EXPECT_EQ(RecordCounts(mesh), before) << c.what;
    }
}

} // namespace
