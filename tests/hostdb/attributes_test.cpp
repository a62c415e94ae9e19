// The free attributes of every element class: which attributes in which order,
// their values in the host's units, the padded record, and reading elements
// back from placements.

#include "elements/AllElements.h"
#include "hostdb/AttributeNumbers.h"
#include "hostdb/ElementAttributes.h"
#include "hostdb/ElementKinds.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/kta/CKTA_BIE_MacroPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace attribute = femplt::attribute;
using Bytes = std::vector<BYTE>;
using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

// Serializes the element through a storing archive into a memory file and returns exactly the
// bytes written, with no padding. The archive is closed before the length is read so that its
// buffered bytes reach the file. Tests use the result both as the expected record and as a
// snapshot of an element's whole serialized state.
Bytes RawRecord(CObject& element) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    element.Serialize(ar);
    ar.Close();
    return Bytes(file.Data(), file.Data() + file.GetLength());
}

// Builds a bare placement whose free attributes are only the given sets, with no drawing or
// outline, so ReadAttributes sees nothing but what a test puts there.
Placement PlacementWith(const CKTA_FreeAttributeSetList& sets) {
    Placement placement = CKTA_BIE_MacroPlacement::CreateObj();
    placement->GetFreeAttributesStyle()->SetAttributeSets(sets);
    return placement;
}

// Lists the attribute numbers in set order. The tests compare whole lists, so order is checked as
// well as membership.
std::vector<int> NumbersOf(const CKTA_FreeAttributeSet& set) {
    std::vector<int> numbers;
    for (const auto& a : set.GetAttributes()) {
        numbers.push_back(a->Number());
    }
    return numbers;
}

CKTA_SmartPtr<CKTA_FreeAttributeSet>
SetOf(std::initializer_list<CKTA_SmartPtr<CKTA_FreeAttribute>> list) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    set->SetAttributes(list);
    return set;
}

// Builds the same padded record attribute that a written set starts with, so tests can assemble
// sets by hand around it.
CKTA_SmartPtr<CKTA_FreeAttribute> RecordAttributeOf(CObject& element) {
    const Bytes record = femplt::PaddedElementRecord(element);
    return CKTA_FreeByteVecAttribute::CreateObj(attribute::kElementRecord, record.data(),
                                                static_cast<UINT>(record.size()));
}

// ---------------------------------------------------------------------------
// Per class: the value attributes between the record and the class identifier.

using Value = std::variant<double, std::string>;
// One expected value attribute. The variant's alternative decides whether the test looks for a
// number attribute or a text attribute.
struct ExpectedAttribute {
    int number;
    Value value;
};

// One parameter row. makeFilled gives an element with test values and makeFresh a
// default-constructed one. write and read reach the element class's own methods through a CObject
// reference. values lists, in order, the attributes expected between the record and the class
// identifier.
struct AttributeCase {
    std::string name;
    std::function<std::unique_ptr<CObject>()> makeFilled;
    std::function<std::unique_ptr<CObject>()> makeFresh;
    std::function<CKTA_FreeAttributeSetList(CObject&)> write;
    std::function<int(CObject&, const Placement&)> read;
    const char* classIdentifier;
    std::vector<ExpectedAttribute> values;
};

// Lets googletest show a failing parameter by its name instead of dumping its bytes.
void PrintTo(const AttributeCase& c, std::ostream* os) {
    *os << c.name;
}

// The write and read lambdas cast back to Element without a check. This holds because each case
// only passes them objects made by its own makeFilled or makeFresh, and both of those construct
// Element.
template <class Element>
AttributeCase Case(std::string name, std::function<void(Element&)> fill,
                   std::vector<ExpectedAttribute> values) {
    return {
        std::move(name),
        [fill] {
            auto element = std::make_unique<Element>();
            fill(*element);
            return std::unique_ptr<CObject>(std::move(element));
        },
        [] { return std::unique_ptr<CObject>(std::make_unique<Element>()); },
        [](CObject& e) { return static_cast<Element&>(e).WriteAttributes(); },
        [](CObject& e, const Placement& p) { return static_cast<Element&>(e).ReadAttributes(p); },
        femplt::kElementKind<Element>.classIdentifier,
        std::move(values)};
}

