// Every element class against its record layout: the exact bytes of a filled
// element, the round trip into a fresh object, and records that break off.

#include "RecordBytes.h"

#include "elements/AllElements.h"
#include "elements/ElementClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

using femplt::test::Bytes;
using femplt::test::LoadRecord;
using femplt::test::RecordBytes;
using femplt::test::StoreRecord;

// One row of the parameterised table: the class the factory must produce, the factory itself and
// the exact bytes its Serialize must write.
struct LayoutCase {
    // Checked against m_lpszClassName before any byte comparison, and reused without its common
    // prefix as the test name.
    const char* className;
    // An element whose persisted fields all differ from their defaults and
    // from each other.
    std::function<std::unique_ptr<CObject>()> makeFilled;
    // Built with RecordBytes; an empty RecordBytes means the class writes nothing at all.
    Bytes expected;
};

// gtest prints a parameter through this overload, so failure messages name the class instead of
// dumping the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.className;
}

// Element must be given explicitly because the generic fill lambda cannot deduce it; each call of
// the returned factory builds a new default element and fills it, so no test shares an object.
template <typename Element>
std::function<std::unique_ptr<CObject>()> Filled(std::function<void(Element&)> fill) {
    return [fill] {
        auto element = std::make_unique<Element>();
        fill(*element);
        // The unique_ptr to Element converts to the unique_ptr to CObject the factory type
        // returns.
        return element;
    };
}

// Used as polygon vertex, position or start; none of its coordinates appears in any expected
// record, so this geometry is never part of a record.
const CStdPoint3D kSomewhere(11.0, 22.0, 33.0);

// Slab heights unlike the defaults. Records that hold them store thickness,
// top level and support height: 220.0, 3000.0, 2700.0; the mid level never.
template <typename Element> void PutOnTestSlab(Element& e) {
    // Set anyway so that a record which did write the mid level would gain an extra double and
    // fail the exact byte comparison.
    e.SlabMidLevel = 99.0;
    e.SlabThickness = 220.0;
    e.SlabTopLevel = 3000.0;
    e.SupportHeight = 2700.0;
}

