// Rebuilding the labels of a placed element from its attributes and outline.
#include "labels/LabelExpectations.h"

#include "elements/AllElements.h"
#include "hostdb/ElementKinds.h"
#include "hostdb/FemPlt_CreateDescText.h"
#include "platform/kta/CKTA_DatabaseQuery.h"
#include "platform/kta/CKTA_FreeAttributes.h"
#include "platform/kta/CKTA_Service_Drawing.h"
#include "support/RecordingHost.h"
#include "support/TestDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using femplt::test::ExpectLabel;
using femplt::test::OutlinePlacement;
using femplt::test::PlaceOutline;
using femplt::test::RectangleOutline;
using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;
namespace subtype = femplt::subtype;

class CreateDescTextTest : public testing::Test {
protected:
    // Draw records are kept by the static drawing service, so they are cleared for each test to
    // make the counts in that test its own.
    CreateDescTextTest() { CKTA_Service_Drawing::ClearRecords(); }

    // Places an outline element of the given subtype with these attribute sets. closed is passed
    // as false for line and point bodies.
    Placement Place(int subType, CStdPoint3DArray outline, CKTA_FreeAttributeSetList attributes,
                    bool closed = true) {
        OutlinePlacement request;
        request.subType = subType;
        request.outline = std::move(outline);
        request.closed = closed;
        request.attributes = std::move(attributes);
        return PlaceOutline(m_drawing.Database(), request);
    }

    void Run(const Placement& placement) {
        FemPlt_CreateDescText(placement->GetKTA_UUID(), m_drawing.Document());
    }

    // The texts a placement owns.
    static std::vector<std::string> LabelTexts(const Placement& placement) {
        std::vector<std::string> texts;
        // Owned objects that are not texts are skipped, and the texts keep the placement's order.
        for (const auto& owned : placement->GetOwnedObjects())
            if (const auto text = CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(owned))
                texts.push_back(text->GetText());
        return texts;
    }

    static CKTA_SmartPtr<CKTA_BasisText> OwnedLabel(const Placement& placement, std::size_t i) {
        return CKTA_SmartPtr<CKTA_BasisText>::DynamicCast(placement->GetOwnedObjects().at(i));
    }

    // Counts every text in the database, not only those owned by one placement, so stray texts
    // would show up.
    std::size_t StoredTextCount() const {
        return CKTA_DatabaseQuery(m_drawing.Database())
            .GetAllObjects(CKTA_BasisText::ExtractRuntimeClass())
            .size();
    }

    // m_host collects the messages the labelling code shows, and m_drawing provides the database
    // and document that each test places into.
    femplt::RecordingHost m_host;
    femplt::ScopedDrawing m_drawing;
};

// The body of a point element: a vertical line down from the slab.
CStdPoint3DArray VerticalLine(double x, double y) {
    CStdPoint3DArray outline;
    outline.Add({x, y, 2750});
    outline.Add({x, y, 0});
    return outline;
}

TEST_F(CreateDescTextTest, PointLoadWithOnlyFzGetsOneLabel) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Fz = 50;
    const Placement placement =
        Place(subtype::kPointLoad, VerticalLine(1000, 1000), load.WriteAttributes(), false);
    Run(placement);

    // With only Fz set, exactly one label is expected.
    ASSERT_EQ(LabelTexts(placement), std::vector<std::string>({"&TFEMPLT-PUN-FZ&TFz=50.00 kN"}));
    ExpectLabel(OwnedLabel(placement, 0), {"&TFEMPLT-PUN-FZ&TFz=50.00 kN", 1250, 1080, 1, 0.0});
    // A single stored text shows that the label is the only text written, and no transaction may
    // be left open afterwards.
    EXPECT_EQ(StoredTextCount(), 1u);
    EXPECT_FALSE(m_drawing.Database()->InTransaction());
    EXPECT_TRUE(m_host.Messages().empty());
    const auto& draws = CKTA_Service_Drawing::GetRecords();
    // Drawing is one draw of the placement followed by one flush.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, CKTA_DrawRecord::Kind::DrawObject);
    EXPECT_EQ(draws[0].object, placement->GetKTA_UUID());
    EXPECT_EQ(draws[1].kind, CKTA_DrawRecord::Kind::Flush);
}