using Slab = Tarsel_FemPlatte_KTA_Platte;
using Column = Tarsel_FemPlatte_KTA_Stuetze;
using LineLoad = Tarsel_FemPlatte_KTA_LinienLast;
using AreaLoad = Tarsel_FemPlatte_KTA_FlachenLast;
using ReinforcementRegion = Tarsel_FemPlatte_KTA_Bewehrung;

// Every shape gets the same dimensions, so only Shape decides which attributes appear. For a
// rectangle, H 400 and B 300 give 0.4 and 0.3. For a circle, H alone gives the 0.4 diameter. For
// hollow shapes, Hi 200 and Bi 100 give the inner 0.2 and 0.1. Shapes 4 and -1 match none of these
// and keep only the text.
void FillColumn(Column& c, int shape) {
    c.Shape = shape;
    c.H = 400.0;
    c.B = 300.0;
    c.Hi = 200.0;
    c.Bi = 100.0;
    c.Text2 = "C1";
}

// Mode 0 expects Text2 to be written before Text1, while mode 1 leaves Text2 out. The three
// numbers are written unscaled.
void FillReinforcement(ReinforcementRegion& r, int mode) {
    r.ReinMode = mode;
    r.ReinValue = 5.13;
    r.ReinValue1 = 2.5;
    r.ReinValue2 = 3.5;
    r.Text1 = "R188";
    r.Text2 = "Q257";
}

// A constant load expects only the start values qz1 and m1; a varying load adds the end values.
void FillLineLoad(LineLoad& l, bool constant) {
    l.ConstantLoad = constant;
    l.Qz1 = 10.0;
    l.M1 = 2.0;
    l.Qz2 = 20.0;
    l.M2 = 4.0;
}