// Rebuilt on every call and used both to instantiate the suite and by the coverage test. The
// expected items follow the write order, which differs from the order the fields are filled.
std::vector<LayoutCase> LayoutCases() {
    return {
        {"Tarsel_FemPlatte_KTA_Platte", Filled<Tarsel_FemPlatte_KTA_Platte>([](auto& e) {
             e.Polygon.Add(kSomewhere);
             e.Name = "Slab A";
             e.SlabCode = 7;
             e.TopLevel = 3100.5;
             e.SecondLevel = 2900.25;
             e.Thickness = 250.0;
             e.SlabParam1 = 1.5;
             e.SlabParam2 = 2.5;
             e.SlabParam3 = 3.5;
             e.SlabParam4 = 4.5;
             e.SlabParam5 = 5.5;
             e.SlabParam6 = 6.5;
             e.SlabOption = 9;
             e.Bedding = true;
             e.BeddingValue = 12.5;
             e.BeddingModulus = 30000.0;
             e.SlabFlag = true;
             e.Colour = 5;
             e.Text1 = "first";
             e.Text2 = "second";
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Text("Slab A")
             .Int(7)
             .Double(2900.25)
             .Double(3100.5)
             .Double(250.0)
             .Double(1.5)
             .Double(2.5)
             .Double(3.5)
             .Double(4.5)
             .Double(5.5)
             .Double(6.5)
             .Int(9)
             .Bool(true)
             .Double(12.5)
             .Double(30000.0)
             .Bool(true)
             .Text("second")
             .Text("first")
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_Stuetze", Filled<Tarsel_FemPlatte_KTA_Stuetze>([](auto& e) {
             // Position and Colour are absent; the three slab heights follow the three
             // support/spring pairs, EModul follows the heights and the texts come reversed, Text2
             // first.
             e.Shape = 2;
             e.Position = kSomewhere;
             e.B = 310.5;
             e.H = 320.5;
             e.Bi = 110.5;
             e.Hi = 120.5;
             e.Angle = 15.0;
             e.ColumnOption = 4;
             e.ColumnFlag = true;
             e.LagerbedZ = 1;
             e.FederZ = 1000.5;
             e.LagerbedRot1 = 2;
             e.FederRot1 = 2000.5;
             e.LagerbedRot2 = 3;
             e.FederRot2 = 3000.5;
             PutOnTestSlab(e);
             e.Colour = 6;
             e.EModul = 31000.0;
             e.Text1 = "C1";
             e.Text2 = "concrete";
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Int(2)
             .Double(310.5)
             .Double(320.5)
             .Double(110.5)
             .Double(120.5)
             .Double(15.0)
             .Int(4)
             .Bool(true)
             .Int(1)
             .Double(1000.5)
             .Int(2)
             .Double(2000.5)
             .Int(3)
             .Double(3000.5)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Double(31000.0)
             .Text("concrete")
             .Text("C1")
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_Wand", Filled<Tarsel_FemPlatte_KTA_Wand>([](auto& e) {
             // No kind number here: the record starts with WallThickness, and Start, End and
             // Colour are absent.
             e.Start = kSomewhere;
             e.End = CStdPoint3D(1, 2, 3);
             PutOnTestSlab(e);
             e.WallThickness = 240.0;
             e.LagerbedZ = 1;
             e.FederZ = 1000.5;
             e.LagerbedRot1 = 2;
             e.FederRot1 = 2000.5;
             e.LagerbedRot2 = 3;
             e.FederRot2 = 3000.5;
             e.WallOption = 8;
             e.EModul = 31000.0;
             e.Colour = 6;
             e.WallFlag = true;
             e.Text1 = "W1";
             e.Text2 = "masonry";
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Double(240.0)
             .Int(1)
             .Double(1000.5)
             .Int(2)
             .Double(2000.5)
             .Int(3)
             .Double(3000.5)
             .Int(8)
             .Bool(true)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Double(31000.0)
             .Text("masonry")
             .Text("W1")
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_Unterzug", Filled<Tarsel_FemPlatte_KTA_Unterzug>([](auto& e) {
             // Unlike the column and wall, no EModul and no Text2 are written; only Text1 and the
             // label flag follow the heights.
             e.Start = kSomewhere;
             PutOnTestSlab(e);
             e.BeamKind = 1;
             e.B = 300.5;
             e.H = 600.5;
             e.Bm = 1200.5;
             e.FlangeThickness = 180.5;
             e.BeamFactor = 0.75;
             e.BeamValue = 42.5;
             e.LayerDist1 = 35.5;
             e.LayerDist2 = 45.5;
             e.Colour = 3;
             e.Text1 = "B1";
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Int(1)
             .Double(300.5)
             .Double(600.5)
             .Double(1200.5)
             .Double(180.5)
             .Double(0.75)
             .Double(42.5)
             .Double(35.5)
             .Double(45.5)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Text("B1")
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_Bruestung", Filled<Tarsel_FemPlatte_KTA_Bruestung>([](auto& e) {
             // Neither texts nor a label flag: the record ends with the slab heights, 8 + 4 + 64 +
             // 4 + 24 = 104 bytes.
             e.Start = kSomewhere;
             PutOnTestSlab(e);
             e.ParapetKind = 3;
             e.ParapetWidth = 250.5;
             e.D0 = 10.5;
             e.Bm = 20.5;
             e.D1 = 30.5;
             e.Fac = 0.5;
             e.ParapetValue = 40.5;
             e.dso = 50.5;
             e.dsu = 60.5;
             e.ParapetOption = 2;
             e.Colour = 4;
         }),
         RecordBytes()
             .Header()
             .Int(3)
             .Double(250.5)
             .Double(10.5)
             .Double(20.5)
             .Double(30.5)
             .Double(0.5)
             .Double(40.5)
             .Double(50.5)
             .Double(60.5)
             .Int(2)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)},
        {"Tarsel_FemPlatte_KTA_Aussparung", Filled<Tarsel_FemPlatte_KTA_Aussparung>([](auto& e) {
             // Only the option and slab heights: 8 + 4 + 24 = 36 bytes.
             e.Polygon.Add(kSomewhere);
             e.OpeningOption = 5;
             PutOnTestSlab(e);
             e.Colour = 4;
         }),
         RecordBytes().Header().Int(5).Double(220.0).Double(3000.0).Double(2700.0)},
        {"Tarsel_FemPlatte_KTA_Dickenb", Filled<Tarsel_FemPlatte_KTA_Dickenb>([](auto& e) {
             // Same shape as the bedding region below: one double, the heights and the label flag,
             // 41 bytes.
             e.Polygon.Add(kSomewhere);
             e.Thickness = 180.5;
             PutOnTestSlab(e);
             e.Colour = 4;
             e.ShowLabel = true;
         }),
         RecordBytes().Header().Double(180.5).Double(220.0).Double(3000.0).Double(2700.0).Bool(
             true)},
        {"Tarsel_FemPlatte_KTA_Bettungsb", Filled<Tarsel_FemPlatte_KTA_Bettungsb>([](auto& e) {
             e.Polygon.Add(kSomewhere);
             e.BeddingModulus = 50000.5;
             PutOnTestSlab(e);
             e.Colour = 4;
             e.ShowLabel = true;
         }),
         RecordBytes().Header().Double(50000.5).Double(220.0).Double(3000.0).Double(2700.0).Bool(
             true)},
        {"Tarsel_FemPlatte_KTA_Bewehrung", Filled<Tarsel_FemPlatte_KTA_Bewehrung>([](auto& e) {
             // The write order differs from the fill order: ReinMode comes right after the two
             // distances, and ReinCodeOffset is written after ReinValue2.
             e.Polygon.Add(kSomewhere);
             e.ReinIndex = 3;
             e.ReinValue = 1.25;
             e.ReinDist1 = 35.5;
             e.ReinDist2 = 45.5;
             e.ReinMode = 1;
             e.ReinCodeOffset = 4;
             e.ReinValue1 = 5.13;
             e.ReinValue2 = 3.35;
             PutOnTestSlab(e);
             e.Colour = 4;
             e.Text1 = "Q513A";
             e.Text2 = "Q335A";
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Int(3)
             .Double(1.25)
             .Double(35.5)
             .Double(45.5)
             .Int(1)
             .Double(5.13)
             .Double(3.35)
             .Int(4)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Text("Q513A")
             .Text("Q335A")
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_Tragrichtung",
         Filled<Tarsel_FemPlatte_KTA_Tragrichtung>([](auto& e) {
             // Only Text1 is written, after the heights; there is no Text2 item.
             e.Polygon.Add(kSomewhere);
             PutOnTestSlab(e);
             e.Angle = 37.5;
             e.Colour = 4;
             e.Text1 = "span";
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Double(37.5)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Text("span")
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_PunktLast", Filled<Tarsel_FemPlatte_KTA_PunktLast>([](auto& e) {
             // LoadCase is written first, ahead of Fz and the moments, though it is filled after
             // them.
             e.Position = kSomewhere;
             e.Fz = 12.5;
             e.Mx = 3.25;
             e.My = -4.75;
             e.Angle = 30.0;
             e.LoadCase = 2;
             PutOnTestSlab(e);
             e.Colour = 4;
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Int(2)
             .Double(12.5)
             .Double(3.25)
             .Double(-4.75)
             .Double(30.0)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_LinienLast", Filled<Tarsel_FemPlatte_KTA_LinienLast>([](auto& e) {
             // LoadCase first, then the ConstantLoad flag, then both value pairs.
             e.Start = kSomewhere;
             PutOnTestSlab(e);
             e.ConstantLoad = true;
             e.Qz1 = 10.5;
             e.M1 = 1.5;
             e.Qz2 = 20.5;
             e.M2 = 2.5;
             e.LoadCase = 3;
             e.Colour = 4;
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Int(3)
             .Bool(true)
             .Double(10.5)
             .Double(1.5)
             .Double(20.5)
             .Double(2.5)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_FlachenLast", Filled<Tarsel_FemPlatte_KTA_FlachenLast>([](auto& e) {
             // The reference points are written x first for both, AX, BX, then AY, BY, and come
             // after the slab heights, with Q1 to Q3 after them.
             e.Polygon.Add(kSomewhere);
             PutOnTestSlab(e);
             e.Qz = 5.5;
             e.ValueA = 2.5;
             e.ValueB = 4.5;
             e.Uniform = true;
             e.Q1 = 1.25;
             e.Q2 = 2.25;
             e.Q3 = 3.25;
             e.PointAX = 100.5;
             e.PointBX = 200.5;
             e.PointAY = 300.5;
             e.PointBY = 400.5;
             e.LoadCase = 4;
             e.Colour = 4;
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Int(4)
             .Double(5.5)
             .Bool(true)
             .Double(2.5)
             .Double(4.5)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Double(100.5)
             .Double(200.5)
             .Double(300.5)
             .Double(400.5)
             .Double(1.25)
             .Double(2.25)
             .Double(3.25)
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_TempLast", Filled<Tarsel_FemPlatte_KTA_TempLast>([](auto& e) {
             e.Polygon.Add(kSomewhere);
             e.Temp1 = 20.5;
             e.Temp2 = -5.5;
             PutOnTestSlab(e);
             e.LoadCase = 5;
             e.Colour = 4;
             e.ShowLabel = true;
         }),
         RecordBytes()
             .Header()
             .Int(5)
             .Double(20.5)
             .Double(-5.5)
             .Double(220.0)
             .Double(3000.0)
             .Double(2700.0)
             .Bool(true)},
        {"Tarsel_FemPlatte_KTA_ZwangsPunkt", Filled<Tarsel_FemPlatte_KTA_ZwangsPunkt>([](auto& e) {
             // Constraint elements write nothing, even with position, colour and slab heights set.
             e.Colour = 4;
             e.Position = kSomewhere;
             PutOnTestSlab(e);
         }),
         RecordBytes()},
        {"Tarsel_FemPlatte_KTA_ZwangsLinie", Filled<Tarsel_FemPlatte_KTA_ZwangsLinie>([](auto& e) {
             e.Polygon.Add(kSomewhere);
             e.Start = kSomewhere;
             PutOnTestSlab(e);
             e.Colour = 4;
         }),
         RecordBytes()},
        {"Tarsel_FemPlatte_KTA_ZwangsPolygon",
         Filled<Tarsel_FemPlatte_KTA_ZwangsPolygon>([](auto& e) {
             e.Polygon.Add(kSomewhere);
             PutOnTestSlab(e);
             e.Colour = 4;
         }),
         RecordBytes()},
    };
}

// Holds no state; each test reads its row through GetParam.
class RecordLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayout, StoresTheFieldsInRecordOrder) {
    const std::unique_ptr<CObject> element = GetParam().makeFilled();
    // Asserting the class first stops a row whose factory builds the wrong class before its bytes
    // are compared.
    ASSERT_STREQ(element->GetRuntimeClass()->m_lpszClassName, GetParam().className);
    // Whole vectors are compared, so a wrong order, a wrong size or an extra or missing item all
    // fail.
    EXPECT_EQ(StoreRecord(*element), GetParam().expected);
}

