// The multi-part line load: one placement per segment with the values
// interpolated along the polyline.

#include "ExportReadBack.h"

#include "elements/LinienLast.h"
#include "hostdb/LineLoadSegments.h"
#include "support/PointList.h"
#include "support/ScopedDrawing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace femplt::test;
using femplt::LineLoadValues;

// Three collinear points with segments of length 1 and 3.
const CStdPoint3DArray kWorkedCase = Points({{0, 0}, {1, 0}, {4, 0}});

struct SplitCase {
    const char* name;
    CStdPoint3DArray points;
    LineLoadValues values;
    bool constant;
    std::vector<LineLoadValues> expected;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitLineLoad : public testing::TestWithParam<SplitCase> {};

// Each segment i runs from point i to point i + 1, so n points give n - 1 segments. The start
// values sit at the segment's first point and the end values at its second.
TEST_P(SplitLineLoad, GivesEachSegmentTheValuesAtItsEnds) {
    const SplitCase& c = GetParam();
    const auto segments = femplt::SplitLineLoad(c.points, c.values, c.constant);
    ASSERT_EQ(segments.size(), c.expected.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(segments[i].start, c.points[static_cast<int>(i)]);
        EXPECT_EQ(segments[i].end, c.points[static_cast<int>(i) + 1]);
        EXPECT_DOUBLE_EQ(segments[i].values.qz1, c.expected[i].qz1);
        EXPECT_DOUBLE_EQ(segments[i].values.qz2, c.expected[i].qz2);
        EXPECT_DOUBLE_EQ(segments[i].values.m1, c.expected[i].m1);
        EXPECT_DOUBLE_EQ(segments[i].values.m2, c.expected[i].m2);
    }
}

// Worked case: the plan length is 4 and the first segment ends at 1/4 of it. There qz = 10 + 40 ×
// 1/4 = 20 and m = 2 + 4 × 1/4 = 3, which the second segment then starts from. With the constant
// flag, every segment keeps 10 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLineLoad,
    testing::Values(
        SplitCase{"varying", kWorkedCase, {10, 50, 2, 6}, false, {{10, 20, 2, 3}, {20, 50, 3, 6}}},
        SplitCase{"constant", kWorkedCase, {10, 50, 2, 6}, true, {{10, 10, 2, 2}, {10, 10, 2, 2}}},
        // No length: divided by 1.0, every value stays at the start value.
        SplitCase{"zero length",
                  Points({{5, 5}, {5, 5, 100}, {5, 5}}),
                  {10, 50, 2, 6},
                  false,
                  {{10, 10, 2, 2}, {10, 10, 2, 2}}},
        // Only the plan length counts.
        SplitCase{"plan length",
                  Points({{0, 0, 0}, {3, 4, 1000}}),
                  {0, 10, 0, 0},
                  false,
                  {{0, 10, 0, 0}}},
        SplitCase{"one point", Points({{0, 0}}), {10, 50, 0, 0}, false, {}}),
    [](const testing::TestParamInfo<SplitCase>& info) {
        // gtest test names may not contain spaces, so "zero length" becomes "zero_length".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

class LineLoadExport : public testing::Test {
protected:
    // Gives each test its own drawing. StoredPlacements reads that drawing's database.
    femplt::ScopedDrawing drawing;

    // The values 10 to 50 and 2 to 6 match the worked case in the split table, so the stored
    // records can be checked against the same numbers.
    static Tarsel_FemPlatte_KTA_LinienLast Load(bool constant) {
        Tarsel_FemPlatte_KTA_LinienLast load;
        load.Qz1 = 10.0;
        load.Qz2 = 50.0;
        load.M1 = 2.0;
        load.M2 = 6.0;
        load.ConstantLoad = constant;
        return load;
    }

    // The values each stored segment's record carries, in storage order.
    std::vector<LineLoadValues> StoredValues() const {
        std::vector<LineLoadValues> values;
        for (const Placement& placement : StoredPlacements(drawing.Database())) {
            Tarsel_FemPlatte_KTA_LinienLast load;
            // Reads each placement's stored attributes into a fresh element, so the values come
            // from the stored record rather than from the exported element.
            load.ReadAttributes(placement);
            values.push_back({load.Qz1, load.Qz2, load.M1, load.M2});
        }
        return values;
    }
};

// Compares all four values exactly, with no tolerance.
MATCHER_P4(ValuesAre, qz1, qz2, m1, m2, "") {
    return arg.qz1 == qz1 && arg.qz2 == qz2 && arg.m1 == m1 && arg.m2 == m2;
}

TEST_F(LineLoadExport, WorkedCaseStoresOneLoadPerSegment) {
    Tarsel_FemPlatte_KTA_LinienLast load = Load(false);
    // Returns 0 for this export.
    EXPECT_EQ(load.ExportInKTA(kWorkedCase), 0);

    EXPECT_THAT(StoredValues(),
                testing::ElementsAre(ValuesAre(10, 20, 2, 3), ValuesAre(20, 50, 3, 6)));
    // The element keeps the values it was given.
    EXPECT_EQ(load.Qz1, 10.0);
    EXPECT_EQ(load.Qz2, 50.0);
    EXPECT_EQ(load.M1, 2.0);
    EXPECT_EQ(load.M2, 6.0);
    // Each segment's geometry is its own piece of the polyline.
    const auto placements = StoredPlacements(drawing.Database());
    ASSERT_EQ(placements.size(), 2u);
    // The second placement's body runs from point 2 to point 3 of the polyline, x = 1 to 4.
    EXPECT_EQ(PointsOf(*SlideBody(*placements[1]->GetMacro(), 0)),
              (std::vector<CStdPoint3D>{{1, 0, 2750}, {4, 0, 2750}}));
}

TEST_F(LineLoadExport, ConstantLoadCarriesTheStartValueEverywhere) {
    Tarsel_FemPlatte_KTA_LinienLast load = Load(true);
    load.ExportInKTA(kWorkedCase);
    EXPECT_THAT(StoredValues(),
                testing::ElementsAre(ValuesAre(10, 10, 2, 2), ValuesAre(10, 10, 2, 2)));
}

TEST_F(LineLoadExport, WithCommonDataReturnsTheSegmentsInOrderAndWritesTheSettings) {
    Tarsel_FemPlatte_KTA_LinienLast load = Load(false);
    auto set = CKTA_FreeAttributeSet::CreateObj();
    set->AddAttribute(CKTA_FreeDoubleAttribute::CreateObj(42, 1.5));
    // Passes one attribute set holding a double attribute, 42 = 1.5. The identifiers come back in
    // the same order as the stored placements.
    const std::vector<CKTA_UUID> identifiers = load.ExportInKTAWithCommonData(kWorkedCase, {set});

    const auto placements = StoredPlacements(drawing.Database());
    ASSERT_EQ(identifiers.size(), 2u);
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(identifiers[0], placements[0]->GetKTA_UUID());
    EXPECT_EQ(identifiers[1], placements[1]->GetKTA_UUID());
    // Only one group element is stored for the two segments.
    EXPECT_EQ(StoredCount(drawing.Database(), CKTA_BasisElementGroup::ExtractRuntimeClass()), 1u);
}

} // namespace
