/*
 * Tests how the mesh turns point, line, area and temperature loads into records. Load case numbers
 * map to the position of their registration, coordinates and values are scaled, and loads of
 * unknown cases or without values are dropped. The fixture registers cases 4 and 7, which records
 * then refer to as 1 and 2. In these tests each load appends its own nodes and polyline, so the
 * numbers in later records follow from the order of the calls.
 */
#include "CollectFixtures.h"
#include "elements/AllElements.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using femplt::test::Points;
using femplt::test::PolylineNodes;
using femplt::test::RecordCounts;
using femplt::test::RegisterLoadCase;

class LoadCollection : public ::testing::Test {
protected:
    LoadCollection() {
        RegisterLoadCase(mesh, 4);
        RegisterLoadCase(mesh, 7);
    }

    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    // Lies at 2875, so its nodes get z 287.5.
    const CStdPoint3DArray line = Points({{0, 0, 2875}, {4000, 0, 2875}});
    // Has no z; the area tests check only node numbers and values.
    const CStdPoint3DArray square = Points({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
};

TEST_F(LoadCollection, PointLoadAngleIsBroughtIntoHalfTurns) {
    struct Case {
        double angle, expected;
    } cases[] = {
        {540, 180}, {-540, -180}, {180, 180},  {-180, -180}, {181, -179},
        {900, 180}, {725.5, 5.5}, {-190, 170}, {1e20, -80},
    };
    // Angles are reduced by whole turns into -180 to 180: 725.5 - 720 = 5.5, -190 + 360 = 170 and
    // 181 - 360 = -179, while an exact half turn keeps its sign.
    for (const Case& c : cases) {
        Tarsel_FemPlatte_KTA_PunktLast load;
        load.LoadCase = 4;
        load.Angle = c.angle;
        // The angle is changed on the load object itself, and the check reads it back from there.
        mesh.AddPointLoad(line, load);
        EXPECT_EQ(load.Angle, c.expected) << c.angle;
    }
}

TEST_F(LoadCollection, PointLoadMomentsTurnWithTheAngle) {
    Tarsel_FemPlatte_KTA_PunktLast load;
    load.LoadCase = 7;
    load.Fz = 12.5;
    load.Mx = 3.0;
    load.My = -2.0;
    load.Angle = 90.0;
    mesh.AddPointLoad(Points({{1500, 2500, 2875}}), load);
    ASSERT_EQ(mesh.KdLoadPArray.GetSize(), 1);
    const KdLoadP record = mesh.KdLoadPArray[0];
    EXPECT_EQ(record.Slab, 1);
    // Case 7 was registered second, so the record refers to it as 2.
    EXPECT_EQ(record.LcNr, 2);
    EXPECT_EQ(record.NodeNr, 1);
    EXPECT_EQ(record.Fz, 12.5);
    // Mx becomes -My x 100 and My becomes Mx x 100, to single precision.
    EXPECT_NEAR(record.Mx, 200.0, 1e-5);
    EXPECT_NEAR(record.My, 300.0, 1e-5);
    // Coordinates are divided by 10: 1500 becomes 150 and 2875 becomes 287.5.
    EXPECT_EQ(mesh.KdNodeArray[0].X, 150.0);
    EXPECT_EQ(mesh.KdNodeArray[0].Z, 287.5);

    load.Angle = 30.0;
    mesh.AddPointLoad(Points({{0, 0}}), load);
    // Computed in float: with Mx 3 and My -2, Mx' = (Mx c - My s) x 100 and My' = (Mx s + My c) x
    // 100.
    const float c = static_cast<float>(std::cos(std::numbers::pi / 6.0));
    const float s = static_cast<float>(std::sin(std::numbers::pi / 6.0));
    EXPECT_DOUBLE_EQ(mesh.KdLoadPArray[1].Mx, (3.0 * c + 2.0 * s) * 100.0);
    EXPECT_DOUBLE_EQ(mesh.KdLoadPArray[1].My, (3.0 * s - 2.0 * c) * 100.0);
}

TEST_F(LoadCollection, LineLoadWithOnlyMomentsGivesOneMomentLoad) {
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.LoadCase = 4;
    load.M1 = 2.5;
    load.M2 = -1.0;
    mesh.AddLineLoad(line, load);
    ASSERT_EQ(mesh.KdLoadLArray.GetSize(), 1);
    const KdLoadL record = mesh.KdLoadLArray[0];
    // Moments alone give one record of kind 1 and code 41, with the end moments unscaled.
    EXPECT_EQ(record.LoadKind, 1);
    EXPECT_EQ(record.LoadCode, 41);
    EXPECT_EQ(record.Value1, 2.5);
    EXPECT_EQ(record.Value2, -1.0);
    EXPECT_EQ(record.LcNr, 1);
    EXPECT_EQ(PolylineNodes(mesh, record.PolNr), (std::vector<int>{1, 2}));
}

TEST_F(LoadCollection, LineLoadWithForcesAndMomentsGivesTwoLoadsOnTwoPolylines) {
    Tarsel_FemPlatte_KTA_LinienLast load;
    load.LoadCase = 7;
    load.Qz1 = 0.0; // one end value is enough
    load.Qz2 = 30.0;
    load.M1 = 1.0;
    mesh.AddLineLoad(line, load);
    ASSERT_EQ(mesh.KdLoadLArray.GetSize(), 2);
    const KdLoadL force = mesh.KdLoadLArray[0];
    // The force record comes first, with kind 3 and code 21; 30 divided by 100 gives 0.3.
    EXPECT_EQ(force.LoadKind, 3);
    EXPECT_EQ(force.LoadCode, 21);
    EXPECT_EQ(force.Value1, 0.0);
    EXPECT_EQ(force.Value2, 0.3);
    // The moment record gets its own polyline 2 on new nodes 3 and 4, at the same coordinates as
    // nodes 1 and 2.
    EXPECT_EQ(mesh.KdLoadLArray[1].PolNr, 2);
    EXPECT_EQ(PolylineNodes(mesh, 2), (std::vector<int>{3, 4}));
    EXPECT_EQ(mesh.KdNodeArray[2].X, mesh.KdNodeArray[0].X);
}

TEST_F(LoadCollection, AreaLoadUniformOrByCorners) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.LoadCase = 7;
    load.Uniform = true;
    load.Qz = 7.5;
    // Q1 is ignored while Uniform is set.
    load.Q1 = 99.0;
    mesh.AddAreaLoad(square, load);
    load.Uniform = false;
    load.Q1 = 1.0;
    load.Q2 = 2.0;
    load.Q3 = 3.0;
    mesh.AddAreaLoad(square, load);

    const KdLoadA uniform = mesh.KdLoadAArray[0];
    EXPECT_EQ(uniform.Varying, 0);
    // 7.5 divided by 10000 gives 0.00075 for all three corner values.
    EXPECT_DOUBLE_EQ(uniform.Value1, 0.00075);
    EXPECT_EQ(uniform.Value2, uniform.Value1);
    EXPECT_EQ(uniform.Value3, uniform.Value1);
    const KdLoadA corners = mesh.KdLoadAArray[1];
    EXPECT_EQ(corners.Varying, 1);
    EXPECT_EQ((std::vector<double>{corners.Value1, corners.Value2, corners.Value3}),
              (std::vector<double>{1e-4, 2e-4, 3e-4}));
    // The second square's nodes are 5 to 8, and the record names the first three.
    EXPECT_EQ((std::vector<int>{corners.NodeNr1, corners.NodeNr2, corners.NodeNr3}),
              (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(corners.PolNr, 2);
}

TEST_F(LoadCollection, AreaLoadCollapsedToOneNodeLeavesTheMissingCornersZero) {
    Tarsel_FemPlatte_KTA_FlachenLast load;
    load.LoadCase = 4;
    // Points 0.05 apart merge into node 1; the record gets node 1 for the first two corners and
    // leaves the third at 0.
    mesh.AddAreaLoad(Points({{0, 0}, {0.05, 0}, {0.05, 0.05}}), load);
    const KdLoadA record = mesh.KdLoadAArray[0];
    EXPECT_EQ((std::vector<int>{record.NodeNr1, record.NodeNr2, record.NodeNr3}),
              (std::vector<int>{1, 1, 0}));
}

// Case 5 was never registered and case 0 names none; the zero line load has no value, and empty
// point lists give nothing to place.
TEST_F(LoadCollection, LoadsOfUnregisteredCasesOrWithoutValuesAppendNothing) {
    Tarsel_FemPlatte_KTA_PunktLast point;
    point.LoadCase = 5;
    point.Angle = 720.0;
    Tarsel_FemPlatte_KTA_LinienLast lineLoad;
    lineLoad.LoadCase = 5;
    lineLoad.Qz1 = lineLoad.M2 = 1.0;
    Tarsel_FemPlatte_KTA_LinienLast zeroLine;
    zeroLine.LoadCase = 4;
    Tarsel_FemPlatte_KTA_FlachenLast area;
    area.LoadCase = 5;
    Tarsel_FemPlatte_KTA_TempLast temperature;
    temperature.LoadCase = 0;
    Tarsel_FemPlatte_KTA_PunktLast registered;
    registered.LoadCase = 4;
    struct Case {
        const char* what;
        std::function<void()> add;
    } cases[] = {
        {"point load", [&] { mesh.AddPointLoad(line, point); }},
        {"line load", [&] { mesh.AddLineLoad(line, lineLoad); }},
        {"line load of zeros", [&] { mesh.AddLineLoad(line, zeroLine); }},
        {"area load", [&] { mesh.AddAreaLoad(square, area); }},
        {"temperature load", [&] { mesh.AddTempLoad(square, temperature); }},
        {"point load, no point", [&] { mesh.AddPointLoad(CStdPoint3DArray(), registered); }},
        {"line load, no point", [&] { mesh.AddLineLoad(CStdPoint3DArray(), lineLoad); }},
    };
    for (const Case& c : cases) {
        // Compares all 33 counts, so a dropped load must add no node, polyline, load case or
        // record of any kind.
        const auto before = RecordCounts(mesh);
        c.add();
        EXPECT_EQ(RecordCounts(mesh), before) << c.what;
    }
    EXPECT_EQ(point.Angle, 720.0); // a dropped load is not touched
}

TEST_F(LoadCollection, LoadsReferToTheLastCaseRegisteredUnderTheirNumber) {
    // Registering 4 again makes it the third entry, so case 4 now refers to index 3 and not 1.
    RegisterLoadCase(mesh, 4);
    Tarsel_FemPlatte_KTA_TempLast temperature;
    temperature.LoadCase = 4;
    temperature.Temp1 = 20.0;
    temperature.Temp2 = -10.0;
    mesh.AddTempLoad(square, temperature);
    const KdTempL record = mesh.KdTempLArray[0];
    EXPECT_EQ(record.LcNr, 3);
    // Temperatures are stored unscaled, and the square's polyline closes back on node 1.
    EXPECT_EQ(record.Temp1, 20.0);
    EXPECT_EQ(record.Temp2, -10.0);
    EXPECT_EQ(PolylineNodes(mesh, record.PolNr), (std::vector<int>{1, 2, 3, 4, 1}));
}

} // namespace
