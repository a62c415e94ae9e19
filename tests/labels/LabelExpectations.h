#pragma once

#include "platform/kta/CKTA_BasisText.h"
#include "platform/kta/CKTA_SmartPtr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace femplt::test {

// Positions carry the single-precision rounding of the host's angles; 1e-4 mm
// is far below anything a drawing shows and far above that noise.
inline constexpr double kPositionTolerance = 1e-4;

struct ExpectedLabel {
    std::string text;
    double x = 0.0;
    double y = 0.0;
    int startPointDef = 0;
    std::optional<double> angle; // radians; none: left at the host default
};

inline void ExpectLabel(const CKTA_SmartPtr<CKTA_BasisText>& label, const ExpectedLabel& expected) {
    ASSERT_TRUE(label.IsValid());
    EXPECT_EQ(label->GetText(), expected.text);
    EXPECT_NEAR(label->GetInsertionPoint()->X(), expected.x, kPositionTolerance);
    EXPECT_NEAR(label->GetInsertionPoint()->Y(), expected.y, kPositionTolerance);
    const auto style = label->Style();
    EXPECT_EQ(style->StartPointDef(), expected.startPointDef);
    EXPECT_EQ(style->HasTextAngle(), expected.angle.has_value());
    if (expected.angle) {
        EXPECT_NEAR(style->TextAngle().GetRad(), *expected.angle, 1e-12);
    }
}

} // namespace femplt::test