// Lengths are expected divided by 1000, while moduli, loads, moments, temperatures, angles and
// reinforcement numbers pass unchanged. A parapet, an opening and a non-uniform area load expect
// no value attribute at all.
std::vector<AttributeCase> AttributeCases() {
    using namespace attribute;
    return {
        Case<Slab>("SlabWithoutBedding",
                   [](Slab& s) {
                       // Thickness 250 is expected as 0.25. The bedding modulus 30000 is set here
                       // but is written only when Bedding is true, and then it is written
                       // unscaled.
                       s.Thickness = 250.0;
                       s.Bedding = false;
                       s.BeddingModulus = 30000.0;
                       s.Text2 = "slab text";
                   },
                   {{kThickness, 0.25}, {kSlabText, "slab text"}}),
        Case<Slab>("SlabWithBedding",
                   [](Slab& s) {
                       s.Thickness = 250.0;
                       s.Bedding = true;
                       s.BeddingModulus = 30000.0;
                       s.Text2 = "slab text";
                   },
                   {{kThickness, 0.25}, {kBeddingModulus, 30000.0}, {kSlabText, "slab text"}}),
        Case<Tarsel_FemPlatte_KTA_Wand>("Wall",
                                        [](auto& w) {
                                            // Text1 is filled to show that it is left out; only
                                            // WallThickness and Text2 are expected.
                                            w.WallThickness = 240.0;
                                            w.Text1 = "not written";
                                            w.Text2 = "W1";
                                        },
                                        {{kThickness, 0.24}, {kSupportText, "W1"}}),
        Case<Column>("ColumnRectangle", [](Column& c) { FillColumn(c, Column::kRectangle); },
                     {{kThickness, 0.4}, {kWidth, 0.3}, {kSupportText, "C1"}}),
        Case<Column>("ColumnCircle", [](Column& c) { FillColumn(c, Column::kCircle); },
                     {{kColumnDiameter, 0.4}, {kSupportText, "C1"}}),
        Case<Column>("ColumnHollowRectangle",
                     [](Column& c) { FillColumn(c, Column::kHollowRectangle); },
                     {{kThickness, 0.4},
                      {kWidth, 0.3},
                      {kColumnInnerDepth, 0.2},
                      {kColumnInnerWidth, 0.1},
                      {kSupportText, "C1"}}),
        Case<Column>("ColumnHollowCircle", [](Column& c) { FillColumn(c, Column::kHollowCircle); },
                     {{kColumnDiameter, 0.4}, {kColumnInnerDepth, 0.2}, {kSupportText, "C1"}}),
        Case<Column>("ColumnUnknownShape4", [](Column& c) { FillColumn(c, 4); },
                     {{kSupportText, "C1"}}),
        Case<Column>("ColumnUnknownShapeNegative", [](Column& c) { FillColumn(c, -1); },
                     {{kSupportText, "C1"}}),
        Case<Tarsel_FemPlatte_KTA_Unterzug>(
            "DownstandBeam",
            [](auto& b) {
                // For the beam the text comes first. It is followed by depth 600 as 0.6, width 0.3
                // and flange width 1200 as 1.2.
                b.Text1 = "UZ 1";
                b.H = 600.0;
                b.B = 300.0;
                b.Bm = 1200.0;
            },
            {{kBeamText, "UZ 1"}, {kBeamDepth, 0.6}, {kWidth, 0.3}, {kBeamFlangeWidth, 1.2}}),
        Case<Tarsel_FemPlatte_KTA_Bruestung>("Parapet", [](auto& p) { p.ParapetWidth = 250.0; },
                                             {}),
        Case<Tarsel_FemPlatte_KTA_Aussparung>("Opening", [](auto& o) { o.OpeningOption = 3; }, {}),
        Case<Tarsel_FemPlatte_KTA_Dickenb>("ThicknessRegion", [](auto& d) { d.Thickness = 320.0; },
                                           {{kThickness, 0.32}}),
        Case<Tarsel_FemPlatte_KTA_Bettungsb>("BeddingRegion",
                                             [](auto& b) { b.BeddingModulus = 45000.0; },
                                             {{kBeddingModulus, 45000.0}}),
        Case<ReinforcementRegion>("ReinforcementTextMode",
                                  [](ReinforcementRegion& r) { FillReinforcement(r, 0); },
                                  {{kRegionValue, 5.13},
                                   {kReinforcementValue1, 2.5},
                                   {kReinforcementValue2, 3.5},
                                   {kReinforcementText2, "Q257"},
                                   {kReinforcementText1, "R188"}}),
        Case<ReinforcementRegion>("ReinforcementNumberMode",
                                  [](ReinforcementRegion& r) { FillReinforcement(r, 1); },
                                  {{kRegionValue, 5.13},
                                   {kReinforcementValue1, 2.5},
                                   {kReinforcementValue2, 3.5},
                                   {kReinforcementText1, "R188"}}),
        Case<Tarsel_FemPlatte_KTA_Tragrichtung>("SpanDirection", [](auto& t) { t.Angle = 30.0; },
                                                {{kRegionValue, 30.0}}),
        Case<Tarsel_FemPlatte_KTA_PunktLast>(
            "PointLoad",
            [](auto& p) {
                // Signs pass through, so the negative force and moment stay negative.
                p.Fz = -50.0;
                p.Mx = 12.0;
                p.My = -7.0;
            },
            {{kPointForce, -50.0}, {kPointMomentX, 12.0}, {kPointMomentY, -7.0}}),
        Case<LineLoad>("LineLoadConstant", [](LineLoad& l) { FillLineLoad(l, true); },
                       {{kLineLoadStart, 10.0}, {kLineMomentStart, 2.0}}),
        Case<LineLoad>("LineLoadVarying", [](LineLoad& l) { FillLineLoad(l, false); },
                       {{kLineLoadStart, 10.0},
                        {kLineMomentStart, 2.0},
                        {kLineLoadEnd, 20.0},
                        {kLineMomentEnd, 4.0}}),
        Case<AreaLoad>("AreaLoadUniform",
                       [](AreaLoad& a) {
                           a.Uniform = true;
                           a.Qz = 5.0;
                       },
                       {{kAreaLoad, 5.0}}),
        Case<AreaLoad>("AreaLoadVarying",
                       [](AreaLoad& a) {
                           // Qz is written only for a uniform load; with Uniform false the same
                           // 5.0 produces no value attribute.
                           a.Uniform = false;
                           a.Qz = 5.0;
                       },
                       {}),
        Case<Tarsel_FemPlatte_KTA_TempLast>("TemperatureLoad",
                                            [](auto& t) {
                                                t.Temp1 = 20.0;
                                                t.Temp2 = -5.0;
                                            },
                                            {{kTemperature1, 20.0}, {kTemperature2, -5.0}}),
    };
}

class ElementAttributes : public testing::TestWithParam<AttributeCase> {};

