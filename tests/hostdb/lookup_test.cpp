// Finding placed elements: by kind at a point, their outline under the
// placement matrix, and by identifier.

#include "SlabPlacements.h"

#include "elements/Stuetze.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "platform/kta/KTA.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

using femplt::ScopedDrawing;
using femplt::test::OutlinePlacement;
using femplt::test::PlaceOutline;
using femplt::test::RectangleOutline;
using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;
namespace subtype = femplt::subtype;

// ---------------------------------------------------------------------------

TEST(ElementTypeAcceptsSubType, FollowsTheKindTable) {
    // The sub-types that the all-elements kind must accept.
    const std::set<int> everyInputElement{56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 68, 69, 70, 71};
    // Each kind maps to the full set of sub-types it accepts. Kinds 2 and 18 both take the wall,
    // and kinds 3 and 17 both take the column. Kinds 15, 16, 19 and -1 take none.
    const std::map<int, std::set<int>> accepted{
        {0, everyInputElement},
        {1, {subtype::kSlab}},
        {2, {subtype::kWall}},
        {18, {subtype::kWall}},
        {3, {subtype::kColumn}},
        {17, {subtype::kColumn}},
        {4, {subtype::kDownstandBeam}},
        {5, {subtype::kParapet}},
        {6, {subtype::kOpening}},
        {7, {subtype::kThicknessRegion}},
        {8, {subtype::kBeddingRegion}},
        {9, {subtype::kSpanDirectionRegion}},
        {10, {subtype::kReinforcementRegion}},
        {11, {subtype::kPointLoad}},
        {12, {subtype::kLineLoad}},
        {13, {subtype::kAreaLoad}},
        {14, {subtype::kTemperatureLoad}},
        {15, {}},
        {16, {}},
        {19, {}},
        {-1, {}},
    };
    for (const auto& [kind, subTypes] : accepted) {
        // Checks every sub-type from 0 to 100, so any sub-type accepted beyond the table fails as
        // well as any one missing.
        for (int subType = 0; subType <= 100; ++subType) {
            EXPECT_EQ(
                femplt::ElementTypeAcceptsSubType(static_cast<NA_FP_ElementType>(kind), subType),
                subTypes.count(subType) == 1)
                << "kind " << kind << ", sub-type " << subType;
        }
    }
}

// ---------------------------------------------------------------------------

class FindElement : public testing::Test {
protected:
    // Places an outline of the given sub-type in this test's drawing. The request keeps its
    // default matrix and closed flag.
    Placement Place(int subType, const CStdPoint3DArray& outline) {
        OutlinePlacement request;
        request.subType = subType;
        request.outline = outline;
        return PlaceOutline(db, request);
    }
    // Searches at height 0 and starts from an empty list, so only this call's hits are returned.
    CKTA_DBObjectList Find(double x, double y, NA_FP_ElementType kind) {
        CKTA_DBObjectList found;
        Tarsel_FemPlatte_KTA_FindElement(db, CStdPoint3D(x, y, 0.0), kind, found);
        return found;
    }

    ScopedDrawing drawing;
    // Members are initialised in declaration order. The drawing therefore exists before this
    // reference is bound to its database.
    const CKTA_SmartPtr<CKTA_Database>& db = drawing.Database();
};

TEST_F(FindElement, AllKindsGivesEveryInputElementAtThePointInQueryOrder) {
    const Placement slab = Place(subtype::kSlab, RectangleOutline(0, 0, 5000, 4000));
    // The mesh, the constraint point and the constraint line also cover (1000, 1000), but the
    // search leaves them out. The column lies away from the point.
    Place(subtype::kMesh, RectangleOutline(0, 0, 5000, 4000));
    const Placement wall = Place(subtype::kWall, RectangleOutline(900, 0, 1100, 4000));
    Place(subtype::kConstraintPoint, RectangleOutline(990, 990, 1010, 1010));
    const Placement load = Place(subtype::kPointLoad, RectangleOutline(950, 950, 1050, 1050));
    Place(subtype::kColumn, RectangleOutline(3000, 3000, 3100, 3100));
    Place(subtype::kConstraintLineOrPolygon, RectangleOutline(0, 0, 2000, 2000));

    EXPECT_EQ(Find(1000.0, 1000.0, NA_FP_AllElements), (CKTA_DBObjectList{slab, wall, load}));
}