TEST_F(CreateDescTextTest, SlabLabelFromAttributesAtTheOutlinesVertexMean) {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Text1 = "X";
    slab.Text2 = "Y";
    slab.Thickness = 200;
    const Placement placement =
        Place(subtype::kSlab, RectangleOutline(0, 0, 4000, 2000, 2750), slab.WriteAttributes());
    Run(placement);
    ASSERT_EQ(placement->GetOwnedObjects().size(), 1u);
    // The label sits at the mean of the four corners: (0+4000+4000+0)/4 = 2000 and
    // (0+0+2000+2000)/4 = 1000. Thickness 200 appears as h=20.00 cm.
    ExpectLabel(OwnedLabel(placement, 0), {"&TFEMPLT-PLA&TX Y, h=20.00 cm", 2000, 1000, 5, {}});
}

TEST_F(CreateDescTextTest, WallLabelReadsAlongTheFirstTwoOutlinePoints) {
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Text1 = "W";
    wall.WallThickness = 300;
    // The wall body: start and end at the slab, then down to the foot.
    CStdPoint3DArray body;
    body.Add({3000, 0, 2750});
    body.Add({0, 0, 2750});
    body.Add({0, 0, 0});
    body.Add({3000, 0, 0});
    const Placement placement = Place(subtype::kWall, body, wall.WriteAttributes());
    // The first two points run from x 3000 to x 0, so the label's x is (3000 + 0) / 2 = 1500.
    Run(placement);
    ASSERT_EQ(placement->GetOwnedObjects().size(), 1u);
    ExpectLabel(OwnedLabel(placement, 0), {"&TFEMPLT-WAN&TW , h= 30.00 cm", 1500, 230, 6, 0.0});
}

TEST_F(CreateDescTextTest, VaryingLineLoadGetsItsTextsInOrder) {
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.ConstantLoad = false;
    load.Qz1 = 10;
    load.Qz2 = 20;
    // M2 is left unset, and its label still appears with 0.00 after m1.
    load.M1 = 1;
    CStdPoint3DArray line;
    line.Add({0, 0, 2750});
    line.Add({2000, 0, 2750});
    const Placement placement = Place(subtype::kLineLoad, line, load.WriteAttributes(), false);
    Run(placement);
    EXPECT_EQ(LabelTexts(placement),
              std::vector<std::string>(
                  {"&TFEMPLT-LIN-QZ1&Tqz1=10.00 kN/m", "&TFEMPLT-LIN-QZ2&Tqz2=20.00 kN/m",
                   "&TFEMPLT-LIN-M.1&Tm1=1.00 kN/m", "&TFEMPLT-LIN-M.2&Tm2=0.00 kN/m"}));
}

TEST_F(CreateDescTextTest, AreaLoadLabels) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Uniform = true;
    load.Qz = 2.5;
    const Placement uniform =
        Place(subtype::kAreaLoad, RectangleOutline(0, 0, 1000, 1000), load.WriteAttributes());
    Run(uniform);
    EXPECT_EQ(LabelTexts(uniform), std::vector<std::string>({"&TFEMPLT-FLA--1&Tqz=2.50 kN/m2"}));

    // Varying from 1 at A = (0, 0) to 3 at B = (0, 1000).
    load.Uniform = false;
    load.ValueA = 1;
    load.ValueB = 3;
    // A and B differ only in y, so the value varies along y. The two corners at y 0 give 1 and the
    // two at y 1000 give 3.
    load.PointBY = 1000;
    const Placement varying =
        Place(subtype::kAreaLoad, RectangleOutline(0, 0, 1000, 1000), load.WriteAttributes());
    Run(varying);
    EXPECT_EQ(LabelTexts(varying),
              std::vector<std::string>(
                  {"&TFEMPLT-FLA-0&Tqz=1.00 kN/m2", "&TFEMPLT-FLA-1&Tqz=1.00 kN/m2",
                   "&TFEMPLT-FLA-2&Tqz=3.00 kN/m2", "&TFEMPLT-FLA-3&Tqz=3.00 kN/m2"}));
}

