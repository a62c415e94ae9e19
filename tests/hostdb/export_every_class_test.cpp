// One element of every class exported into an in-memory drawing: its macro,
// slides, body, attributes, colour and labels, and the element read back
// from the placement.

#include "ExportReadBack.h"

#include "elements/AllElements.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementLookup.h"
#include "hostdb/ExportTraits.h"
#include "support/ScopedDrawing.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace femplt::test;
using femplt::ElementKind;
using femplt::kElementKind;

// Current layer for the whole fixture; Check expects every label text and every coloured placement
// on it, and TearDown's reset to 0 keeps it from reaching other tests.
constexpr int kLayer = 7;
// Size of the colour table installed in SetUp; the colour indices set below, up to 9, lie inside
// it, and Check rebuilds the same table to find the expected colour.
constexpr int kColourCount = 16;
// The slab under every element: top 3000, thickness 200, support height 2800.
constexpr double kMid = 2900.0;
// Walls and columns are stored from kMid down to this level, e.g. the wall body runs from z 2900
// to z 200; kMid itself is the top minus half the thickness, 3000 - 200 / 2.
constexpr double kFoot = 200.0; // top level - support height

// Everything Check compares for one element; tests name only the fields they need with designated
// initialisers, and the rest keep these defaults or stay empty.
struct Expected {
    // Slide view types in macro order; the load tests whose macro has an extra slide pass three
    // entries instead of these two.
    std::vector<int> viewTypes{7, 1};
    CStdPoint3D insertionPoint;
    std::vector<CStdPoint3D> body;
    Edges edges;
    std::vector<int> attributes;
    std::vector<std::string> labels;
    // When set, Check also requires the placement on kLayer with UseFormat on; when empty it
    // requires a default CKTA_Color and UseFormat off.
    std::optional<int> colour; // none: the host's defaults stay
    // The element's geometry in plan as read back from the placement.
    std::vector<CStdPoint2D> readBackGeometry;
};

// Reduces an element to its plan points by dropping z: every outline point, the two axis ends, or
// the single position, picked at compile time from the element's traits.
template <class E> std::vector<CStdPoint2D> PlanGeometry(const E& element) {
    std::vector<CStdPoint2D> plan;
    if constexpr (femplt::HasOutline<E>) {
        for (const CStdPoint3D& p : element.Polygon) {
            plan.emplace_back(p.x, p.y);
        }
    } else if constexpr (femplt::HasAxis<E>) {
        plan = {{element.Start.x, element.Start.y}, {element.End.x, element.End.y}};
    } else {
        plan = {{element.Position.x, element.Position.y}};
    }
    return plan;
}

// What an element gets from its placement's outline.
template <class E> void TakeGeometry(E& element, const CStdPoint3DArray& outline) {
    // Uses the same trait order as PlanGeometry, so each kind of element takes exactly the points
    // that PlanGeometry later compares.
    if constexpr (femplt::HasOutline<E>) {
        element.Polygon = outline;
    } else if constexpr (femplt::HasAxis<E>) {
        // Axis elements need at least two outline points; the first becomes the start and the
        // second the end, and any further points are ignored.
        element.Start = outline[0];
        element.End = outline[1];
    } else if constexpr (std::is_same_v<E, Tarsel_FemPlatte_KTA_ZwangsPunkt>) {
        // The cross's first arm runs through the point.
        element.Position = CStdPoint3D((outline[0].x + outline[1].x) / 2.0, outline[0].y);
    } else {
        // Other point elements take the first outline point; the constraint point above instead
        // averages the x of its first two points, e.g. an arm from 2400 to 2600 at y 2500 gives
        // (2500, 2500).
        element.Position = outline[0];
    }
}

// Lifts plan points into the host's point array in the given order, through the two-coordinate
// CStdPoint3D constructor, the way element outlines are filled.
CStdPoint3DArray Outline(std::initializer_list<CStdPoint2D> points) {
    CStdPoint3DArray outline;
    for (const CStdPoint2D& p : points) {
        outline.Add(CStdPoint3D(p.x, p.y));
    }
    return outline;
}

// Expected body points: the plan points in order, all at height z, e.g. kSquare at kMid starts
// with (1000, 1000, 2900).
std::vector<CStdPoint3D> AtLevel(std::initializer_list<CStdPoint2D> points, double z) {
    std::vector<CStdPoint3D> body;
    for (const CStdPoint2D& p : points) {
        body.emplace_back(p.x, p.y, z);
    }
    return body;
}