TEST_F(FindElement, AColumnKindGivesOnlyColumns) {
    Place(subtype::kSlab, RectangleOutline(0, 0, 5000, 4000));
    // The slab and the wall also cover (3000, 3000) and cover (3000, 1000), yet a column kind
    // returns neither.
    Place(subtype::kWall, RectangleOutline(2900, 0, 3100, 4000));
    const Placement column = Place(subtype::kColumn, RectangleOutline(2950, 2950, 3050, 3050));

    EXPECT_EQ(Find(3000.0, 3000.0, NA_FP_StuetzeAlias), (CKTA_DBObjectList{column}));
    EXPECT_EQ(Find(3000.0, 3000.0, NA_FP_Stuetze), (CKTA_DBObjectList{column}));
    EXPECT_EQ(Find(3000.0, 1000.0, NA_FP_Stuetze), CKTA_DBObjectList{});
}

TEST_F(FindElement, AppendsToTheListAndLeavesItAloneWhenNothingIsThere) {
    const Placement slab = Place(subtype::kSlab, RectangleOutline(0, 0, 5000, 4000));
    const Placement earlier = Place(subtype::kOpening, RectangleOutline(7000, 0, 8000, 1000));

    CKTA_DBObjectList found{earlier};
    // Appends to what the list already holds, after the earlier entry.
    Tarsel_FemPlatte_KTA_FindElement(db, CStdPoint3D(100.0, 100.0, 0.0), NA_FP_Platte, found);
    EXPECT_EQ(found, (CKTA_DBObjectList{earlier, slab}));
    // The point lies outside every outline, so the list is not cleared or changed.
    Tarsel_FemPlatte_KTA_FindElement(db, CStdPoint3D(-100.0, -100.0, 0.0), NA_FP_AllElements,
                                     found);
    EXPECT_EQ(found, (CKTA_DBObjectList{earlier, slab}));
}

// ---------------------------------------------------------------------------

std::vector<CStdPoint3D> PointsOf(const CStdPoint3DArray& array) {
    // Copies the array into a vector so that EXPECT_EQ can compare and print it.
    return std::vector<CStdPoint3D>(array.begin(), array.end());
}

void ExpectNear(const CStdPoint3DArray& actual, const std::vector<CStdPoint3D>& expected) {
    // ASSERT stops before the loop if the sizes differ, so the loop never reads past either list.
    ASSERT_EQ(actual.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.GetSize(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[static_cast<std::size_t>(i)].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[static_cast<std::size_t>(i)].y, 1e-9) << i;
        EXPECT_NEAR(actual[i].z, expected[static_cast<std::size_t>(i)].z, 1e-9) << i;
    }
}

TEST(GetElementPolygon, AMovedAndTurnedPlacementGivesTheMovedOutline) {
    ScopedDrawing drawing;
    OutlinePlacement request;
    request.subType = subtype::kThicknessRegion;
    // A 200 × 100 rectangle at z = 2750. acos(0) is a quarter turn, π/2.
    request.outline = RectangleOutline(0, 0, 200, 100, 2750.0);
    request.matrix.Translation(1000.0, 500.0, -50.0);
    CKTA_GeoMatrix_4x4 quarterTurn;
    quarterTurn.RotationAround_Z_Axis(std::acos(0.0));
    request.matrix.MatrixProdukt(quarterTurn);
    const Placement placement = PlaceOutline(drawing.Database(), request);

    CStdPoint3DArray outline;
    outline.Add(CStdPoint3D(9.0, 9.0, 9.0)); // replaced, not appended to
    int edges = -1;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edges);
    EXPECT_EQ(edges, 4);
    // The expected points show the turn applied before the move. The corner (200, 0) turns to (0,
    // 200), moves to (1000, 700), and its z becomes 2750 - 50 = 2700. A closed outline of four
    // points has four edges.
    ExpectNear(outline, {{1000.0, 500.0, 2700.0},
                         {1000.0, 700.0, 2700.0},
                         {900.0, 700.0, 2700.0},
                         {900.0, 500.0, 2700.0}});
}

