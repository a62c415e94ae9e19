// Labels of the point load: one text per value, each at a tip of the load
// symbol's cross that the moment arrows leave free.
#include "elements/PunktLast.h"
#include "labels/DescTextPart.h"
#include "labels/LabelFormats.h"
#include "labels/LabelPlacement.h"
#include "labels/LabelText.h"
#include "labels/PointLoadSymbol.h"
#include "labels/TextFormat.h"

#include <cmath>

using femplt::FormatText;
using femplt::LabelFormatOf;
using femplt::LabelKind;

namespace {

// The force goes to the free arm; the moments to the arms a quarter turn to
// either side of it, so that the three texts never share an arm.
constexpr int kMomentXTurns = 1;
constexpr int kMomentYTurns = -1;

femplt::LabelLayout AtSymbolArm(std::string text, const Tarsel_FemPlatte_KTA_PunktLast& load,
                                const femplt::SymbolArm& arm) {
    const auto tips = femplt::PointLoadSymbolPoints(load.Position, load.Angle);
    const femplt::BesideDirection beside = femplt::PlaceBesideDirection(
        tips[static_cast<std::size_t>(arm.index)], arm.directionDegrees);
    // The texts stay horizontal whatever the symbol's turn.
    return {std::move(text), beside.point, beside.startPointDef, 0.0};
}

} // namespace

CKTA_SmartPtr<CKTA_BasisText>
Tarsel_FemPlatte_KTA_PunktLast::CreateDescriptionText2D(NA_FP_Last_DescText_Part part) const {
    const femplt::SymbolArm freeArm = femplt::FreeSymbolArm(Angle, Mx, My);
    switch (part) {
    case DescText_PointForce:
        return femplt::CreateLabelText(
            AtSymbolArm(FormatText(LabelFormatOf(LabelKind::PointForce), Fz), *this, freeArm));
    case DescText_PointMomentX:
        return femplt::CreateLabelText(
            AtSymbolArm(FormatText(LabelFormatOf(LabelKind::PointMomentX), std::abs(Mx)), *this,
                        femplt::TurnSymbolArm(freeArm, kMomentXTurns)));
    case DescText_PointMomentY:
        return femplt::CreateLabelText(
            AtSymbolArm(FormatText(LabelFormatOf(LabelKind::PointMomentY), std::abs(My)), *this,
                        femplt::TurnSymbolArm(freeArm, kMomentYTurns)));
    default:
        // The line load's parts.
        return femplt::NoLabel();
    }
}
