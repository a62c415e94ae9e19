/*
 * Tests the collection step that turns a slab and the elements placed around it into the model's
 * record arrays, called directly through MeshAccess. Each test places a slab over 0 to 6000 mm,
 * adds openings, constraint points, lines or a stored mesh, collects, and checks which records and
 * nodes appear. An element is taken only when its slab values and levels are within less than 0.1
 * of the slab's. Coordinates arrive divided by 10.
 */
#include "CollectFixtures.h"
#include "MeshAccess.h"
#include "support/SampleSlabDrawing.h"
#include "support/ScopedWorkDirectory.h"

#include "platform/kta/CKTA_BIE_MacroSlide.h"
#include "platform/kta/CKTA_GeoPolyhedron3D.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

using femplt::MeshAccess;
using femplt::test::Points;
using femplt::test::RecordCounts;
using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

// A drawing with a slab of the element defaults: 200 thick, top and support
// height 2850, so its mid level is 2750.
class FindAllFemElementsTest : public ::testing::Test {
protected:
    FindAllFemElementsTest() {
        Tarsel_FemPlatte_KTA_Platte slabElement;
        slabElement.Polygon = femplt::test::RectangleOutline(0, 0, 6000, 6000, kMid);
        slab = femplt::test::PlaceElement(database, slabElement, slabElement.Polygon, true);
    }
    // resultsRun decides whether the settings of the slab's stored mesh are read into the model.
    void Collect(bool resultsRun = false) {
        MeshAccess::FindAllFemElements(mesh, database, resultsRun, slab);
    }
    // Places a bare outline of subType with no element record; closed decides whether the last
    // point joins the first.
    Placement PlaceConstraint(int subType, const CStdPoint3DArray& outline, bool closed) {
        femplt::test::OutlinePlacement request;
        request.subType = subType;
        request.outline = outline;
        request.closed = closed;
        return femplt::test::PlaceOutline(database, request);
    }

    static constexpr double kMid = 2750.0;
    femplt::ScopedWorkDirectory workDir;
    femplt::ScopedDrawing drawing;
    CKTA_SmartPtr<CKTA_Database> database = drawing.Database();
    Placement slab;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    // Lies inside the slab at mid level; tests use it as an opening and as a constraint outline.
    const CStdPoint3DArray square = femplt::test::RectangleOutline(100, 100, 900, 900, kMid);
};

TEST_F(FindAllFemElementsTest, ElementsMustCarryTheSlabValuesToWithinLessThanATenth) {
    struct Case {
        double thickness, topLevel, supportHeight;
        bool collected;
    } cases[] = {
        {200, 2850, 2850, true},          {200, 2850.1, 2850, false}, {200, 2849.9, 2850, false},
        {200, 2850.09, 2850, true},       {200.1, 2850, 2850, false}, {200, 2850, 2850.1, false},
        {199.91, 2850.09, 2849.91, true}, {150, 2850, 2850, false},
    };
    // Opening i lies at x = 100 i (mm); the collected ones are told by their first node.
    std::vector<double> expected;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        Tarsel_FemPlatte_KTA_Aussparung opening;
        opening.SlabThickness = cases[i].thickness;
        opening.SlabTopLevel = cases[i].topLevel;
        opening.SupportHeight = cases[i].supportHeight;
        femplt::test::PlaceElement(
            database, opening, femplt::test::RectangleOutline(100 * i, 0, 100 * i + 50, 50), true);
        // Cases 0, 3 and 6 stay within 0.1 in every value, so the expected first nodes lie at x =
        // 0, 30 and 60 in cm.
        if (cases[i].collected) {
            expected.push_back(10.0 * i);
        }
    }
    Collect();
    std::vector<double> collected;
    for (const KdHole& hole : mesh.KdHoleArray) {
        // Hole to polyline to first node number to node; each number is 1-based.
        collected.push_back(mesh.KdNodeArray[mesh.KdPolylineArray[hole.PolNr - 1][0] - 1].X);
    }
    EXPECT_EQ(collected, expected);
}

