/*
 * Checks that each preview method of openings, walls and circular columns appends to the caller's
 * array. An existing line stays first, and a second call adds exactly the lines of the first call
 * again, in the same order.
 */
#include "PreviewMatchers.h"
#include "ScopedInputAngle.h"
#include "elements/Aussparung.h"
#include "elements/Stuetze.h"
#include "elements/Wand.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace femplt {
namespace {

// Previews never empty the caller's array: a second call adds the same lines
// again after the first ones, and lines already there stay.
TEST(PreviewAppend, SecondCallDoublesTheLines) {
    ScopedInputAngle angle(0.0);
    Tarsel_FemPlatte_KTA_Aussparung opening;
    Tarsel_FemPlatte_KTA_Wand wall;
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Shape = Tarsel_FemPlatte_KTA_Stuetze::kCircle;
    const CStdPoint3DArray points = Points({{0, 0}, {1000, 0}});
    const CStdPoint3D cursor(1000, 800);

    // Each entry calls one preview with fixed inputs, so repeated calls must give equal lines.
    const std::vector<std::function<void(CStdLine3DArray&)>> previews = {
        [&](CStdLine3DArray& l) {
            opening.CreatePreview(Points({{0, 0}}), cursor, l);
        },
        [&](CStdLine3DArray& l) { opening.CreatePreviewFixed(points, l); },
        [&](CStdLine3DArray& l) { wall.CreatePreview(points, cursor, l); },
        [&](CStdLine3DArray& l) { wall.CreatePreviewFixed(points, l); },
        [&](CStdLine3DArray& l) { column.CreatePreview(0, l); },
    };
    const CStdLine3D existing(1, 2, 3, 4, 5, 6);
    for (std::size_t k = 0; k < previews.size(); ++k) {
        CStdLine3DArray lines;
        lines.Add(existing);
        previews[k](lines);
        // The number of lines added by the first call. It must be above zero, or the doubling
        // check would prove nothing.
        const int once = lines.GetSize() - 1;
        ASSERT_GT(once, 0) << k;
        previews[k](lines);
        ASSERT_EQ(lines.GetSize(), 1 + 2 * once) << k;
        EXPECT_EQ(lines[0], existing) << k;
        for (int i = 1; i <= once; ++i)
            EXPECT_EQ(lines[i], lines[i + once]) << k << " line " << i;
    }
}

} // namespace
} // namespace femplt
