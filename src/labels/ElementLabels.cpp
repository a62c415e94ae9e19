/*
 * Collects the label texts of the loads whose labels come in several parts. Each part is asked for
 * its host text, and only non-empty texts are kept, in the order the parts are asked.
 */
#include "labels/ElementLabels.h"

#include "elements/FlachenLast.h"
#include "elements/LinienLast.h"
#include "elements/PunktLast.h"
#include "labels/DescTextPart.h"

namespace {

void AddLabel(femplt::LabelTextList& texts, const CKTA_SmartPtr<CKTA_BasisText>& text) {
    // A part that returns no label (an empty pointer) is dropped, so the list may hold fewer texts
    // than the parts asked for.
    if (text)
        texts.push_back(text);
}

} // namespace

femplt::LabelTextList femplt::CreateDescriptionTexts(const Tarsel_FemPlatte_KTA_PunktLast& load) {
    LabelTextList texts;
    if (load.Fz != 0.0)
        AddLabel(texts, load.CreateDescriptionText2D(DescText_PointForce));
    if (load.Mx != 0.0)
        AddLabel(texts, load.CreateDescriptionText2D(DescText_PointMomentX));
    if (load.My != 0.0)
        AddLabel(texts, load.CreateDescriptionText2D(DescText_PointMomentY));
    return texts;
}

femplt::LabelTextList femplt::CreateDescriptionTexts(const Tarsel_FemPlatte_KTA_LinienLast& load) {
    // A varying line load always shows both its start and end values, even when they are 0. A
    // constant one shows its single value only when Qz1 is not 0.
    const bool varying = !load.ConstantLoad;
    LabelTextList texts;
    if (load.Qz1 != 0.0 || varying)
        AddLabel(texts, load.CreateDescriptionText2D(DescText_LineLoadStart));
    if (varying)
        AddLabel(texts, load.CreateDescriptionText2D(DescText_LineLoadEnd));
    // A varying load shows both moments as soon as one of them is set.
    if (load.M1 != 0.0 || (varying && load.M2 != 0.0))
        AddLabel(texts, load.CreateDescriptionText2D(DescText_LineMomentStart));
    // Example: with M1 = 0 and M2 = 3, a varying load gets both moment texts, a constant load only
    // the end one.
    if (load.M2 != 0.0 || (varying && load.M1 != 0.0))
        AddLabel(texts, load.CreateDescriptionText2D(DescText_LineMomentEnd));
    return texts;
}

femplt::LabelTextList femplt::CreateDescriptionTexts(Tarsel_FemPlatte_KTA_FlachenLast& load) {
    constexpr int uniformCorner = -1;
    LabelTextList texts;
    if (load.Uniform) {
        AddLabel(texts, load.CreateDescriptionText2D(uniformCorner));
        return texts;
    }
    // Filling OutlineLoadValues first lets each corner text read its value instead of falling back
    // to LoadValueAt; this is why the load is taken non-const.
    load.ComputeOutlineLoadValues();
    for (int corner = 0; corner < load.Polygon.GetSize(); ++corner)
        AddLabel(texts, load.CreateDescriptionText2D(corner));
    return texts;
}
