#pragma once

#include "platform/stdgeo/CStdLine3D.h"
#include "support/PointList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

namespace femplt {

using test::Points;

inline std::string Describe(const CStdLine3D& l) {
    std::ostringstream os;
    os << "(" << l.start.x << ", " << l.start.y << ", " << l.start.z << ")-(" << l.end.x << ", "
       << l.end.y << ", " << l.end.z << ")";
    return os.str();
}

// Compares the preview lines in order, coordinate by coordinate, within the
// tolerance.
inline ::testing::AssertionResult LinesNear(const CStdLine3DArray& actual,
                                            std::initializer_list<CStdLine3D> expected,
                                            double tolerance = 1e-9) {
    if (actual.GetSize() != static_cast<int>(expected.size()))
        return ::testing::AssertionFailure()
               << actual.GetSize() << " lines instead of " << expected.size();
    int i = 0;
    for (const CStdLine3D& want : expected) {
        const CStdLine3D& got = actual[i];
        const double a[6] = {got.start.x, got.start.y, got.start.z,
                             got.end.x,   got.end.y,   got.end.z};
        const double b[6] = {want.start.x, want.start.y, want.start.z,
                             want.end.x,   want.end.y,   want.end.z};
        for (int k = 0; k < 6; ++k)
            if (!(std::abs(a[k] - b[k]) <= tolerance))
                return ::testing::AssertionFailure() << "line " << i << " is " << Describe(got)
                                                     << ", expected " << Describe(want);
        ++i;
    }
    return ::testing::AssertionSuccess();
}

// The slab middle at which the previews under test are drawn.
inline constexpr double kLevel = 2775.0;

// An element at that level and the lines its preview appends to.
template <class Element> class MidLevelPreviewTest : public ::testing::Test {
protected:
    MidLevelPreviewTest() { element.SlabMidLevel = kLevel; }
    Element element;
    CStdLine3DArray lines;
};

} // namespace femplt
