/*
 * Checks Fem_CorrectPolygonCheck, which takes selection boxes as corner pairs, a move, a placement
 * id and a document index. It answers false only when moving the outline points that lie strictly
 * inside a box would make an outline element cross itself. Unknown ids and failures raised by the
 * host give true, and such failures are shown as a message. Each test gets a new document file in
 * a scratch directory, and the fixture's helpers open and close the database around each placing
 * or reading.
 */
#include "PreviewMatchers.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/ElementLookup.h"
#include "interactive/PolygonCheckAfterMove.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_RuntimeSystem.h"
#include "platform/kta/CKTA_Transaction.h"
#include "support/RecordingHost.h"
#include "support/ScopedWorkDirectory.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace femplt {
namespace {

using Box = std::pair<CStdPoint3D, CStdPoint3D>;

// Flattens the boxes into the corner list the check expects: two corners per box, in order, at
// level zero.
CKTA_GeoPoint3DList Corners(std::initializer_list<Box> boxes) {
    CKTA_GeoPoint3DList corners;
    for (const Box& box : boxes) {
        corners.push_back(CKTA_GeoPoint3D::CreateObj(box.first.x, box.first.y, 0.0));
        corners.push_back(CKTA_GeoPoint3D::CreateObj(box.second.x, box.second.y, 0.0));
    }
    return corners;
}

// A drawing of one document with placed outlines, the way the exports leave
// them: the outline as the first polyhedron of the body slide.
class PolygonCheckTest : public ::testing::Test {
protected:
    // Removing all documents first leaves the new file as the only open document, whose index the
    // tests pass to the check.
    PolygonCheckTest() {
        CKTA_RuntimeSystem::RemoveAllDocuments();
        document = CKTA_RuntimeSystem::AddDocument(work.File("drawing.db"));
    }
    ~PolygonCheckTest() override { CKTA_RuntimeSystem::RemoveAllDocuments(); }

    // Places one outline in a committed transaction. The shiftX value goes into the placement's
    // matrix, not into the outline, so drawing coordinates differ from the stored points.
    CKTA_UUID Place(int subType, const CStdPoint3DArray& outline, double shiftX = 0.0) {
        CKTA_SmartPtr<CKTA_Database> database =
            CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(document));
        test::OutlinePlacement request;
        request.subType = subType;
        request.outline = outline;
        request.matrix.Translation(shiftX, 0.0, 0.0);
        CKTA_Transaction transaction;
        transaction.StartTransaction(database, 0);
        const CKTA_UUID id = test::PlaceOutline(database, request)->GetKTA_UUID();
        transaction.Commit();
        CKTA_RuntimeSystem::closeDatabase(database);
        return id;
    }