TEST_F(FindAllFemElementsTest, ConstraintPointsAtTheSlabsMidLevel) {
    // Only kMid and kMid + 0.09 lie within less than 0.1 of the slab's mid level.
    for (const double z : {kMid, kMid + 0.1, kMid - 0.1, kMid + 0.09, kMid + 500}) {
        PlaceConstraint(femplt::subtype::kConstraintPoint,
                        femplt::test::ConstraintCross(CStdPoint3D(1000, 1000), z), false);
    }
    Collect();
    ASSERT_EQ(mesh.KDZGeoPointArray.GetSize(), 2);
    // The second collected point is the one at kMid + 0.09: 2750.09 mm becomes 275.009 cm, and
    // 1000 mm becomes 100.
    const KdNode node = mesh.KdNodeArray[mesh.KDZGeoPointArray[1].Kn - 1];
    EXPECT_EQ(node.X, 100.0);
    EXPECT_EQ(node.Y, 100.0);
    EXPECT_DOUBLE_EQ(node.Z, 275.009);
}

// The line and the polygon share a sub-type: an open line has one edge fewer
// than points, a closed polygon as many.
TEST_F(FindAllFemElementsTest, ConstraintLinesAndPolygonsByPointAndEdgeCounts) {
    const int shared = femplt::subtype::kConstraintLineOrPolygon;
    PlaceConstraint(shared, Points({{0, 0, kMid}, {500, 0, kMid}}), false);
    PlaceConstraint(shared, Points({{0, 0, kMid}, {500, 0, kMid}, {500, 500, kMid}}), false);
    PlaceConstraint(shared, square, true);
    // Off by 0.1 at one end, so this line is left out.
    PlaceConstraint(shared, Points({{0, 0, kMid + 0.1}, {500, 0, kMid}}), false);
    // Four points with two edges fit neither rule.
    auto cross = PlaceConstraint(shared, square, false);
    auto body = cross->GetMacro()->GetMacroSlides().front()->GetObjects().front();
    body->GetGeometry<CKTA_GeoPolyhedron3D>()->SetEdges({{1, 2}, {3, 4}});
    database->StoreObject(body);

    Collect();
    ASSERT_EQ(mesh.KDZGeoLineArray.GetSize(), 2);
    ASSERT_EQ(mesh.KDZGeoContArray.GetSize(), 1);
    // Nodes 1 to 4 are the slab, 5 and 6 the first line, 7 to 9 the second line and 10 to 13 the
    // square, whose polyline closes back on 10. The rejected constraints add no nodes.
    EXPECT_EQ(femplt::test::PolylineNodes(mesh, mesh.KDZGeoLineArray[1].PolNr),
              (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(femplt::test::PolylineNodes(mesh, mesh.KDZGeoContArray[0].PolNr),
              (std::vector<int>{10, 11, 12, 13, 10}));
    EXPECT_EQ(mesh.KdNodeArray.GetSize(), 13);
}

// A results run computes on the stored mesh with the settings it was made with.
TEST_F(FindAllFemElementsTest, ResultsRunTakesTheSettingsOfTheSlabsMesh) {
    Tarsel_FemPlatte_KTA_Mesh meshed;
    meshed.FemSizeMax = 80.0;
    meshed.FemSizeMin = 20.0;
    meshed.TypeOfNet = 2;
    meshed.Location = 3;
    meshed.ShearDef = true;
    femplt::test::OutlinePlacement request;
    request.subType = femplt::subtype::kMesh;
    request.outline = square;
    // The stored mesh carries its settings as attributes, produced by WriteAttributes from meshed.
    request.attributes = meshed.WriteAttributes();
    auto stored = femplt::test::PlaceOutline(database, request);
    CKTA_Service_BasisMacroPlacement::SetConnection(database, slab, stored);

    // A mesh run ignores the stored mesh: MeshMissing stays true and FemSizeMax keeps the default
    // 50.
    Collect(false);
    EXPECT_TRUE(mesh.MeshMissing);
    EXPECT_EQ(mesh.FemSizeMax, 50.0);
    Collect(true);
    EXPECT_FALSE(mesh.MeshMissing);
    EXPECT_EQ(mesh.FemSizeMax, 80.0);
    EXPECT_EQ(mesh.FemSizeMin, 20.0);
    EXPECT_EQ(mesh.TypeOfNet, 2);
    EXPECT_EQ(mesh.Location, 3);
    EXPECT_TRUE(mesh.ShearDef);
    // The mesh placement itself is no element of the model.
    EXPECT_EQ(mesh.KdPolylineArray.GetSize(), 1);
}

TEST_F(FindAllFemElementsTest, ResultsRunWithoutStoredMeshLeavesItMissing) {
    // Set to false first, so the results run itself must set it back to true.
    mesh.MeshMissing = false;
    Collect(true);
    EXPECT_TRUE(mesh.MeshMissing);
}

TEST_F(FindAllFemElementsTest, WithoutAnElementListOnlyTheSlabIsCollected) {
    Tarsel_FemPlatte_KTA_Aussparung opening;
    femplt::test::PlaceElement(database, opening, square, true);
    CKTA_SmartPtr<CKTA_Database> none;
    // A null database gives no element list to search, so only the slab outline is collected.
    MeshAccess::FindAllFemElements(mesh, none, false, slab);
    EXPECT_EQ(mesh.KdSlabArray.GetSize(), 1);
    EXPECT_EQ(mesh.KdNodeArray.GetSize(), 4);
    EXPECT_EQ(mesh.KdHoleArray.GetSize(), 0);
}

// A placement whose body has no points is skipped; it does not take the
// outline of the element before it.
TEST_F(FindAllFemElementsTest, AnUnreadableElementIsNamedInTheRunsFailure) {
    // A column placement without its element record.
    const Placement broken = PlaceConstraint(femplt::subtype::kColumn, square, true);

    try {
        // The column has no element record, so collecting throws, and the message names the
        // placement's object UUID and says it cannot be read.
        Collect();
        // Records a failure if Collect returns normally.
        FAIL() << "the run went on without the column";
    } catch (const CKTA_AppException& e) {
        EXPECT_NE(e.GetMessage().find(broken->GetKTA_UUID().ObjectUUID().ToString()),
                  std::string::npos)
            << e.GetMessage();
        EXPECT_NE(e.GetMessage().find("cannot be read"), std::string::npos);
    }
}

TEST_F(FindAllFemElementsTest, ElementWithoutOutlineIsSkipped) {
    Tarsel_FemPlatte_KTA_Aussparung opening;
    femplt::test::PlaceElement(database, opening, square, true);
    // The second opening has an empty outline and adds neither a hole nor nodes, leaving 4 slab
    // nodes and 4 opening nodes.
    femplt::test::PlaceElement(database, opening, CStdPoint3DArray(), true);
    Collect();
    EXPECT_EQ(mesh.KdHoleArray.GetSize(), 1);
    EXPECT_EQ(mesh.KdNodeArray.GetSize(), 8);
}

TEST_F(FindAllFemElementsTest, SlabWithoutOutlineCollectsNothing) {
    Tarsel_FemPlatte_KTA_Platte slabElement;
    auto empty = femplt::test::PlaceElement(database, slabElement, CStdPoint3DArray(), true);
    Tarsel_FemPlatte_KTA_Aussparung opening;
    femplt::test::PlaceElement(database, opening, square, true);
    // Collecting for the slab with the empty outline adds nothing, not even the opening, and since
    // no load case is registered all 33 counts stay at zero.
    MeshAccess::FindAllFemElements(mesh, database, false, empty);
    for (const int count : RecordCounts(mesh)) {
        EXPECT_EQ(count, 0);
    }
}

} // namespace