TEST_P(ElementAttributes, OneSetWithRecordValuesAndClassIdentifierInOrder) {
    // Each case must yield one set laid out as the record, then the case's values, then the class
    // identifier string.
    const AttributeCase& c = GetParam();
    auto element = c.makeFilled();
    const CKTA_FreeAttributeSetList sets = c.write(*element);
    ASSERT_EQ(sets.size(), 1u);

    std::vector<int> expectedNumbers{attribute::kElementRecord};
    for (const auto& v : c.values) {
        expectedNumbers.push_back(v.number);
    }
    expectedNumbers.push_back(attribute::kClassIdentifier);
    ASSERT_EQ(NumbersOf(*sets[0]), expectedNumbers);

    const auto& attributes = sets[0]->GetAttributes();
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        // The index is offset by one because attribute 0 is the record.
        const auto& attr = attributes[i + 1];
        SCOPED_TRACE(attr->Number());
        if (const double* number = std::get_if<double>(&c.values[i].value)) {
            auto d = CKTA_SmartPtr<CKTA_FreeDoubleAttribute>::DynamicCast(attr);
            ASSERT_TRUE(d.IsValid()) << "not a number attribute";
            // EXPECT_DOUBLE_EQ allows a few units in the last place, so divided lengths such as
            // 0.24 need not match bit for bit.
            EXPECT_DOUBLE_EQ(d->Value(), *number);
        } else {
            auto s = CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(attr);
            ASSERT_TRUE(s.IsValid()) << "not a text attribute";
            EXPECT_EQ(s->Value(), std::get<std::string>(c.values[i].value));
        }
    }

    // The last attribute must be a text holding the identifier that kElementKind gives for the
    // class.
    auto identifier = CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(attributes.back());
    ASSERT_TRUE(identifier.IsValid());
    EXPECT_EQ(identifier->Value(), c.classIdentifier);

    // The record: the element's own bytes, then zeros up to a multiple of 8.
    auto record = CKTA_SmartPtr<CKTA_FreeByteVecAttribute>::DynamicCast(attributes.front());
    ASSERT_TRUE(record.IsValid());
    const Bytes raw = RawRecord(*element);
    const Bytes& stored = record->Bytes();
    // Together these three bounds fix the stored size as the raw size rounded up to the alignment.
    // A 110-byte record must become 112, not 110 and not 120.
    ASSERT_EQ(stored.size() % attribute::kRecordAlignment, 0u);
    ASSERT_GE(stored.size(), raw.size());
    ASSERT_LT(stored.size() - raw.size(), attribute::kRecordAlignment);
    // The raw bytes lead unchanged, and every byte after them is zero.
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), stored.begin()));
    EXPECT_TRUE(std::all_of(stored.begin() + static_cast<std::ptrdiff_t>(raw.size()), stored.end(),
                            [](BYTE b) { return b == 0; }));
}

TEST_P(ElementAttributes, ReadAttributesRestoresTheRecordIntoAFreshElement) {
    const AttributeCase& c = GetParam();
    auto original = c.makeFilled();
    // The filled element is written into a placement and then read into a fresh one. read returns
    // 0 on success, and equal serialized bytes show that every serialized field came back.
    const Placement placement = PlacementWith(c.write(*original));

    auto loaded = c.makeFresh();
    EXPECT_EQ(c.read(*loaded, placement), 0);
    EXPECT_EQ(RawRecord(*loaded), RawRecord(*original));
}

TEST_P(ElementAttributes, WithoutARecordReadingThrowsAndLeavesTheElementAsConstructed) {
    const AttributeCase& c = GetParam();
    auto filled = c.makeFilled();
    CKTA_FreeAttributeSetList sets = c.write(*filled);
    // Everything but the record stays: the element must not be read from it.
    CKTA_FreeAttributeList rest(sets[0]->GetAttributes().begin() + 1,
                                sets[0]->GetAttributes().end());
    sets[0]->SetAttributes(rest);
    const Placement placement = PlacementWith(sets);

    auto element = c.makeFresh();
    EXPECT_THROW(c.read(*element, placement), CKTA_NullReferenceException);
    // Comparing with a second fresh element shows that nothing was half-read before the throw.
    EXPECT_EQ(RawRecord(*element), RawRecord(*c.makeFresh()));
}