// One-based point index pairs; kClosedFour closes a four-point loop with the edge from the last
// point back to the first, while the area load test expects that edge written as {1, 4}.
const Edges kClosedFour{{1, 2}, {2, 3}, {3, 4}, {4, 1}};
// A single edge joining the first two body points, used for bodies that are only a line, such as
// the beam, the line load and the column.
const Edges kOneLine{{1, 2}};
// A counter-clockwise square inside the slab.
const std::initializer_list<CStdPoint2D> kSquare{
    {1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}};

// Gives every test a fresh in-memory drawing through m_drawing, a known colour table and a known
// current layer, so exports can be compared against exact colours and layers.
class ExportEveryClass : public testing::Test {
protected:
    void SetUp() override {
        // Installed before any export so that an element's Colour index selects a table entry that
        // Check can recompute with the same DistinctColours call.
        CKTA_Service_ColorResources::SetTable(Db(), DistinctColours(kColourCount));
        CKTA_DefaultCommonStyle::setCurrentLayer(kLayer);
    }
    void TearDown() override { CKTA_DefaultCommonStyle::setCurrentLayer(0); }

    const CKTA_SmartPtr<CKTA_Database>& Db() const { return m_drawing.Database(); }

    // A clockwise slab from (0, 0) to (6000, 4000).
    static Tarsel_FemPlatte_KTA_Platte Slab() {
        Tarsel_FemPlatte_KTA_Platte slab;
        // Given clockwise; the slab test shows the export storing these four points reversed,
        // counter-clockwise.
        slab.Polygon = Outline({{0, 0}, {0, 4000}, {6000, 4000}, {6000, 0}});
        slab.TopLevel = 3000.0;
        slab.Thickness = 200.0;
        // Support height; with TopLevel 3000 it gives kFoot, 3000 - 2800 = 200, the foot of walls
        // and columns.
        slab.SecondLevel = 2800.0;
        slab.Colour = 3;
        slab.Text1 = "S1";
        slab.Text2 = "EG";
        slab.ShowLabel = true;
        return slab;
    }
    // Exports a slab first so that elements placed afterwards find it and take their slab levels
    // from it, e.g. the wall's SlabMidLevel becomes 2900; the export's result is not checked here.
    void PlaceSlab() {
        Tarsel_FemPlatte_KTA_Platte slab = Slab();
        slab.ExportInKTA();
    }

    // Finds the one stored placement of the element's subtype and compares, in turn, its macro and
    // placement styles, view types, insertion and reference points, first body slide, attributes,
    // labels and layers, colour, and finally the read-back element; the placement is returned so
    // tests can inspect later slides.
    template <class E> Placement Check(E& element, const Expected& expected) {
        constexpr ElementKind kind = kElementKind<E>;
        const std::vector<Placement> placements = StoredPlacements(Db(), kind.subType);
        EXPECT_EQ(placements.size(), 1u);
        // With a wrong count the expectation above has already failed; an empty placement is
        // returned and no further checks run on it.
        if (placements.size() != 1u) {
            return {};
        }
        const Placement placement = placements.front();
        const CKTA_BIE_Macro& macro = *placement->GetMacro();
        EXPECT_EQ(macro.Style()->Name(), kind.macroName);
        EXPECT_EQ(macro.Style()->Type(), kind.macroType);
        EXPECT_EQ(macro.Style()->SubType(), kind.subType);
        EXPECT_EQ(placement->Style()->Name(), kind.macroName);
        EXPECT_EQ(placement->Style()->SubType(), kind.subType);
        EXPECT_TRUE(placement->Style()->Matrix()->IsIdentity());

        EXPECT_EQ(ViewTypes(macro), expected.viewTypes);
        const CKTA_GeoPoint3D& insertion = *macro.Style()->GetInsertionPoint();
        EXPECT_EQ(CStdPoint3D(insertion.X(), insertion.Y(), insertion.Z()),
                  expected.insertionPoint);
        // Every slide, not only the first, must use the macro's insertion point as its reference
        // point.
        for (const auto& slide : macro.GetMacroSlides()) {
            EXPECT_EQ(*slide->Style()->ReferencePoint(), insertion);
        }
        // Slide 0 holds the body; its points and one-based edges are compared in stored order, so
        // a reversed or rotated outline fails.
        const auto body = SlideBody(macro, 0);
        EXPECT_EQ(PointsOf(*body), expected.body);
        EXPECT_EQ(body->GetEdges(), expected.edges);
        EXPECT_EQ(body->GetDimension(), 1);
        EXPECT_EQ(body->GetOrientation(), 1);

        EXPECT_EQ(AttributeNumbers(*placement), expected.attributes);
        EXPECT_EQ(LabelTexts(*placement), expected.labels);
        // Each label text owned by the placement, in label order, must sit on the current layer,
        // whether or not the element has a colour.
        for (std::size_t i = 0; i < expected.labels.size(); ++i) {
            EXPECT_EQ(OwnedText(*placement, i)->GetCommonStyle()->Layer(), kLayer);
        }
        const CKTA_CommonStyle& style = *placement->GetCommonStyle();
        if (expected.colour) {
            EXPECT_EQ(style.Color(), DistinctColours(kColourCount).GetAt(*expected.colour));
            EXPECT_EQ(style.Layer(), kLayer);
            EXPECT_TRUE(placement->Style()->UseFormat());
        } else {
            EXPECT_EQ(style.Color(), CKTA_Color{});
            EXPECT_FALSE(placement->Style()->UseFormat());
        }
        ExpectReadsBack(placement, element, expected.readBackGeometry);
        return placement;
    }

