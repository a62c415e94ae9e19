// Rebuilding a placed element: a new macro from the element's current data,
// the user's styles and foreign texts kept, the old macro and labels deleted
// unless something else refers to them.

#include "ExportReadBack.h"

#include "elements/FlachenLast.h"
#include "elements/Platte.h"
#include "elements/PunktLast.h"
#include "hostdb/MacroAssembly.h"
#include "platform/kta/CKTA_BasisFilling.h"
#include "platform/kta/Drawing.h"
#include "support/ScopedDrawing.h"

#include <gtest/gtest.h>

namespace {

using namespace femplt::test;

const CKTA_Color kUserColour{12, 34, 56, 255};
constexpr int kUserLayer = 9;
const char* const kForeignText = "&TOTHER-NOTE&Tkeep me";

CStdPoint3DArray Square(double size) {
    CStdPoint3DArray outline;
    outline.Add({0, 0});
    outline.Add({size, 0});
    outline.Add({size, size});
    outline.Add({0, size});
    return outline;
}

std::int64_t ObjectRows(const CKTA_SmartPtr<CKTA_Database>& database) {
    femplt::kta::Statement count = database->GetDrawing().Prepare("SELECT COUNT(*) FROM objects");
    EXPECT_TRUE(count.Step());
    return count.Int(0);
}

class UpdateMacroplacement : public testing::Test {
protected:
    femplt::ScopedDrawing drawing;
    const CKTA_SmartPtr<CKTA_Database>& Db() const { return drawing.Database(); }

    static Tarsel_FemPlatte_KTA_Platte Slab() {
        Tarsel_FemPlatte_KTA_Platte slab;
        slab.Polygon = Square(4000);
        slab.Thickness = 200.0;
        slab.TopLevel = 3000.0;
        slab.Text1 = "S1";
        slab.ShowLabel = true;
        return slab;
    }

    // What a user does in the host: gives the body and the plan symbol a pen of
    // their own and adds a text of their own to the placement.
    void Personalise(const Placement& placement) {
        const auto macro = placement->GetMacro();
        for (const auto& slide : macro->GetMacroSlides()) {
            for (const auto& object : slide->GetObjects()) {
                object->GetCommonStyle()->SetColor(kUserColour);
                object->GetCommonStyle()->SetLayer(kUserLayer);
            }
        }
        Db()->StoreObject(macro);
        auto text = CKTA_BasisText::CreateObj();
        text->SetText(kForeignText);
        placement->AddOwnedObject(text);
        Db()->StoreObject(placement);
    }