// Each case name becomes the test's suffix, so the names must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryClass, ElementAttributes, testing::ValuesIn(AttributeCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// The record padding, on records of chosen lengths.

// A record of the header (8 bytes) and one text: 9 + text length bytes.
class SizedRecord : public CObject {
public:
    // textLength copies of 'x' make the raw record 9 + textLength bytes long.
    explicit SizedRecord(std::size_t textLength = 0) : text(textLength, 'x') {}
    void Serialize(CArchive& ar) override {
        // When loading, the two header ints are read into this local array and dropped; only text
        // is kept.
        int header[2] = {0, 1};
        femplt::Transfer(ar, header[0]);
        femplt::Transfer(ar, header[1]);
        femplt::Transfer(ar, text);
    }
    std::string text;
};

TEST(RecordPadding, RecordsOf37And40BytesAreStoredAs40AndReadBackAlike) {
    // A 37-byte record needs three zero bytes to reach 40. A 40-byte record is already a multiple
    // of 8 and gets none.
    for (const std::size_t rawLength : {37u, 40u}) {
        SCOPED_TRACE(rawLength);
        // 37 - 9 = 28 characters give the 37-byte record.
        SizedRecord original(rawLength - 9);
        ASSERT_EQ(RawRecord(original).size(), rawLength);

        const Bytes stored = femplt::PaddedElementRecord(original);
        ASSERT_EQ(stored.size(), 40u);
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(rawLength)),
                  RawRecord(original));
        EXPECT_EQ(Bytes(stored.begin() + static_cast<std::ptrdiff_t>(rawLength), stored.end()),
                  Bytes(40 - rawLength, 0));

        // The record ends in padding zeros and the text must still come back. So trailing zeros
        // after the serialized fields do not disturb the read.
        const Placement placement = PlacementWith({SetOf({RecordAttributeOf(original)})});
        SizedRecord loaded;
        EXPECT_EQ(femplt::ReadElementAttributes(loaded, placement), 0);
        EXPECT_EQ(loaded.text, original.text);
    }
}

TEST(RecordPadding, TheEmptySlabRecordOf110BytesIsStoredAs112) {
    Slab slab;
    // A default slab serializes to 110 bytes, and the next multiple of 8 is 14 × 8 = 112.
    ASSERT_EQ(RawRecord(slab).size(), 110u);
    EXPECT_EQ(femplt::PaddedElementRecord(slab).size(), 112u);
}

// ---------------------------------------------------------------------------
// Finding the record among several sets, and records that do not fit.

using Wall = Tarsel_FemPlatte_KTA_Wand;

Wall WallWithThickness(double thickness) {
    Wall wall;
    wall.WallThickness = thickness;
    return wall;
}

TEST(ReadAttributes, TakesTheRecordOfTheFirstSetThatHasOne) {
    Wall first = WallWithThickness(111.0);
    Wall second = WallWithThickness(222.0);
    // This attribute carries the class identifier number but holds text. It sits ahead of the
    // record to show that the search passes over it.
    auto foreign = CKTA_FreeStringAttribute::CreateObj(attribute::kClassIdentifier, "other");

    // Both sets hold a record, and the first set's record wins: 111, not 222.
    Wall fromTwoRecords;
    fromTwoRecords.ReadAttributes(PlacementWith(
        {SetOf({foreign, RecordAttributeOf(first)}), SetOf({RecordAttributeOf(second)})}));
    EXPECT_EQ(fromTwoRecords.WallThickness, 111.0);

    Wall fromSecondSet;
    // When the first set has no record, the search moves on to the next set.
    fromSecondSet.ReadAttributes(
        PlacementWith({SetOf({foreign}), SetOf({RecordAttributeOf(second)})}));
    EXPECT_EQ(fromSecondSet.WallThickness, 222.0);
}

TEST(ReadAttributes, ARecordNumberOnANonByteAttributeCountsAsNoRecord) {
    Wall wall = WallWithThickness(333.0);
    // A record number on a double attribute is not taken as a record. Reading throws as if there
    // were none, and the wall keeps 333.
    auto wrongKind = CKTA_FreeDoubleAttribute::CreateObj(attribute::kElementRecord, 1.0);
    EXPECT_THROW(wall.ReadAttributes(PlacementWith({SetOf({wrongKind})})),
                 CKTA_NullReferenceException);
    EXPECT_EQ(wall.WallThickness, 333.0);
}