    // A fresh element filled from the placement alone equals the exported one.
    template <class E>
    static void ExpectReadsBack(const Placement& placement, E& exported,
                                const std::vector<CStdPoint2D>& geometry) {
        // A default-constructed element receives everything from the placement: attributes where
        // the type has them, with ReadAttributes returning 0 and the whole padded record matching
        // the export, then its geometry from the placement's polygon.
        E element;
        if constexpr (femplt::HasAttributes<E>) {
            EXPECT_EQ(element.ReadAttributes(placement), 0);
            EXPECT_EQ(femplt::PaddedElementRecord(element), femplt::PaddedElementRecord(exported));
        }
        CStdPoint3DArray outline;
        // Output argument of the polygon query; its value afterwards is not checked.
        int edgeCount = -1;
        Tarsel_FemPlatte_KTA_GetElementPolygon(placement, outline, edgeCount);
        TakeGeometry(element, outline);
        EXPECT_EQ(PlanGeometry(element), geometry);
    }

private:
    // Constructed before SetUp and destroyed after TearDown, so the colour table and every
    // placement belong to this test's drawing only.
    femplt::ScopedDrawing m_drawing;
};

// The clockwise input comes back reversed, starting at (6000, 0); the plan slide closes it with a
// fifth point equal to the first, and thickness 200 appears in the label as h=20.00 cm.
TEST_F(ExportEveryClass, SlabIsStoredCounterClockwiseWithItsFirstPlanPointRepeated) {
    Tarsel_FemPlatte_KTA_Platte slab = Slab();
    EXPECT_EQ(slab.ExportInKTA(), 0);

    const std::initializer_list<CStdPoint2D> ccw{{6000, 0}, {6000, 4000}, {0, 4000}, {0, 0}};
    const Placement placement = Check(slab, {.insertionPoint = {0, 0, kMid},
                                             .body = AtLevel(ccw, kMid),
                                             .edges = kClosedFour,
                                             .attributes = {610, 221, 1905, 1856},
                                             .labels = {"&TFEMPLT-PLA&TS1 EG, h=20.00 cm"},
                                             .colour = 3,
                                             .readBackGeometry = ccw});
    const auto& plan = SlideObjects(*placement->GetMacro(), 1);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(PlanPointsOf(*plan[0]),
              (std::vector<CStdPoint2D>{{6000, 0}, {6000, 4000}, {0, 4000}, {0, 0}, {6000, 0}}));
}

