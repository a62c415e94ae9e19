/*
 * Checks the registry of element classes and their runtime-class records. ElementClasses must list
 * exactly the seventeen names below, each findable by name with a versionable schema and CObject
 * as direct base. Each must be creatable, of its own kind and of no other listed kind. A last test
 * pins the defaults of freshly built elements.
 */
#include "elements/AllElements.h"
#include "elements/ElementClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// Written out by hand so the registry is checked against an independent list.
const char* const kClassNames[] = {
    "Tarsel_FemPlatte_KTA_Platte",        "Tarsel_FemPlatte_KTA_Stuetze",
    "Tarsel_FemPlatte_KTA_Wand",          "Tarsel_FemPlatte_KTA_Unterzug",
    "Tarsel_FemPlatte_KTA_Bruestung",     "Tarsel_FemPlatte_KTA_Aussparung",
    "Tarsel_FemPlatte_KTA_Dickenb",       "Tarsel_FemPlatte_KTA_Bettungsb",
    "Tarsel_FemPlatte_KTA_Bewehrung",     "Tarsel_FemPlatte_KTA_Tragrichtung",
    "Tarsel_FemPlatte_KTA_PunktLast",     "Tarsel_FemPlatte_KTA_LinienLast",
    "Tarsel_FemPlatte_KTA_FlachenLast",   "Tarsel_FemPlatte_KTA_TempLast",
    "Tarsel_FemPlatte_KTA_ZwangsPunkt",   "Tarsel_FemPlatte_KTA_ZwangsLinie",
    "Tarsel_FemPlatte_KTA_ZwangsPolygon",
};

TEST(ElementClasses, ListsTheSeventeenClassesOnce) {
    std::set<std::string> listed;
    for (const CRuntimeClass* c : femplt::ElementClasses()) {
        listed.insert(c->m_lpszClassName);
    }
    EXPECT_EQ(listed, std::set<std::string>(std::begin(kClassNames), std::end(kClassNames)));
}

TEST(ElementClasses, EachIsCreatedByNameAndKnowsItsKind) {
    // Called for its effect before the lookups by name; its result is discarded.
    femplt::ElementClasses();
    for (const char* name : kClassNames) {
        SCOPED_TRACE(name);
        CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
        ASSERT_NE(runtimeClass, nullptr);
        EXPECT_EQ(runtimeClass->m_wSchema, VERSIONABLE_SCHEMA);
        // CObject as direct base is why no element can be of another element's kind below.
        EXPECT_EQ(runtimeClass->m_pBaseClass, RUNTIME_CLASS(CObject));

        const std::unique_ptr<CObject> element(runtimeClass->CreateObject());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetRuntimeClass(), runtimeClass);
        EXPECT_TRUE(element->IsKindOf(runtimeClass));
        EXPECT_TRUE(element->IsKindOf(RUNTIME_CLASS(CObject)));
        EXPECT_TRUE(element->IsSerializable());
        // Each class is checked against all sixteen others.
        for (CRuntimeClass* other : femplt::ElementClasses()) {
            if (other != runtimeClass) {
                EXPECT_FALSE(element->IsKindOf(other)) << other->m_lpszClassName;
            }
        }
    }
}

TEST(ElementClasses, StaticAndVirtualRecordAgree) {
    Tarsel_FemPlatte_KTA_Stuetze column;
    const CObject& asObject = column;
    // The virtual GetRuntimeClass, the static GetThisClass and the RUNTIME_CLASS macro must all
    // give the same class record.
    EXPECT_EQ(asObject.GetRuntimeClass(), Tarsel_FemPlatte_KTA_Stuetze::GetThisClass());
    EXPECT_EQ(RUNTIME_CLASS(Tarsel_FemPlatte_KTA_Stuetze),
              &Tarsel_FemPlatte_KTA_Stuetze::classTarsel_FemPlatte_KTA_Stuetze);
}

TEST(ElementDefaults, FreshElementsStartFromTheDocumentedValues) {
    const Tarsel_FemPlatte_KTA_Platte slab;
    EXPECT_EQ(slab.TopLevel, 2850.0);
    EXPECT_EQ(slab.SecondLevel, 2850.0);
    EXPECT_EQ(slab.Thickness, 200.0);
    EXPECT_EQ(slab.Colour, 1);
    EXPECT_FALSE(slab.ShowLabel);

    const Tarsel_FemPlatte_KTA_Stuetze column;
    EXPECT_EQ(column.B, 300.0);
    EXPECT_EQ(column.H, 300.0);
    EXPECT_EQ(column.Bi, 100.0);
    EXPECT_EQ(column.Hi, 100.0);
    EXPECT_EQ(column.SlabMidLevel, 0.0);
    EXPECT_EQ(column.SlabThickness, 200.0);
    EXPECT_EQ(column.SlabTopLevel, 2850.0);
    EXPECT_EQ(column.SupportHeight, 2850.0);

    EXPECT_EQ(Tarsel_FemPlatte_KTA_Wand().WallThickness, 200.0);
    // The beam's default colour is 0 while the slab's is 1, so defaults are per class.
    EXPECT_EQ(Tarsel_FemPlatte_KTA_Unterzug().Colour, 0);
    EXPECT_EQ(Tarsel_FemPlatte_KTA_Bruestung().ParapetWidth, 200.0);

    const Tarsel_FemPlatte_KTA_FlachenLast areaLoad;
    EXPECT_EQ(areaLoad.PointAX, 0.0);
    EXPECT_EQ(areaLoad.PointAY, 0.0);
    EXPECT_EQ(areaLoad.PointBX, 0.0);
    // B sits one unit from A in y, so a fresh area load never has coinciding reference points.
    EXPECT_EQ(areaLoad.PointBY, 1.0);
}

} // namespace
