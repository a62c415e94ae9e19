// Labels of the line load: its load and moment values, each in a text of its
// own, beside the line and turned to read along it.
#include "elements/LinienLast.h"
#include "labels/CommonLayouts.h"
#include "labels/DescTextPart.h"
#include "labels/LabelFormats.h"
#include "labels/LabelPlacement.h"
#include "labels/TextFormat.h"

#include <cmath>

using femplt::FormatText;
using femplt::LabelFormatOf;
using femplt::LabelKind;

namespace {

// The constant value sits 80 mm beside the middle of the line. The start and end values and
// moments sit 120 mm off their line end along the same left normal, so the start value and the
// start moment share one insertion point and differ only in their start point def.
constexpr double kConstantLoadDistance = 80.0;
constexpr double kEndValueDistance = 120.0;
constexpr int kLoadValueStartPoint = 2;
constexpr int kTurnedMomentStartPoint = 4;
constexpr int kMomentStartPoint = 3;
// Moments below this are shown as their amount on the other side.
constexpr double kTurnedMomentLimit = -0.05;

// Places a text at the start or end point, moved along the line's left normal and turned to the
// reading angle, with the host start point passed in.
femplt::LabelLayout AtLineEnd(std::string text, const CStdPoint3D& start, const CStdPoint3D& end,
                              bool atStart, int startPointDef) {
    const femplt::LineReading reading = femplt::ReadLine(start, end);
    return {std::move(text),
            femplt::AlongNormal(femplt::InPlan(atStart ? start : end), reading, kEndValueDistance),
            startPointDef, reading.angle};
}

} // namespace

CKTA_SmartPtr<CKTA_BasisText>
Tarsel_FemPlatte_KTA_LinienLast::CreateDescriptionText2D(NA_FP_Last_DescText_Part part) const {
    // On a reversed line both moment texts always take the turned form with the moment's amount.
    const bool reversed = femplt::ReadLine(Start, End).reversed;
    switch (part) {
    case DescText_LineLoadStart:
        if (ConstantLoad)
            return femplt::CreateLabelText(
                femplt::LabelAlongLine(FormatText(LabelFormatOf(LabelKind::LineLoadConstant), Qz1),
                                       Start, End, kConstantLoadDistance));
        // A varying load's start value stands at the line's start point.
        return femplt::CreateLabelText(
            AtLineEnd(FormatText(LabelFormatOf(LabelKind::LineLoadStart), Qz1), Start, End, true,
                      kLoadValueStartPoint));
    case DescText_LineLoadEnd:
        // A constant load shows its one value in the start text.
        if (ConstantLoad)
            return femplt::NoLabel();
        return femplt::CreateLabelText(
            AtLineEnd(FormatText(LabelFormatOf(LabelKind::LineLoadEnd), Qz2), Start, End, false,
                      kLoadValueStartPoint));
    case DescText_LineMomentStart:
        // Example: M1 = -0.04 on an unreversed line is not below -0.05, so it prints as "m1=-0.04"
        // with start point 3. M1 = -0.06 prints as "m1=0.06" under the turned key with start point
        // 4.
        if (M1 < kTurnedMomentLimit || reversed)
            return femplt::CreateLabelText(
                AtLineEnd(FormatText(LabelFormatOf(LabelKind::LineMomentStartTurned), std::abs(M1)),
                          Start, End, true, kTurnedMomentStartPoint));
        return femplt::CreateLabelText(
            AtLineEnd(FormatText(LabelFormatOf(LabelKind::LineMomentStart), M1), Start, End, true,
                      kMomentStartPoint));
    case DescText_LineMomentEnd:
        // Same rule as the start moment, placed at the end point.
        if (M2 < kTurnedMomentLimit || reversed)
            return femplt::CreateLabelText(
                AtLineEnd(FormatText(LabelFormatOf(LabelKind::LineMomentEndTurned), std::abs(M2)),
                          Start, End, false, kTurnedMomentStartPoint));
        return femplt::CreateLabelText(
            AtLineEnd(FormatText(LabelFormatOf(LabelKind::LineMomentEnd), M2), Start, End, false,
                      kMomentStartPoint));
    default:
        // The point load's parts.
        return femplt::NoLabel();
    }
}