TEST_F(CreateDescTextTest, LabelsAreAddedNextToTheOnesThePlacementHas) {
    Tarsel_FemPlatte_KTA_Dickenb region;
    region.Thickness = 300;
    const Placement placement =
        Place(subtype::kThicknessRegion, RectangleOutline(0, 0, 10, 10), region.WriteAttributes());
    Run(placement);
    // The second run adds a second identical label instead of replacing the first, and both labels
    // are stored.
    Run(placement);
    EXPECT_EQ(LabelTexts(placement),
              std::vector<std::string>({"&TFEMPLT-DIC&Th=30.00 cm", "&TFEMPLT-DIC&Th=30.00 cm"}));
    EXPECT_EQ(StoredTextCount(), 2u);
}

TEST_F(CreateDescTextTest, ElementsWithoutLabelsAndOtherObjectsGetNone) {
    Tarsel_FemPlatte_KTA_Aussparung opening;
    const Placement placement =
        Place(subtype::kOpening, RectangleOutline(0, 0, 10, 10), opening.WriteAttributes());
    Run(placement);
    EXPECT_TRUE(placement->GetOwnedObjects().empty());

    // An identifier that is no placement: the macro's, and one of no object.
    FemPlt_CreateDescText(placement->GetMacro()->GetKTA_UUID(), m_drawing.Document());
    FemPlt_CreateDescText(CKTA_UUID(), m_drawing.Document());
    EXPECT_EQ(StoredTextCount(), 0u);
    EXPECT_TRUE(m_host.Messages().empty());
    EXPECT_FALSE(m_drawing.Database()->InTransaction());
}

TEST_F(CreateDescTextTest, PlacementWithoutElementRecordShowsTheHostError) {
    // No attribute sets means no element record. The host shows the null-reference text, and
    // nothing is drawn.
    const Placement placement = Place(subtype::kSlab, RectangleOutline(0, 0, 10, 10), {});
    Run(placement);
    EXPECT_EQ(m_host.PlainTexts(),
              std::vector<std::string>({"KTA-exception: Null reference: the handle is empty"}));
    EXPECT_EQ(StoredTextCount(), 0u);
    EXPECT_FALSE(m_drawing.Database()->InTransaction());
    EXPECT_TRUE(CKTA_Service_Drawing::GetRecords().empty());
}

TEST_F(CreateDescTextTest, TruncatedElementRecordShowsTheFrameworkReport) {
    const BYTE fewBytes[] = {0, 0, 0, 0, 1};
    auto set = CKTA_FreeAttributeSet::CreateObj();
    // These five bytes end before the record's fields do, so reading runs past the end and the
    // framework's archive message is shown.
    set->AddAttribute(CKTA_FreeByteVecAttribute::CreateObj(610, fewBytes, sizeof fewBytes));
    const Placement placement = Place(subtype::kSlab, RectangleOutline(0, 0, 10, 10), {set});
    Run(placement);
    EXPECT_EQ(
        m_host.PlainTexts(),
        std::vector<std::string>({"An attempt was made to read past the end of the archive."}));
    EXPECT_EQ(StoredTextCount(), 0u);
    EXPECT_FALSE(m_drawing.Database()->InTransaction());
}

TEST_F(CreateDescTextTest, UnknownDocumentShowsTheHostError) {
    Tarsel_FemPlatte_KTA_Dickenb region;
    const Placement placement =
        Place(subtype::kThicknessRegion, RectangleOutline(0, 0, 10, 10), region.WriteAttributes());
    // Document() + 1 names no known document, so the host's exception text is shown. rfind at
    // position 0 checks only its prefix.
    FemPlt_CreateDescText(placement->GetKTA_UUID(), m_drawing.Document() + 1);
    ASSERT_EQ(m_host.PlainTexts().size(), 1u);
    EXPECT_EQ(m_host.PlainTexts()[0].rfind("KTA-exception: ", 0), 0u);
    EXPECT_EQ(StoredTextCount(), 0u);
}

} // namespace