// The body is a vertical rectangle under the axis, from kMid down to kFoot, and the plan outline
// lies half the thickness, 240 / 2 = 120, either side: y 1120 and 880.
TEST_F(ExportEveryClass, Wall) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = {1000, 1000};
    wall.End = {4000, 1000};
    wall.WallThickness = 240.0;
    wall.Text1 = "W1";
    wall.Text2 = "KS";
    wall.ShowLabel = true;
    wall.Colour = 4;
    EXPECT_EQ(wall.ExportInKTA(), 0);

    const Placement placement = Check(
        wall,
        {.insertionPoint = {1000, 1000, kMid},
         .body = {{1000, 1000, kMid}, {4000, 1000, kMid}, {4000, 1000, kFoot}, {1000, 1000, kFoot}},
         .edges = kClosedFour,
         .attributes = {610, 221, 1924, 1856},
         .labels = {"&TFEMPLT-WAN&TW1 KS, h= 24.00 cm"},
         .colour = 4,
         .readBackGeometry = {{1000, 1000}, {4000, 1000}}});
    EXPECT_EQ(wall.SlabMidLevel, kMid);
    // The plan outline passes through both axis ends, (4000, 1000) and (1000, 1000), and repeats
    // its first point to close, seven points in all.
    EXPECT_EQ(PlanPointsOf(*SlideObjects(*placement->GetMacro(), 1).at(0)),
              (std::vector<CStdPoint2D>{{1000, 1120},
                                        {4000, 1120},
                                        {4000, 1000},
                                        {4000, 880},
                                        {1000, 880},
                                        {1000, 1000},
                                        {1000, 1120}}));
}

// The body is one vertical line from kMid to kFoot at the position; the plan rectangle spans B 300
// in x, 2000 ± 150, and H 400 in y, 2000 ± 200, without repeating its first point.
TEST_F(ExportEveryClass, Column) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Position = {2000, 2000};
    column.B = 300.0;
    column.H = 400.0;
    column.Text1 = "C1";
    column.Text2 = "B25";
    column.ShowLabel = true;
    column.Colour = 5;
    EXPECT_EQ(column.ExportInKTA(), 0);

    const Placement placement =
        Check(column, {.insertionPoint = {2000, 2000, kMid},
                       .body = {{2000, 2000, kMid}, {2000, 2000, kFoot}},
                       .edges = kOneLine,
                       .attributes = {610, 221, 1925, 1924, 1856},
                       .labels = {"&TFEMPLT-STU&TC1 B25 b/h=30.00 cm/40.00 cm"},
                       .colour = 5,
                       .readBackGeometry = {{2000, 2000}}});
    EXPECT_EQ(PlanPointsOf(*SlideObjects(*placement->GetMacro(), 1).at(0)),
              (std::vector<CStdPoint2D>{{1850, 1800}, {1850, 2200}, {2150, 2200}, {2150, 1800}}));
}

// An opening sets no colour and shows no label, yet Check still expects kDefaultColour with the
// layer and UseFormat set.
TEST_F(ExportEveryClass, Opening) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Aussparung opening;
    opening.Polygon = Outline(kSquare);
    EXPECT_EQ(opening.ExportInKTA(), 0);

    Check(opening, {.insertionPoint = {1000, 1000, kMid},
                    .body = AtLevel(kSquare, kMid),
                    .edges = kClosedFour,
                    .attributes = {610, 1856},
                    .labels = {},
                    .colour = femplt::kDefaultColour,
                    .readBackGeometry = kSquare});
}

// Without a colour the parapet keeps the host defaults; its body rises from kMid to 3900, its plan
// is 200 wide, y ±100, and records are cleared first so the single DrawAll record is this export's
// own.
TEST_F(ExportEveryClass, ParapetKeepsTheHostDefaultsAndRedrawsEverything) {
    PlaceSlab();
    CKTA_Service_Drawing::ClearRecords();
    Tarsel_FemPlatte_KTA_Bruestung parapet;
    parapet.Start = {0, 0};
    parapet.End = {6000, 0};
    parapet.ParapetWidth = 200.0;
    parapet.D1 = 900.0;
    EXPECT_EQ(parapet.ExportInKTA(), 0);

    const Placement placement =
        Check(parapet, {.insertionPoint = {0, 0, kMid},
                        .body = {{0, 0, kMid}, {6000, 0, kMid}, {6000, 0, 3900}, {0, 0, 3900}},
                        .edges = kClosedFour,
                        .attributes = {610, 1856},
                        .labels = {},
                        .colour = std::nullopt,
                        .readBackGeometry = {{0, 0}, {6000, 0}}});
    EXPECT_EQ(parapet.ParapetOption, 1); // the host found one slab
    EXPECT_EQ(PlanPointsOf(*SlideObjects(*placement->GetMacro(), 1).at(0)),
              (std::vector<CStdPoint2D>{{0, 100}, {6000, 100}, {6000, -100}, {0, -100}, {0, 100}}));
    const auto& records = CKTA_Service_Drawing::GetRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, CKTA_DrawRecord::Kind::DrawAll);
}