TEST(GetElementPolygon, AnOpenLineHasOneEdgeFewerThanPoints) {
    ScopedDrawing drawing;
    OutlinePlacement request;
    request.subType = subtype::kWall;
    request.outline.Add(CStdPoint3D(0.0, 0.0, 2750.0));
    request.outline.Add(CStdPoint3D(4000.0, 0.0, 2750.0));
    request.closed = false;
    const Placement placement = PlaceOutline(drawing.Database(), request);

    CStdPoint3DArray outline;
    int edges = -1;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edges);
    EXPECT_EQ(edges, 1);
    // With the default matrix, the points come back as they were placed.
    EXPECT_EQ(PointsOf(outline), PointsOf(request.outline));
}

CKTA_SmartPtr<CKTA_BIE_MacroSlide> SlideWith(int viewType, const CKTA_DBObjectList& objects) {
    auto slide = CKTA_BIE_MacroSlide::CreateObj();
    // These tests use view type 1 for the plan slide and 7 for body slides.
    slide->Style()->SetViewType(viewType);
    slide->SetObjects(objects);
    return slide;
}

// Takes a flat x, y, z list and chains edges (i, i + 1) for edgeCount edges. An edgeCount of 0
// gives a body with no edges.
CKTA_SmartPtr<CKTA_BasisPolyhedron3D> BodyThrough(std::vector<double> xyz, int edgeCount) {
    auto geometry = CKTA_GeoPolyhedron3D::CreateObj();
    geometry->SetPoints(std::move(xyz));
    std::vector<CKTA_GeoPolyhedron3D::Edge> edges;
    for (int i = 1; i <= edgeCount; ++i) {
        edges.emplace_back(i, i + 1);
    }
    geometry->SetEdges(edges);
    auto body = CKTA_BasisPolyhedron3D::CreateObj();
    body->SetGeometry(geometry);
    return body;
}