    // Reads the outline back the way the element sees it; the edge count is not used.
    CStdPoint3DArray OutlineOf(const CKTA_UUID& id) {
        CKTA_SmartPtr<CKTA_Database> database =
            CKTA_DBAccessWrapper::OpenDatabase(CKTA_DocumentWrapper(document));
        CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
        CKTA_DatabaseQuery(database).GetObjectByUUID(id, placement);
        CStdPoint3DArray outline;
        int edges = 0;
        Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edges);
        CKTA_RuntimeSystem::closeDatabase(database);
        return outline;
    }

    // The square's corner (1000, 1000) moved this far left crosses the edge x = 0.
    static constexpr double kFarLeft = -1500.0;
    // A counter-clockwise square of side 1000.
    const CStdPoint3DArray square = Points({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    const Box aroundTopRight = {{900, 900}, {1100, 1100}};

    ScopedWorkDirectory work;
    RecordingHost host;
    int document = 0;
};

// The corner (1000, 1000) moved by -1500 lands at (-500, 1000), and the edge from (1000, 0) to it
// crosses the left edge, so the move is refused. Moved by (-200, 300) instead, it lands at (800,
// 1300) and the outline stays simple.
TEST_F(PolygonCheckTest, MoveThatMakesABowTieIsRefused) {
    const CKTA_UUID slab = Place(subtype::kSlab, square);
    EXPECT_FALSE(Fem_CorrectPolygonCheck(Corners({aroundTopRight}), kFarLeft, 0, slab, document));
    EXPECT_TRUE(Fem_CorrectPolygonCheck(Corners({aroundTopRight}), -200, 300, slab, document));
    EXPECT_EQ(OutlineOf(slab), square) << "the drawing is only read";
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PolygonCheckTest, EveryOutlineElementIsCheckedAndNoOtherElement) {
    // Each sub-type in the range is placed as the same square in one document. Only the listed
    // outline kinds can refuse the bow-tie move; all others answer true.
    for (int subType = subtype::kSlab; subType <= subtype::kConstraintLineOrPolygon; ++subType) {
        const bool outlineElement =
            subType == subtype::kSlab || subType == subtype::kOpening ||
            subType == subtype::kThicknessRegion || subType == subtype::kBeddingRegion ||
            subType == subtype::kReinforcementRegion || subType == subtype::kSpanDirectionRegion ||
            subType == subtype::kAreaLoad || subType == subtype::kTemperatureLoad ||
            subType == subtype::kConstraintLineOrPolygon;
        const CKTA_UUID id = Place(subType, square);
        EXPECT_EQ(Fem_CorrectPolygonCheck(Corners({aroundTopRight}), kFarLeft, 0, id, document),
                  !outlineElement)
            << "sub-type " << subType;
    }
}

// Each box has the corner (1000, 1000) on one of its four sides. A point on the border is not
// inside, so nothing moves and the square stays valid.
TEST_F(PolygonCheckTest, PointOnABoxEdgeDoesNotMove) {
    const CKTA_UUID slab = Place(subtype::kSlab, square);
    for (const Box& box : {Box{{1000, 900}, {1100, 1100}}, Box{{900, 900}, {1000, 1100}},
                           Box{{900, 1000}, {1100, 1100}}, Box{{900, 900}, {1100, 1000}}}) {
        EXPECT_TRUE(Fem_CorrectPolygonCheck(Corners({box}), kFarLeft, 0, slab, document))
            << box.first.x << ", " << box.first.y;
    }
}

TEST_F(PolygonCheckTest, PointInSeveralBoxesMovesOnce) {
    const CKTA_UUID slab = Place(subtype::kSlab, square);
    // Once: (200, 1000), still a plain quadrilateral; twice would cross x = 0.
    EXPECT_TRUE(Fem_CorrectPolygonCheck(Corners({aroundTopRight, {{950, 950}, {1050, 1050}}}), -800,
                                        0, slab, document));
}

// With the matrix shift the corner sits at (6000, 1000) in the drawing. The box around (1000,
// 1000) catches nothing, while the box around (6000, 1000) catches the corner and the move is
// refused.
TEST_F(PolygonCheckTest, BoxesAreInDrawingCoordinates) {
    // The placement shifts the square by 5000 to the right.
    const CKTA_UUID slab = Place(subtype::kSlab, square, 5000.0);
    EXPECT_TRUE(Fem_CorrectPolygonCheck(Corners({aroundTopRight}), kFarLeft, 0, slab, document));
    EXPECT_FALSE(Fem_CorrectPolygonCheck(Corners({{{5900, 900}, {6100, 1100}}}), kFarLeft, 0, slab,
                                         document));
}

// A fifth corner has no partner and forms no box. With the full pair still present the move is
// refused; with only the lone corner left, nothing moves.
TEST_F(PolygonCheckTest, UnpairedLastCornerIsIgnored) {
    const CKTA_UUID slab = Place(subtype::kSlab, square);
    CKTA_GeoPoint3DList corners = Corners({aroundTopRight});
    corners.push_back(CKTA_GeoPoint3D::CreateObj(-10, -10, 0));
    EXPECT_FALSE(Fem_CorrectPolygonCheck(corners, kFarLeft, 0, slab, document));
    corners.erase(corners.begin(), corners.begin() + 2);
    EXPECT_TRUE(Fem_CorrectPolygonCheck(corners, kFarLeft, 0, slab, document));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PolygonCheckTest, IdentifierThatFindsNothingGivesTrue) {
    Place(subtype::kSlab, square);
    // Freshly generated parts give an id that matches no placement.
    const CKTA_UUID unknown(CKTA_GUID::Generate(), CKTA_GUID::Generate());
    EXPECT_TRUE(Fem_CorrectPolygonCheck(Corners({aroundTopRight}), kFarLeft, 0, unknown, document));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PolygonCheckTest, HostFailureIsShownAndGivesTrue) {
    const CKTA_UUID slab = Place(subtype::kSlab, square);
    // 999 is an index with no open document. The host failure is shown with the KTA-exception
    // prefix, and the answer is still true.
    EXPECT_TRUE(Fem_CorrectPolygonCheck(Corners({aroundTopRight}), kFarLeft, 0, slab, 999));
    ASSERT_EQ(host.PlainTexts().size(), 1u);
    EXPECT_EQ(host.PlainTexts()[0].rfind("KTA-exception: ", 0), 0u) << host.PlainTexts()[0];

    host.Clear();
    CKTA_GeoPoint3DList withEmptyCorner = Corners({aroundTopRight});
    // A null corner likewise ends in one shown message and a true answer.
    withEmptyCorner[1] = nullptr;
    EXPECT_TRUE(Fem_CorrectPolygonCheck(withEmptyCorner, kFarLeft, 0, slab, document));
    EXPECT_EQ(host.PlainTexts().size(), 1u);
}

} // namespace
} // namespace femplt