// This export returns an identifier, which must equal the stored placement's, and thickness 300
// appears as h=30.00 cm.
TEST_F(ExportEveryClass, ThicknessRegion) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Dickenb region;
    region.Polygon = Outline(kSquare);
    region.Thickness = 300.0;
    region.ShowLabel = true;
    const CKTA_UUID identifier = region.ExportInKTA();

    const Placement placement = Check(region, {.insertionPoint = {1000, 1000, kMid},
                                               .body = AtLevel(kSquare, kMid),
                                               .edges = kClosedFour,
                                               .attributes = {610, 221, 1856},
                                               .labels = {"&TFEMPLT-DIC&Th=30.00 cm"},
                                               .colour = femplt::kDefaultColour,
                                               .readBackGeometry = kSquare});
    EXPECT_EQ(identifier, placement->GetKTA_UUID());
}

// The plan outline lies 300 either side of the axis, y 3300 and 2700; the body is only the axis at
// kMid, and although no colour is set, index 0 of the table is expected.
TEST_F(ExportEveryClass, DownstandBeam) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Unterzug beam;
    beam.Start = {1000, 3000};
    beam.End = {5000, 3000};
    beam.B = 300.0;
    beam.H = 500.0;
    beam.Bm = 600.0;
    beam.Text1 = "U1";
    beam.ShowLabel = true;
    const CKTA_UUID identifier = beam.ExportInKTA();

    const Placement placement =
        Check(beam, {.insertionPoint = {1000, 3000, kMid},
                     .body = {{1000, 3000, kMid}, {5000, 3000, kMid}},
                     .edges = kOneLine,
                     .attributes = {610, 1927, 222, 1925, 1909, 1856},
                     .labels = {"&TFEMPLT-UNT&TU1, b/h= 30.00 cm/50.00 cm / bm=60.00 cm"},
                     .colour = 0,
                     .readBackGeometry = {{1000, 3000}, {5000, 3000}}});
    EXPECT_EQ(identifier, placement->GetKTA_UUID());
    EXPECT_EQ(PlanPointsOf(*SlideObjects(*placement->GetMacro(), 1).at(0)),
              (std::vector<CStdPoint2D>{{1000, 3300},
                                        {5000, 3300},
                                        {5000, 3000},
                                        {5000, 2700},
                                        {1000, 2700},
                                        {1000, 3000},
                                        {1000, 3300}}));
}

TEST_F(ExportEveryClass, BeddingRegion) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Bettungsb region;
    region.Polygon = Outline(kSquare);
    region.BeddingModulus = 5000.0;
    region.ShowLabel = true;
    region.Colour = 6;
    const CKTA_UUID identifier = region.ExportInKTA();

    const Placement placement = Check(region, {.insertionPoint = {1000, 1000, kMid},
                                               .body = AtLevel(kSquare, kMid),
                                               .edges = kClosedFour,
                                               .attributes = {610, 1906, 1856},
                                               .labels = {"&TFEMPLT-BET&TB=5000.00 kN/m3"},
                                               .colour = 6,
                                               .readBackGeometry = kSquare});
    EXPECT_EQ(identifier, placement->GetKTA_UUID());
}

// The export's result is ignored here; Text2 and ReinValue both appear in the label after Text1.
TEST_F(ExportEveryClass, ReinforcementRegion) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Bewehrung region;
    region.Polygon = Outline(kSquare);
    region.ReinMode = 0;
    region.ReinValue = 1.88;
    region.Text1 = "R1";
    region.Text2 = "Q188";
    region.ShowLabel = true;
    region.ExportInKTA();

    Check(region, {.insertionPoint = {1000, 1000, kMid},
                   .body = AtLevel(kSquare, kMid),
                   .edges = kClosedFour,
                   .attributes = {610, 1928, 1912, 1913, 1911, 1910, 1856},
                   .labels = {"&TFEMPLT-BEW&TR1 Q188/1.88/"},
                   .colour = femplt::kDefaultColour,
                   .readBackGeometry = kSquare});
}

