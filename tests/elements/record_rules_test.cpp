// The rules all element records share, shown on the classes where they bite.

#include "RecordBytes.h"

#include "elements/AllElements.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

using femplt::test::Bytes;
using femplt::test::LoadRecord;
using femplt::test::RecordBytes;
using femplt::test::StoreRecord;

// Sizes of default elements whose texts are empty, each text costing only its one length byte; for
// example the opening is 8 header + 4 option + 24 for three heights = 36.
TEST(RecordSize, FreshElementsWithEmptyTexts) {
    const struct {
        CRuntimeClass* elementClass;
        std::size_t size;
    } cases[] = {
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Platte), 110},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Stuetze), 128},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Wand), 92},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Unterzug), 102},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Bruestung), 104},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Aussparung), 36},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Dickenb), 41},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Bettungsb), 41},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Bewehrung), 87},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Tragrichtung), 42},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_PunktLast), 69},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_LinienLast), 70},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_FlachenLast), 118},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_TempLast), 53},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsPunkt), 0},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsLinie), 0},
        {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsPolygon), 0},
    };
    for (const auto& c : cases) {
        // CreateObject gives the default state, the same state the load tests start from.
        const std::unique_ptr<CObject> element(c.elementClass->CreateObject());
        EXPECT_EQ(StoreRecord(*element).size(), c.size) << c.elementClass->m_lpszClassName;
    }
}

TEST(RecordSize, TextsAddTheirLengthAndPrefix) {
    Tarsel_FemPlatte_KTA_Platte slab;
    slab.Name = "abc";
    const Bytes record = StoreRecord(slab);
    // Name sits right after the 8-byte header, so "abc" adds three bytes to 110 and appears at
    // offsets 8 to 11 as prefix 3 then the letters.
    ASSERT_EQ(record.size(), 113u);
    EXPECT_EQ(Bytes(record.begin() + 8, record.begin() + 12), (Bytes{3, 'a', 'b', 'c'}));

    // From 255 characters on the prefix takes three bytes.
    slab.Name = std::string(254, 'x');
    // At 254 characters the prefix is still one byte: 110 − 1 + 1 + 254.
    EXPECT_EQ(StoreRecord(slab).size(), 110u + 254u);
    slab.Name = std::string(255, 'x');
    const Bytes longRecord = StoreRecord(slab);
    // At 255 the prefix becomes the byte FF followed by the length 255 as two bytes FF 00, two
    // more than the short form.
    ASSERT_EQ(longRecord.size(), 110u + 2u + 255u);
    EXPECT_EQ(Bytes(longRecord.begin() + 8, longRecord.begin() + 11), (Bytes{0xFF, 0xFF, 0x00}));
    Tarsel_FemPlatte_KTA_Platte loaded;
    // Loading must read the three-byte form back to the same 255 characters.
    LoadRecord(loaded, longRecord);
    EXPECT_EQ(loaded.Name, slab.Name);
}

TEST(RecordHeader, AnyHeaderValuesLoadAsIfTheyWereZeroAndOne) {
    Tarsel_FemPlatte_KTA_Tragrichtung source;
    source.Angle = 45.0;
    source.Text1 = "main";
    // Header values 5 and −9 replace the stored 0 and 1, and the rest of the record is copied from
    // offset 8 on.
    Bytes odd = RecordBytes().Int(5).Int(-9);
    const Bytes stored = StoreRecord(source);
    odd.insert(odd.end(), stored.begin() + 8, stored.end());

    Tarsel_FemPlatte_KTA_Tragrichtung loaded;
    EXPECT_EQ(LoadRecord(loaded, odd), odd.size());
    // Storing again writes 0 and 1, so the header values read are not kept.
    EXPECT_EQ(StoreRecord(loaded), stored);
}

TEST(RecordBool, AnyNonZeroByteLoadsAsTrue) {
    Tarsel_FemPlatte_KTA_Platte slab;
    Bytes record = StoreRecord(slab);
    // Offset of the bedding flag in a default slab: 8 header, 1 for the empty Name, 4 SlabCode,
    // nine doubles, 4 SlabOption, giving 89.
    const std::size_t beddingOffset = 8 + 1 + 4 + 9 * 8 + 4;
    ASSERT_EQ(record[beddingOffset], 0);
    record[beddingOffset] = 2;
    LoadRecord(slab, record);
    EXPECT_TRUE(slab.Bedding);
    // A loaded 2 is written back as 1.
    EXPECT_EQ(StoreRecord(slab)[beddingOffset], 1);
}

