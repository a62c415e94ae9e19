/*
 * Tests the mesh's AddLoadCase and AddMaterial, which turn host arguments into load case and
 * material records, and MeshAccess::FindLoadCase. The argument structs give every parameter a
 * default, so each case sets with designated initializers only what it varies. Expected values are
 * traced by example: category mapping and mode per norm, unit scaling, class and code mapping per
 * norm, and which extra record each material kind adds.
 */
#include "CollectFixtures.h"
#include "MeshAccess.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

namespace {

using femplt::MeshAccess;

struct LoadCaseArgs {
    int number = 1;
    bool switch1 = false;
    int category = 1;
    int norm = 0;
    bool switch2 = false;
    double value = 1.0;
    bool switch3 = false;
    const char* name = "LC";
};

// Each call builds a fresh mesh in its own work directory, registers one load case and returns a
// copy of the only record.
KdLoadCase Registered(LoadCaseArgs a) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    mesh.AddLoadCase(a.number, a.switch1, a.category, a.norm, a.switch2, a.value, a.switch3,
                     a.name);
    return mesh.KdLoadCaseArray.GetAt(0);
}

TEST(AddLoadCase, CopiesNumberFlagFactorAndName) {
    // switch1 true is stored as Flag 1, and a null name is stored as an empty string.
    const KdLoadCase lc = Registered({.number = 5, .switch1 = true, .value = 1.35, .name = "Dead"});
    EXPECT_EQ(lc.Nr, 5);
    EXPECT_EQ(lc.Flag, 1);
    EXPECT_EQ(lc.Factor, 1.35);
    EXPECT_EQ(lc.Name, "Dead");
    EXPECT_EQ(Registered({.name = nullptr}).Name, "");
}

TEST(AddLoadCase, CategoriesUnknownToTheNormBecome99) {
    struct Case {
        int norm, category, expected;
    } cases[] = {
        {0, 0, 99}, {0, 16, 99}, {1, 16, 99}, {2, 11, 99}, {2, 16, 16},
        {3, 6, 99}, {3, 11, 11}, {4, 16, 16}, {0, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Registered({.category = c.category, .norm = c.norm}).Category, c.expected)
            << "norm " << c.norm << " category " << c.category;
    }
}

TEST(AddLoadCase, ModeFollowsTheSwitchesAndTheNorm) {
    struct Case {
        bool switch2, switch3;
        int norm, category, expected;
    } cases[] = {
        {true, false, 0, 1, 0},  {true, true, 0, 1, 1},   {false, true, 0, 1, 2},
        {false, true, 2, 11, 1}, {false, true, 2, 12, 2}, {true, true, 2, 12, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Registered({.category = c.category,
                              .norm = c.norm,
                              .switch2 = c.switch2,
                              .switch3 = c.switch3})
                      .Mode,
                  c.expected)
            << c.switch2 << c.switch3 << " norm " << c.norm << " category " << c.category;
    }
}

TEST(AddLoadCase, LookupFindsTheLastCaseWithTheNumber) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    // Number 3 is registered at positions 1 and 3; the lookup returns the 1-based position of the
    // last match, and 0 when none matches.
    for (int number : {3, 7, 3}) {
        femplt::test::RegisterLoadCase(mesh, number);
    }
    EXPECT_EQ(MeshAccess::FindLoadCase(mesh, 3), 3);
    EXPECT_EQ(MeshAccess::FindLoadCase(mesh, 7), 2);
    EXPECT_EQ(MeshAccess::FindLoadCase(mesh, 4), 0);
}

struct MaterialArgs {
    int norm = 0;
    int kind = 1;
    int concreteClass = 0;
    int concreteCode = 0;
    int steelGrade = 0;
    int timberNorm = 0;
    int timberClass = 0;
};

void AddMaterial(Tarsel_FemPlatte_KTA_Mesh& mesh, MaterialArgs a) {
    // The numeric arguments are all distinct, so each expectation shows where a value landed: 210,
    // 220, 230 and 240 become moduli of 21, 22, 23 and 24, and 25.0 becomes a Gamma of 25e-6.
    mesh.AddMaterial(0, a.norm, "C30/37", a.kind, a.concreteClass, a.concreteCode, false, false,
                     a.steelGrade, a.timberNorm, a.timberClass, 12, 13, 14, 15, 16, 17, 18, 19.0,
                     20.0, 210.0, 220.0, 230.0, 240.0, 0.25, 0.26, 25.0, 1.2e-5, 0.29, 30.0, 0.31);
}