TEST_F(ExportEveryClass, SpanDirectionRegion) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_Tragrichtung region;
    region.Polygon = Outline(kSquare);
    region.Angle = 30.0;
    region.Text1 = "T1";
    region.ShowLabel = true;
    region.ExportInKTA();

    Check(region, {.insertionPoint = {1000, 1000, kMid},
                   .body = AtLevel(kSquare, kMid),
                   .edges = kClosedFour,
                   .attributes = {610, 1928, 1856},
                   .labels = {"&TFEMPLT-TRA&TT1 30.00 \xB0"},
                   .colour = femplt::kDefaultColour,
                   .readBackGeometry = kSquare});
}

TEST_F(ExportEveryClass, PointLoadBodyStartsAtTheLoadPoint) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = {3000, 2000};
    load.Fz = 10.0;
    load.ShowLabel = true;
    EXPECT_EQ(load.ExportInKTA(), 0);

    // The Fz arrow: head at the load point, tail 10 kN * 20 mm above it, the
    // barbs 60 mm above; the moment arrows have no length.
    std::vector<CStdPoint3D> body{{3000, 2000, kMid},
                                  {3000, 2000, kMid + 200},
                                  {3030, 2000, kMid + 60},
                                  {2970, 2000, kMid + 60}};
    // Twelve zero-length points stand for the moment arrows, bringing the body to sixteen points
    // so every one-based edge index below, up to 16, resolves.
    body.insert(body.end(), 12, CStdPoint3D(3000, 2000, kMid));
    Check(load, {.insertionPoint = {3000, 2000, kMid},
                 .body = body,
                 .edges = {{1, 2},
                           {1, 3},
                           {1, 4},
                           {1, 5},
                           {5, 6},
                           {5, 7},
                           {8, 9},
                           {8, 10},
                           {1, 11},
                           {11, 12},
                           {11, 13},
                           {14, 15},
                           {14, 16}},
                 .attributes = {610, 1914, 1915, 1916, 1856},
                 .labels = {"&TFEMPLT-PUN-FZ&TFz=10.00 kN"},
                 .colour = femplt::kDefaultColour,
                 .readBackGeometry = {{3000, 2000}}});
}

// Line loads take their points as an argument; each of the two load values gets its own label, and
// the macro has three slides.
TEST_F(ExportEveryClass, LineLoadCarriesItsSymbolInASecondBodySlide) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.Qz1 = 10.0;
    load.Qz2 = 20.0;
    load.ShowLabel = true;
    CStdPoint3DArray points = Outline({{1000, 500}, {5000, 500}});
    EXPECT_EQ(load.ExportInKTA(points), 0);

    Check(load, {.viewTypes = {7, 7, 1},
                 .insertionPoint = {1000, 500, kMid},
                 .body = {{1000, 500, kMid}, {5000, 500, kMid}},
                 .edges = kOneLine,
                 .attributes = {610, 1917, 1919, 1918, 1920, 1856},
                 .labels = {"&TFEMPLT-LIN-QZ1&Tqz1=10.00 kN/m", "&TFEMPLT-LIN-QZ2&Tqz2=20.00 kN/m"},
                 .colour = femplt::kDefaultColour,
                 .readBackGeometry = {{1000, 500}, {5000, 500}}});
}

// The closing edge is expected as {1, 4}, not kClosedFour's {4, 1}; the third slide holds six
// objects: the outline, a filling at index 1 in table colour 9 with Alpha 80, and four arrows for
// the four outline points.
TEST_F(ExportEveryClass, AreaLoadWritesItsClosingEdgeFirstToLast) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = Outline(kSquare);
    load.Uniform = true;
    load.Qz = 5.0;
    load.ShowLabel = true;
    load.Colour = 9;
    EXPECT_EQ(load.ExportInKTA(), 0);

    const Placement placement = Check(load, {.viewTypes = {7, 7, 1},
                                             .insertionPoint = {1000, 1000, kMid},
                                             .body = AtLevel(kSquare, kMid),
                                             .edges = {{1, 2}, {2, 3}, {3, 4}, {1, 4}},
                                             .attributes = {610, 1921, 1856},
                                             .labels = {"&TFEMPLT-FLA--1&Tqz=5.00 kN/m2"},
                                             .colour = 9,
                                             .readBackGeometry = kSquare});
    // Outline, filling and one arrow per outline point.
    const auto& plan = SlideObjects(*placement->GetMacro(), 2);
    ASSERT_EQ(plan.size(), 6u);
    const auto filling = CKTA_SmartPtr<CKTA_BasisFilling>::DynamicCast(plan[1]);
    ASSERT_TRUE(filling);
    CKTA_Color colour = DistinctColours(kColourCount).GetAt(9);
    colour.Alpha = 80;
    EXPECT_EQ(filling->Style()->FirstColor(), colour);
    EXPECT_EQ(filling->Style()->SecondColor(), colour);
    EXPECT_EQ(PlanPointsOf(*filling), PlanPointsOf(*plan[0]));
}