TEST(ReadAttributes, ARecordThatBreaksOffRaisesTheArchiveEndOfFile) {
    Wall stored = WallWithThickness(444.0);
    Bytes record = RawRecord(stored);
    record.resize(20); // header and the wall thickness, then the record stops
    auto truncated = CKTA_FreeByteVecAttribute::CreateObj(attribute::kElementRecord, record.data(),
                                                          static_cast<UINT>(record.size()));

    // The element is default-constructed, so a thickness of 444 afterwards can only have come from
    // the record.
    Wall wall;
    try {
        wall.ReadAttributes(PlacementWith({SetOf({truncated})}));
        FAIL() << "no archive error";
    } catch (const CArchiveException& e) {
        // The archive exception passes out of ReadAttributes unchanged, with its cause set to
        // endOfFile.
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(wall.WallThickness, 444.0); // read before the end, as the record rules say
}

TEST(ReadAttributes, AnEmptyPlacementHandleIsANullReference) {
    Wall wall;
    // A default-constructed handle refers to no placement. Reading it throws the same
    // null-reference exception as a missing record does.
    EXPECT_THROW(wall.ReadAttributes(Placement()), CKTA_NullReferenceException);
}

// The reference points follow the placement: moved by (1000, 500) after a
// quarter turn, A (0, 0) lands on (1000, 500) and B (0, 1) on (999, 500).
TEST(ReadAttributes, AreaLoadReferencePointsFollowTheMovedPlacement) {
    AreaLoad exported;
    exported.PointAX = 0.0;
    exported.PointAY = 0.0;
    exported.PointBX = 0.0;
    exported.PointBY = 1.0;
    exported.Qz = 7.0;
    const Placement placement = PlacementWith(exported.WriteAttributes());
    CKTA_GeoMatrix_4x4 move;
    move.Translation(1000.0, 500.0, 0.0);
    CKTA_GeoMatrix_4x4 turn;
    // acos(0) is a quarter turn, π/2. The expected points require the turn to act before the move.
    // B at (0, 1) turns to (-1, 0) and then moves to (999, 500). With the move first, A would land
    // on (-500, 1000).
    turn.RotationAround_Z_Axis(std::acos(0.0));
    move.MatrixProdukt(turn);
    placement->Style()->SetMatrix(move);

    AreaLoad loaded;
    loaded.ReadAttributes(placement);
    EXPECT_NEAR(loaded.PointAX, 1000.0, 1e-9);
    EXPECT_NEAR(loaded.PointAY, 500.0, 1e-9);
    EXPECT_NEAR(loaded.PointBX, 999.0, 1e-9);
    EXPECT_NEAR(loaded.PointBY, 500.0, 1e-9);
    // The load value is not transformed; only the reference points follow the matrix.
    EXPECT_EQ(loaded.Qz, 7.0);
}

// ---------------------------------------------------------------------------

TEST(UpdateFreeAttributes, ReplacesForeignSetsByTheElementsSingleSet) {
    // These are two sets that the load did not write, with attribute numbers 42 and 43.
    auto foreignA = SetOf({CKTA_FreeDoubleAttribute::CreateObj(42, 1.0)});
    auto foreignB = SetOf({CKTA_FreeStringAttribute::CreateObj(43, "b")});
    const Placement placement = PlacementWith({foreignA, foreignB});

    Tarsel_FemPlatte_KTA_TempLast load;
    load.Temp1 = 15.0;
    load.Temp2 = 25.0;
    // UpdateFreeAttributes must drop both foreign sets and leave the single set that
    // WriteAttributes would produce.
    load.UpdateFreeAttributes(placement);

    const auto& sets = placement->GetFreeAttributesStyle()->GetAttributeSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(NumbersOf(*sets[0]),
              (std::vector<int>{attribute::kElementRecord, attribute::kTemperature1,
                                attribute::kTemperature2, attribute::kClassIdentifier}));

    Tarsel_FemPlatte_KTA_TempLast loaded;
    // Reading back 25 shows that the record found is the one written by the update.
    loaded.ReadAttributes(placement);
    EXPECT_EQ(loaded.Temp2, 25.0);
}

} // namespace