TEST(AddMaterial, ConcreteConvertsUnitsAndMapsItsClass) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    // Under norm 30, class 130 becomes 137 (ClassValue holds the same number) and code 45 becomes
    // SubClass 25; a KdMatBn record refers to material 1 with a density of 2200.
    AddMaterial(mesh, {.norm = 30, .kind = 1, .concreteClass = 130, .concreteCode = 45});
    ASSERT_EQ(mesh.KdMatArray.GetSize(), 1);
    const KdMat mat = mesh.KdMatArray.GetAt(0);
    EXPECT_EQ(mat.Type, 1);
    EXPECT_EQ(mat.Class, 137);
    EXPECT_EQ(mat.ClassValue, 137.0);
    EXPECT_EQ(mat.SubClass, 25);
    EXPECT_DOUBLE_EQ(mat.EModul, 21.0);
    EXPECT_DOUBLE_EQ(mat.GModul, 23.0);
    EXPECT_DOUBLE_EQ(mat.Gamma, 25.0e-6);
    EXPECT_EQ(mat.AlphaT, 1.2e-5);
    EXPECT_EQ(mat.Name, "C30/37");
    const KdMatEx ex = mesh.KdMatExArray.GetAt(0);
    EXPECT_DOUBLE_EQ(ex.EModul2, 22.0);
    EXPECT_DOUBLE_EQ(ex.GModul2, 24.0);
    EXPECT_EQ(ex.Nue1, 0.25);
    EXPECT_EQ(ex.Nue2, 0.26);
    EXPECT_EQ(ex.Alfa2, 0.29);
    EXPECT_EQ(ex.Angle, 30.0);
    EXPECT_EQ(ex.Gam, 0.31);
    ASSERT_EQ(mesh.KdMatBnArray.GetSize(), 1);
    EXPECT_EQ(mesh.KdMatBnArray[0].MatNr, 1);
    EXPECT_EQ(mesh.KdMatBnArray[0].Norm, 30);
    EXPECT_EQ(mesh.KdMatBnArray[0].Density, 2200.0);
}

TEST(AddMaterial, ConcreteClassAndCodeByNorm) {
    struct Case {
        int norm, concreteClass, code, expectedClass, expectedCode;
    } cases[] = {
        {3, 125, 15, 25, 5},   {30, 116, 25, 120, 5}, {30, 150, 25, 160, 5},
        {30, 100, 25, 100, 5}, {40, 130, 35, 30, 5},  {0, 90, 7, 90, 7},
    };
    for (const Case& c : cases) {
        femplt::ScopedWorkDirectory workDir;
        Tarsel_FemPlatte_KTA_Mesh mesh;
        AddMaterial(
            mesh,
            {.norm = c.norm, .kind = 1, .concreteClass = c.concreteClass, .concreteCode = c.code});
        EXPECT_EQ(mesh.KdMatArray[0].Class, c.expectedClass) << c.norm << " " << c.concreteClass;
        EXPECT_EQ(mesh.KdMatArray[0].SubClass, c.expectedCode) << c.norm << " " << c.code;
    }
}

TEST(AddMaterial, SteelTimberAndMasonryGetTheirOwnRecordsAndNumbers) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    AddMaterial(mesh, {.kind = 2, .steelGrade = 355});
    AddMaterial(mesh, {.kind = 3, .timberNorm = 1, .timberClass = 24});
    AddMaterial(mesh, {.kind = 3, .timberNorm = 1, .timberClass = 124});
    AddMaterial(mesh, {.kind = 6});
    AddMaterial(mesh, {.kind = 4});
    AddMaterial(mesh, {.kind = 5});

    // Six calls make four materials, as kinds 4 and 5 add no material record here; extra records
    // refer to the material by its 1-based position, so the second timber record has MNr 3 and the
    // KdMatMw record MatNr 4.
    ASSERT_EQ(mesh.KdMatArray.GetSize(), 4);
    ASSERT_EQ(mesh.KdMatExArray.GetSize(), 4);
    EXPECT_EQ(mesh.KdMatArray[0].Class, 355);
    EXPECT_EQ(mesh.KdMatArray[0].ClassValue, 0.0);
    ASSERT_EQ(mesh.KdMatStArray.GetSize(), 1);
    EXPECT_EQ(mesh.KdMatStArray[0].MNr, 1);
    EXPECT_EQ(mesh.KdMatStArray[0].Norm, 0);

    // With timber norm 1, class 24 becomes 133 while 124 is kept.
    EXPECT_EQ(mesh.KdMatArray[1].Class, 133);
    EXPECT_EQ(mesh.KdMatArray[2].Class, 124);
    ASSERT_EQ(mesh.KdMatHoArray.GetSize(), 2);
    EXPECT_EQ(mesh.KdMatHoArray[1].MNr, 3);
    EXPECT_EQ(mesh.KdMatHoArray[1].Norm, 1);

    EXPECT_EQ(mesh.KdMatArray[3].Class, 0);
    ASSERT_EQ(mesh.KdMatMwArray.GetSize(), 1);
    const KdMatMw mw = mesh.KdMatMwArray[0];
    EXPECT_EQ(mw.MatNr, 4);
    // The KdMatMw parameters take 12, 14, 15, 18, 16 and 17 from the fixed arguments, skipping 13
    // and taking 18 before 16 and 17.
    EXPECT_EQ((std::vector<int>{mw.Param1, mw.Param2, mw.Param3, mw.Param4, mw.Param5, mw.Param6}),
              (std::vector<int>{12, 14, 15, 18, 16, 17}));
}

} // namespace