    template <class E> void Rebuild(E& element, const Placement& placement) {
        CKTA_Transaction transaction;
        transaction.StartTransaction(Db(), 0);
        EXPECT_EQ(element.UpdateMacroplacement(Db(), placement), 0);
        transaction.Commit();
    }
};

TEST_F(UpdateMacroplacement, BuildsANewMacroWithTheUsersStylesAndDeletesTheOldOne) {
    Tarsel_FemPlatte_KTA_Platte slab = Slab();
    slab.ExportInKTA();
    const Placement placement = StoredPlacements(Db()).at(0);
    Personalise(placement);
    const CKTA_UUID oldMacro = placement->GetMacro()->GetKTA_UUID();
    const std::int64_t objects = ObjectRows(Db());

    slab.Thickness = 300.0;
    slab.Polygon = Square(5000);
    Rebuild(slab, placement);

    const auto macro = placement->GetMacro();
    EXPECT_NE(macro->GetKTA_UUID(), oldMacro);
    EXPECT_EQ(PointsOf(*SlideBody(*macro, 0)),
              (std::vector<CStdPoint3D>{
                  {0, 0, 2850}, {5000, 0, 2850}, {5000, 5000, 2850}, {0, 5000, 2850}}));
    for (const auto& slide : macro->GetMacroSlides()) {
        for (const auto& object : slide->GetObjects()) {
            EXPECT_EQ(object->GetCommonStyle()->Color(), kUserColour);
            EXPECT_EQ(object->GetCommonStyle()->Layer(), kUserLayer);
        }
    }
    EXPECT_EQ(LabelTexts(*placement),
              (std::vector<std::string>{"&TFEMPLT-PLA&TS1 , h=30.00 cm", kForeignText}));

    // The old macro, its slides and their objects are gone: the drawing holds
    // as many objects as before.
    CKTA_SmartPtr<CKTA_BIE_Macro> old;
    EXPECT_FALSE(CKTA_DatabaseQuery(Db()).GetObjectByUUID(oldMacro, old));
    EXPECT_EQ(StoredCount(Db(), CKTA_BIE_Macro::ExtractRuntimeClass()), 1u);
    EXPECT_EQ(ObjectRows(Db()), objects);
}

TEST_F(UpdateMacroplacement, AMacroThatAnotherPlacementUsesStays) {
    Tarsel_FemPlatte_KTA_Platte slab = Slab();
    slab.ExportInKTA();
    slab.ExportInKTA();
    const auto placements = StoredPlacements(Db());
    ASSERT_EQ(placements.size(), 2u);
    // The host's copy may share one macro between placements.
    const auto shared = placements[0]->GetMacro();
    placements[1]->SetMacro(shared);
    Db()->StoreObject(placements[1]);
    const std::vector<CStdPoint3D> sharedBody = PointsOf(*SlideBody(*shared, 0));

    slab.Thickness = 400.0;
    Rebuild(slab, placements[0]);

    CKTA_SmartPtr<CKTA_BIE_Macro> kept;
    ASSERT_TRUE(CKTA_DatabaseQuery(Db()).GetObjectByUUID(shared->GetKTA_UUID(), kept));
    EXPECT_EQ(PointsOf(*SlideBody(*kept, 0)), sharedBody);
    EXPECT_EQ(placements[1]->GetMacro()->GetKTA_UUID(), shared->GetKTA_UUID());
}

TEST_F(UpdateMacroplacement, RebuiltFillingTakesThePlacementsColour) {
    // The user gave the placement a colour of their own after the export; the
    // record does not carry the colour, so the rebuild must not fall back to
    // the class default (entry 1, red).
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.Polygon = Square(2000);
    load.Uniform = true;
    load.Qz = 3.0;
    load.Colour = 3;
    load.ExportInKTA();
    const Placement placement = StoredPlacements(Db()).at(0);
    placement->GetCommonStyle()->SetColor(kUserColour);
    Db()->StoreObject(placement);

    Tarsel_FemPlatte_KTA_FlachenLast read;
    read.ReadAttributes(placement);
    read.Polygon = Square(2500);
    Rebuild(read, placement);

    std::vector<CKTA_Color> fillings;
    for (const auto& object : SlideObjects(*placement->GetMacro(), 2)) {
        if (const auto filling = CKTA_SmartPtr<CKTA_BasisFilling>::DynamicCast(object)) {
            fillings.push_back(filling->Style()->FirstColor());
        }
    }
    CKTA_Color expected = kUserColour;
    expected.Alpha = femplt::kAreaLoadFillAlpha;
    EXPECT_EQ(fillings, std::vector<CKTA_Color>{expected});
}

TEST_F(UpdateMacroplacement, TwoExportsAreTwoIndependentPlacements) {
    Tarsel_FemPlatte_KTA_Platte slab = Slab();
    slab.ExportInKTA();
    slab.ExportInKTA();
    const auto placements = StoredPlacements(Db());
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_NE(placements[0]->GetKTA_UUID(), placements[1]->GetKTA_UUID());
    EXPECT_NE(placements[0]->GetMacro()->GetKTA_UUID(), placements[1]->GetMacro()->GetKTA_UUID());
    const CKTA_UUID secondMacro = placements[1]->GetMacro()->GetKTA_UUID();
    const std::vector<std::string> secondLabels = LabelTexts(*placements[1]);

    slab.Thickness = 400.0;
    Rebuild(slab, placements[0]);

    EXPECT_EQ(placements[1]->GetMacro()->GetKTA_UUID(), secondMacro);
    EXPECT_EQ(LabelTexts(*placements[1]), secondLabels);
    EXPECT_NE(LabelTexts(*placements[0]), secondLabels);
}

TEST_F(UpdateMacroplacement, LoadLabelsAreRenewedByValueAndForeignTextsStay) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = {1000, 1000};
    load.Fz = 10.0;
    load.ShowLabel = true;
    load.ExportInKTA();
    const Placement placement = StoredPlacements(Db()).at(0);
    Personalise(placement);

    load.Fz = 12.0;
    load.Mx = 5.0;
    Rebuild(load, placement);

    EXPECT_EQ(LabelTexts(*placement),
              (std::vector<std::string>{kForeignText, "&TFEMPLT-PUN-FZ&TFz=12.00 kN",
                                        "&TFEMPLT-PUN-MX&TMx=5.00 kNm"}));
    // The replaced label is deleted, not left behind without an owner.
    EXPECT_EQ(StoredCount(Db(), CKTA_BasisText::ExtractRuntimeClass()), 3u);
}

TEST_F(UpdateMacroplacement, RebuiltBodyFollowsTheSlabValuesAfterReadingBack) {
    // Records do not carry the mid level: a rebuild derives it like an export.
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.Position = {1000, 1000};
    load.SlabTopLevel = 3000.0;
    load.ExportInKTA();
    const Placement placement = StoredPlacements(Db()).at(0);

    Tarsel_FemPlatte_KTA_PunktLast read;
    read.ReadAttributes(placement);
    read.Position = {1500, 1000};
    read.SlabTopLevel = 3300.0;
    Rebuild(read, placement);

    EXPECT_EQ(PointsOf(*SlideBody(*placement->GetMacro(), 0)).at(0), CStdPoint3D(1500, 1000, 3200));
}

} // namespace