// Temperatures are shown with one decimal, 10.0 and -5.0; the label literal is split after the hex
// escape so that the following C is not read as another hex digit.
TEST_F(ExportEveryClass, TemperatureLoad) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_TempLast load;
    load.Polygon = Outline(kSquare);
    load.Temp1 = 10.0;
    load.Temp2 = -5.0;
    load.ShowLabel = true;
    EXPECT_EQ(load.ExportInKTA(), 0);

    Check(load, {.viewTypes = {7, 7, 1},
                 .insertionPoint = {1000, 1000, kMid},
                 .body = AtLevel(kSquare, kMid),
                 .edges = kClosedFour,
                 .attributes = {610, 1922, 1923, 1856},
                 .labels = {"&TFEMPLT-TEM&T10.0/-5.0 \xB0"
                            "C"},
                 .colour = femplt::kDefaultColour,
                 .readBackGeometry = kSquare});
}

// The body is a cross of two 200-long arms through (2500, 2500), drawn as two separate edges, and
// no attributes or labels are written.
TEST_F(ExportEveryClass, ConstraintPointHasNoAttributesAndNoLabel) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_ZwangsPunkt point;
    point.Position = {2500, 2500};
    EXPECT_EQ(point.ExportInKTA(), 0);

    Check(point,
          {.insertionPoint = {2500, 2500, kMid},
           .body = {{2400, 2500, kMid}, {2600, 2500, kMid}, {2500, 2400, kMid}, {2500, 2600, kMid}},
           .edges = {{1, 2}, {3, 4}},
           .attributes = {},
           .labels = {},
           .colour = femplt::kDefaultColour,
           .readBackGeometry = {{2500, 2500}}});
}

TEST_F(ExportEveryClass, ConstraintLine) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_ZwangsLinie line;
    line.Start = {500, 500};
    line.End = {1500, 500};
    EXPECT_EQ(line.ExportInKTA(), 0);

    Check(line, {.insertionPoint = {500, 500, kMid},
                 .body = {{500, 500, kMid}, {1500, 500, kMid}},
                 .edges = kOneLine,
                 .attributes = {},
                 .labels = {},
                 .colour = femplt::kDefaultColour,
                 .readBackGeometry = {{500, 500}, {1500, 500}}});
}

// Unlike the slab, a clockwise polygon is stored and read back in its given order.
TEST_F(ExportEveryClass, ConstraintPolygonKeepsItsPointOrder) {
    PlaceSlab();
    Tarsel_FemPlatte_KTA_ZwangsPolygon polygon;
    const std::initializer_list<CStdPoint2D> clockwise{
        {1000, 1000}, {1000, 2000}, {2000, 2000}, {2000, 1000}};
    polygon.Polygon = Outline(clockwise);
    EXPECT_EQ(polygon.ExportInKTA(), 0);

    Check(polygon, {.insertionPoint = {1000, 1000, kMid},
                    .body = AtLevel(clockwise, kMid),
                    .edges = kClosedFour,
                    .attributes = {},
                    .labels = {},
                    .colour = femplt::kDefaultColour,
                    .readBackGeometry = clockwise});
}

// Without PlaceSlab no slab lies under the column, so it keeps thickness 200 and top 2850, and its
// mid level is 2850 - 200 / 2 = 2750, which the first body point uses.
TEST_F(ExportEveryClass, ElementWhereNoSlabLiesKeepsTheDefaultSlabValues) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Position = {90000, 90000};
    column.ExportInKTA();
    EXPECT_EQ(column.SlabThickness, 200.0);
    EXPECT_EQ(column.SlabTopLevel, 2850.0);
    EXPECT_EQ(column.SlabMidLevel, 2750.0);
    const Placement placement = StoredPlacements(Db()).at(0);
    EXPECT_EQ(PointsOf(*SlideBody(*placement->GetMacro(), 0)).at(0),
              CStdPoint3D(90000, 90000, 2750.0));
}

} // namespace
