// Labels of the slab and the regions: centred on the outline's vertex mean.
#include "elements/Bettungsb.h"
#include "elements/Bewehrung.h"
#include "elements/Dickenb.h"
#include "elements/Platte.h"
#include "elements/Tragrichtung.h"
#include "labels/CommonLayouts.h"
#include "labels/LabelFormats.h"
#include "labels/TextFormat.h"

using femplt::FormatText;
using femplt::LabelFormatOf;
using femplt::LabelKind;

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Platte::CreateDescriptionText2D() const {
    // Dividing by 10 gives the cm shown, for example Thickness 250 prints as h=25.00 cm. The
    // bedding form adds the modulus unscaled.
    std::string text = Bedding
                           ? FormatText(LabelFormatOf(LabelKind::SlabWithBedding), Text1.c_str(),
                                        Text2.c_str(), Thickness / 10.0, BeddingModulus)
                           : FormatText(LabelFormatOf(LabelKind::Slab), Text1.c_str(),
                                        Text2.c_str(), Thickness / 10.0);
    // An empty polygon gives no layout and therefore no label; every region below behaves the same
    // way.
    return femplt::CreateLabelText(femplt::LabelAtVertexMean(std::move(text), Polygon));
}

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Dickenb::CreateDescriptionText2D() const {
    // Same division by 10 as the slab thickness.
    return femplt::CreateLabelText(femplt::LabelAtVertexMean(
        FormatText(LabelFormatOf(LabelKind::ThicknessRegion), Thickness / 10.0), Polygon));
}

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Bettungsb::CreateDescriptionText2D() const {
    return femplt::CreateLabelText(femplt::LabelAtVertexMean(
        FormatText(LabelFormatOf(LabelKind::BeddingRegion), BeddingModulus), Polygon));
}

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Bewehrung::CreateDescriptionText2D() const {
    std::string text;
    // Mode 0 prints both texts and then ReinValue. Mode 1 prints Text1, then ReinValue1,
    // ReinValue2 and ReinValue; ReinValue comes last in both.
    switch (ReinMode) {
    case 0:
        // The strings go in through c_str because the formats read them with %s.
        text = FormatText(LabelFormatOf(LabelKind::ReinforcementTexts), Text1.c_str(),
                          Text2.c_str(), ReinValue);
        break;
    case 1:
        text = FormatText(LabelFormatOf(LabelKind::ReinforcementValues), Text1.c_str(), ReinValue1,
                          ReinValue2, ReinValue);
        break;
    default:
        // Only the two modes above have a label form.
        return femplt::NoLabel();
    }
    return femplt::CreateLabelText(femplt::LabelAtVertexMean(std::move(text), Polygon));
}

CKTA_SmartPtr<CKTA_BasisText> Tarsel_FemPlatte_KTA_Tragrichtung::CreateDescriptionText2D() const {
    // The angle is printed as stored, with two decimals.
    return femplt::CreateLabelText(femplt::LabelAtVertexMean(
        FormatText(LabelFormatOf(LabelKind::SpanDirection), Text1.c_str(), Angle), Polygon));
}