TEST_P(RecordLayout, LoadsIntoAFreshObjectAndConsumesExactlyTheRecord) {
    const std::unique_ptr<CObject> source = GetParam().makeFilled();
    // CreateObject yields a default object of the same class, so the load must set every field on
    // its own rather than find it already filled.
    const std::unique_ptr<CObject> fresh(source->GetRuntimeClass()->CreateObject());
    ASSERT_NE(fresh, nullptr);
    // The read position after loading must equal the record length: reading less or more both
    // fail; for the empty constraint records it is 0.
    EXPECT_EQ(LoadRecord(*fresh, GetParam().expected), GetParam().expected.size());
    // Storing again gives the same record only if every persisted field arrived.
    EXPECT_EQ(StoreRecord(*fresh), GetParam().expected);
}

TEST_P(RecordLayout, ARecordThatBreaksOffAnywhereThrowsEndOfFile) {
    const Bytes& record = GetParam().expected;
    // Every proper prefix, from zero bytes up to one short, is tried; for an empty record the loop
    // runs zero times.
    for (std::size_t length = 0; length < record.size(); ++length) {
        // A new object for each length keeps one partial load from affecting the next.
        const std::unique_ptr<CObject> fresh(
            GetParam().makeFilled()->GetRuntimeClass()->CreateObject());
        try {
            LoadRecord(*fresh, Bytes(record.begin(), record.begin() + length));
            // Reached only if loading returned normally; an exception of another type escapes the
            // catch and fails the test.
            ADD_FAILURE() << "no exception at length " << length;
        } catch (const CArchiveException& e) {
            // The cause must be endOfFile, not just any archive exception.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "length " << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllElementClasses, RecordLayout, testing::ValuesIn(LayoutCases()),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        // sizeof the literal counts its terminator, hence the −1; "Tarsel_FemPlatte_KTA_Platte"
        // becomes "Platte", and distinct class names keep the test names distinct.
        return std::string(info.param.className).substr(sizeof("Tarsel_FemPlatte_KTA_") - 1);
    });

} // namespace

namespace {

TEST(RecordLayoutTable, CoversEveryElementClass) {
    // Sets make the comparison ignore order and repeats; a class missing from the table or a row
    // for an unlisted class makes them differ.
    std::set<std::string> covered;
    for (const LayoutCase& c : LayoutCases()) {
        covered.insert(c.className);
    }
    std::set<std::string> all;
    // The registry hands out CRuntimeClass pointers; only their names are compared.
    for (const CRuntimeClass* c : femplt::ElementClasses()) {
        all.insert(c->m_lpszClassName);
    }
    EXPECT_EQ(covered, all);
}

} // namespace