TEST(RecordLoad, LeavesFieldsOutsideTheRecordAsTheyWere) {
    Tarsel_FemPlatte_KTA_Platte source;
    source.Polygon.Add(CStdPoint3D(1, 2, 3));
    source.Colour = 7;
    source.Thickness = 300.0;
    Tarsel_FemPlatte_KTA_Platte slab;
    LoadRecord(slab, StoreRecord(source));
    // Thickness is in the record, so the loaded slab gets 300; Polygon and Colour are not, so they
    // keep the loaded slab's own defaults, not the source's values.
    EXPECT_EQ(slab.Thickness, 300.0);
    EXPECT_EQ(slab.Polygon.GetSize(), 0);
    EXPECT_EQ(slab.Colour, 1);

    // The opening holds no label flag, so nothing past its slab heights moves.
    Tarsel_FemPlatte_KTA_Aussparung opening;
    opening.Colour = 9;
    opening.SlabMidLevel = 5.0;
    opening.Polygon.Add(CStdPoint3D(4, 5, 6));
    // A default opening's record is loaded over one holding changed values.
    LoadRecord(opening, StoreRecord(*std::make_unique<Tarsel_FemPlatte_KTA_Aussparung>()));
    EXPECT_EQ(opening.Colour, 9);
    EXPECT_EQ(opening.SlabMidLevel, 5.0);
    EXPECT_EQ(opening.Polygon.GetSize(), 1);
}

TEST(RecordLoad, ARecordThatBreaksOffKeepsTheFieldsReadSoFar) {
    Tarsel_FemPlatte_KTA_Platte source;
    source.Name = "cut";
    source.SlabCode = 4;
    source.SecondLevel = 1.0;
    source.TopLevel = 2.0;
    source.Thickness = 3.0;
    Bytes record = StoreRecord(source);
    // 8 header, 4 for the prefixed "cut", 4 SlabCode and two doubles: 32 bytes, so reading stops
    // at Thickness.
    record.resize(8 + 4 + 4 + 8 + 8); // up to and including TopLevel

    Tarsel_FemPlatte_KTA_Platte slab;
    EXPECT_THROW(LoadRecord(slab, record), CArchiveException);
    EXPECT_EQ(slab.Name, "cut");
    EXPECT_EQ(slab.SlabCode, 4);
    EXPECT_EQ(slab.SecondLevel, 1.0);
    EXPECT_EQ(slab.TopLevel, 2.0);
    // Fields are assigned as they are read, so the ones before the cut hold the source's values
    // and Thickness keeps the default 200.
    EXPECT_EQ(slab.Thickness, 200.0);
}

// The shape or kind number is the third item but is assigned last, so a record
// that breaks off never pairs a new shape with old dimensions.
template <typename Element>
void ExpectKindChangesOnlyWithACompleteRecord(int Element::*kind, int value,
                                              double Element::*dimension) {
    // Names the class in any failure from the three calls below.
    SCOPED_TRACE(Element::GetThisClass()->m_lpszClassName);
    Element source;
    source.*kind = value;
    source.*dimension = 450.0;
    const Bytes record = StoreRecord(source);

    Element loaded;
    // With only the last byte missing, the dimension read early arrives as 450 while the kind
    // keeps its default, taken here to be 0.
    EXPECT_THROW(LoadRecord(loaded, Bytes(record.begin(), record.end() - 1)), CArchiveException);
    EXPECT_EQ(loaded.*dimension, 450.0);
    EXPECT_EQ(loaded.*kind, 0);
    LoadRecord(loaded, record);
    // Only a complete load assigns the kind.
    EXPECT_EQ(loaded.*kind, value);
}

TEST(RecordLoad, ShapeAndKindChangeOnlyWithACompleteRecord) {
    ExpectKindChangesOnlyWithACompleteRecord(&Tarsel_FemPlatte_KTA_Stuetze::Shape, 3,
                                             &Tarsel_FemPlatte_KTA_Stuetze::B);
    ExpectKindChangesOnlyWithACompleteRecord(&Tarsel_FemPlatte_KTA_Unterzug::BeamKind, 1,
                                             &Tarsel_FemPlatte_KTA_Unterzug::B);
    ExpectKindChangesOnlyWithACompleteRecord(&Tarsel_FemPlatte_KTA_Bruestung::ParapetKind, 2,
                                             &Tarsel_FemPlatte_KTA_Bruestung::ParapetWidth);
}

TEST(RecordLayout, ThicknessAndBeddingRegionsWriteIdenticalBytes) {
    Tarsel_FemPlatte_KTA_Dickenb thickness;
    thickness.Thickness = 240.0;
    thickness.ShowLabel = true;
    Tarsel_FemPlatte_KTA_Bettungsb bedding;
    bedding.BeddingModulus = 240.0;
    bedding.ShowLabel = true;
    // Both write the header, a 240.0, the same default heights and a set flag; the records carry
    // no class tag, so the bytes match.
    EXPECT_EQ(StoreRecord(thickness), StoreRecord(bedding));
}

TEST(RecordLayout, ConstraintElementsNeitherWriteNorConsumeBytes) {
    for (CRuntimeClass* constraintClass : {RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsPunkt),
                                           RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsLinie),
                                           RUNTIME_CLASS(Tarsel_FemPlatte_KTA_ZwangsPolygon)}) {
        SCOPED_TRACE(constraintClass->m_lpszClassName);
        const std::unique_ptr<CObject> element(constraintClass->CreateObject());
        EXPECT_TRUE(StoreRecord(*element).empty());

        // A following item reads as if the constraint element were not there.
        Bytes bytes = RecordBytes().Int(42);
        // An archive is opened directly rather than through LoadRecord so the same archive can
        // read on after Serialize returns.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        element->Serialize(ar);
        int next = 0;
        ar >> next;
        EXPECT_EQ(next, 42);
    }
}

} // namespace