// A load macro: plan slide first, then the geometry body, then the symbol.
TEST(GetElementPolygon, TakesTheFirstPolyhedronOfTheFirstBodySlide) {
    auto plan = CKTA_GeoPolyline2D::CreateObj();
    plan->AddPoint(5.0, 5.0);
    auto planObject = CKTA_BasisPolyline2D::CreateObj();
    planObject->SetGeometry(plan);
    auto text = CKTA_BasisText::CreateObj();

    auto macro = CKTA_BIE_Macro::CreateObj();
    // The text comes before the first body in the first type-7 slide. The second body and the
    // whole third slide come after it.
    macro->SetMacroSlides(
        {SlideWith(1, {planObject}),
         SlideWith(7, {text, BodyThrough({1, 2, 3, 4, 5, 6}, 1), BodyThrough({7, 7, 7}, 0)}),
         SlideWith(7, {BodyThrough({8, 8, 8}, 0)})});
    auto placement = CKTA_BIE_MacroPlacement::CreateObj();
    placement->SetMacro(macro);

    CStdPoint3DArray outline;
    int edges = -1;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edges);
    EXPECT_EQ(edges, 1);
    // The text is passed over, and the result is the first body: two points joined by one edge.
    EXPECT_EQ(PointsOf(outline), (std::vector<CStdPoint3D>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(GetElementPolygon, WithoutABodyTheOutputsStayAsTheyWere) {
    auto macro = CKTA_BIE_Macro::CreateObj();
    // The only body sits in the type-1 slide and is not taken. The type-7 slide is empty.
    macro->SetMacroSlides({SlideWith(1, {BodyThrough({1, 2, 3}, 0)}), SlideWith(7, {})});
    auto placement = CKTA_BIE_MacroPlacement::CreateObj();
    placement->SetMacro(macro);

    CStdPoint3DArray outline;
    outline.Add(CStdPoint3D(9.0, 9.0, 9.0));
    int edges = 42;
    Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edges);
    EXPECT_EQ(edges, 42);
    EXPECT_EQ(PointsOf(outline), (std::vector<CStdPoint3D>{{9, 9, 9}}));

    // A placement with no macro throws rather than returning.
    EXPECT_THROW(Tarsel_FemPlatte_KTA_GetElementPolygon(CKTA_BIE_MacroPlacement::CreateObj(),
                                                        outline, edges),
                 CKTA_NullReferenceException);
}

// ---------------------------------------------------------------------------

TEST(GetKTAObjectVectorFromUUID, FindsThePlacementInTheActiveDrawing) {
    ScopedDrawing drawing;
    OutlinePlacement request;
    request.subType = subtype::kOpening;
    request.outline = RectangleOutline(0, 0, 10, 10);
    const Placement placement = PlaceOutline(drawing.Database(), request);

    CKTA_SmartPtr<CKTA_DBObject> found;
    // The identifier belongs to the active drawing, so it is found there.
    GetKTAObjectVectorFromUUID(placement->GetKTA_UUID(), found);
    EXPECT_EQ(found, placement);

    // A new GUID in the same drawing matches nothing. The output is reset to null even though it
    // held the placement from the previous call.
    GetKTAObjectVectorFromUUID(
        CKTA_UUID(CKTA_GUID::Generate(), drawing.Database()->GetDrawingUUID()), found);
    EXPECT_TRUE(found.IsNull());
}

// The identifier names a drawing of another document: that drawing is opened
// from its file, read, and closed again.
TEST(GetKTAObjectVectorFromUUID, OpensTheDrawingOfTheDocumentThatHoldsIt) {
    femplt::ScopedWorkDirectory directory;
    const std::string fileName = directory.File("other.drawing");
    CKTA_UUID identifier;
    {
        // Writes the column into a separate drawing file and closes it again before the active
        // drawing exists.
        auto other = CKTA_RuntimeSystem::openDatabase(fileName);
        OutlinePlacement request;
        request.subType = subtype::kColumn;
        request.outline = RectangleOutline(0, 0, 10, 10);
        Tarsel_FemPlatte_KTA_Stuetze column;
        column.Shape = Tarsel_FemPlatte_KTA_Stuetze::kHollowCircle;
        column.Text2 = "C7";
        // Stores the shape and Text2 as the placement's attributes, so they can be checked after
        // reading back.
        request.attributes = column.WriteAttributes();
        identifier = PlaceOutline(other, request)->GetKTA_UUID();
        CKTA_RuntimeSystem::closeDatabase(other);
    }

    ScopedDrawing active;
    const int otherDocument = CKTA_RuntimeSystem::AddDocument(fileName, false, "Other", 2);
    // The document must differ from the active one, so that the lookup has to reach another
    // document.
    ASSERT_NE(otherDocument, active.Document());

    CKTA_SmartPtr<CKTA_DBObject> found;
    GetKTAObjectVectorFromUUID(identifier, found);
    ASSERT_TRUE(found.IsValid());
    EXPECT_EQ(found->GetKTA_UUID(), identifier);
    // DynamicCast gives null if the object found is not a macro placement.
    auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(found);
    ASSERT_TRUE(placement.IsValid());
    EXPECT_EQ(placement->Style()->SubType(), subtype::kColumn);
    // The element comes back from the stored record.
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.ReadAttributes(placement);
    EXPECT_EQ(column.Shape, Tarsel_FemPlatte_KTA_Stuetze::kHollowCircle);
    EXPECT_EQ(column.Text2, "C7");
}

} // namespace
