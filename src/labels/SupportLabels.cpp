// Labels of the column (up and right of it) and of the wall and the downstand
// beam (beside their axis, clear of their plan width).
#include "elements/Stuetze.h"
#include "elements/Unterzug.h"
#include "elements/Wand.h"
#include "labels/CommonLayouts.h"
#include "labels/LabelFormats.h"
#include "labels/LabelPlacement.h"
#include "labels/TextFormat.h"

using femplt::FormatText;
using femplt::LabelFormatOf;
using femplt::LabelKind;

namespace {
// Start point for the column label, which stands up and right of the column by the larger of B and
// H.
constexpr int kColumnStartPoint = 1;
// Gap between a line element's plan outline and its label.
constexpr double kClearance = 80.0;
} // namespace

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Stuetze::CreateDescriptionText2D() const {
    const char* text1 = Text1.c_str();
    const char* text2 = Text2.c_str();
    std::string text;
    // The circular forms print only H and Hi as diameters; B and Bi stay out of their text.
    switch (Shape) {
    case kRectangle:
        // Example: B = 300 and H = 400 print as "b/h=30.00 cm/40.00 cm".
        text =
            FormatText(LabelFormatOf(LabelKind::ColumnRectangle), text1, text2, B / 10.0, H / 10.0);
        break;
    case kCircle:
        text = FormatText(LabelFormatOf(LabelKind::ColumnCircle), text1, text2, H / 10.0);
        break;
    case kHollowRectangle:
        text = FormatText(LabelFormatOf(LabelKind::ColumnHollowRectangle), text1, text2, B / 10.0,
                          H / 10.0, Bi / 10.0, Hi / 10.0);
        break;
    case kHollowCircle:
        text = FormatText(LabelFormatOf(LabelKind::ColumnHollowCircle), text1, text2, H / 10.0,
                          Hi / 10.0);
        break;
    default:
        // A section form without a label form.
        return femplt::NoLabel();
    }
    // The offset uses B and H for every shape, including circles. The empty angle leaves the host
    // default.
    return femplt::CreateLabelText(femplt::LabelLayout{
        std::move(text), femplt::ColumnLabelPoint(Position, B, H), kColumnStartPoint, {}});
}

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Wand::CreateDescriptionText2D() const {
    // The label sits half the thickness plus 80 mm off the axis, for example 240 / 2 + 80 = 200
    // mm, left of the reading direction.
    return femplt::CreateLabelText(
        femplt::LabelAlongLine(FormatText(LabelFormatOf(LabelKind::Wall), Text1.c_str(),
                                          Text2.c_str(), WallThickness / 10.0),
                               Start, End, WallThickness / 2.0 + kClearance));
}

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Unterzug::CreateDescriptionText2D() const {
    // The distance comes from Bm, not B, for example Bm = 1000 gives 580 mm from the axis.
    return femplt::CreateLabelText(
        femplt::LabelAlongLine(FormatText(LabelFormatOf(LabelKind::DownstandBeam), Text1.c_str(),
                                          B / 10.0, H / 10.0, Bm / 10.0),
                               Start, End, Bm / 2.0 + kClearance));
}
