#include "MeshAccess.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"
#include "platform/hostui/HostSettings.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using femplt::MeshAccess;

std::vector<BYTE> Stored(Tarsel_FemPlatte_KTA_Mesh& mesh) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    mesh.Serialize(ar);
    ar.Close();
    return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

template <typename T> void Put(std::vector<BYTE>& bytes, T value) {
    const BYTE* raw = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

TEST(MeshModel, ConstructorSetsTheDocumentedDefaults) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    EXPECT_TRUE(mesh.Identifier.IsNull());
    EXPECT_EQ(mesh.FemSizeMax, 50.0);
    EXPECT_EQ(mesh.FemSizeMin, 10.0);
    EXPECT_EQ(mesh.TypeOfNet, 0);
    EXPECT_EQ(mesh.Location, 1);
    EXPECT_FALSE(mesh.ShearDef);
    EXPECT_EQ(mesh.Colour, 1);
    EXPECT_EQ(mesh.SlabThickness, 200.0);
    EXPECT_EQ(mesh.SlabTopLevel, 2850.0);
    EXPECT_EQ(mesh.SupportHeight, 2850.0);
    EXPECT_EQ(mesh.ErrorPoints.GetSize(), 0);
    EXPECT_STREQ(mesh.WorkDir, workDir.Path().c_str());
    EXPECT_STREQ(mesh.ExeName, "KDPlt.exe");
    EXPECT_STREQ(mesh.InputName, "input.asc");
    EXPECT_STREQ(mesh.MeshName, "mesh.msh");
    EXPECT_STREQ(mesh.MeshErrorName, "mesh.mer");
    EXPECT_STREQ(mesh.ResultsName, "results.asf");
    EXPECT_STREQ(mesh.ResultsErrorName, "results.aer");
    EXPECT_STREQ(mesh.SolverSwitches, " /S /A ");
    EXPECT_STREQ(mesh.MeshSwitch, " /MESH ");
    EXPECT_STREQ(mesh.ResultsSwitch, " /RESULTS ");
    EXPECT_EQ(mesh.NodeCount, 0);
    EXPECT_EQ(mesh.ElementCount, 0);
    EXPECT_EQ(mesh.MeshNodes, nullptr);
    EXPECT_EQ(mesh.MeshElements, nullptr);
    EXPECT_EQ(mesh.KdNodeArray.GetGrowBy(), 10);
    EXPECT_EQ(mesh.KdCrossArray.GetGrowBy(), 5);
}

TEST(MeshModel, SolverSwitchesFollowHostSwitch344) {
    femplt::ScopedWorkDirectory workDir;
    const int previous = femplt::SetHostSwitch(kSolverSwitchSetting, 1);
    Tarsel_FemPlatte_KTA_Mesh mesh;
    femplt::SetHostSwitch(kSolverSwitchSetting, previous);
    EXPECT_STREQ(mesh.SolverSwitches, " /A ");
}

TEST(MeshModel, PersistentFormIs33BytesOfSettingsBehindTwoInts) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    mesh.FemSizeMax = 80.0;
    mesh.FemSizeMin = 20.0;
    mesh.TypeOfNet = 2;
    mesh.Location = 3;
    mesh.ShearDef = true;

    std::vector<BYTE> expected;
    Put(expected, 0);
    Put(expected, 1);
    Put(expected, 80.0);
    Put(expected, 20.0);
    Put(expected, 2);
    Put(expected, 3);
    expected.push_back(1);
    EXPECT_EQ(expected.size(), 33u);
    EXPECT_EQ(Stored(mesh), expected);
}

TEST(MeshModel, LoadingIgnoresTheLeadingIntsAndRestoresOnlyTheSettings) {
    femplt::ScopedWorkDirectory workDir;
    std::vector<BYTE> bytes;
    Put(bytes, 7);
    Put(bytes, -9);
    Put(bytes, 65.0);
    Put(bytes, 12.5);
    Put(bytes, 1);
    Put(bytes, 4);
    bytes.push_back(1);

    Tarsel_FemPlatte_KTA_Mesh mesh;
    mesh.Colour = 6;
    mesh.KdNodeArray.Add(KdNode{});
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    mesh.Serialize(ar);

    EXPECT_EQ(mesh.FemSizeMax, 65.0);
    EXPECT_EQ(mesh.FemSizeMin, 12.5);
    EXPECT_EQ(mesh.TypeOfNet, 1);
    EXPECT_EQ(mesh.Location, 4);
    EXPECT_TRUE(mesh.ShearDef);
    EXPECT_EQ(mesh.Colour, 6);
    EXPECT_EQ(mesh.KdNodeArray.GetSize(), 1);
}

TEST(MeshModel, ShortPersistentFormThrowsEndOfFile) {
    femplt::ScopedWorkDirectory workDir;
    std::vector<BYTE> bytes(20, 0);
    Tarsel_FemPlatte_KTA_Mesh mesh;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(mesh.Serialize(ar), CArchiveException);
}

void FillAllArrays(Tarsel_FemPlatte_KTA_Mesh& m) {
    m.KdMatArray.Add({});
    m.KdMatExArray.Add({});
    m.KdMatBnArray.Add({});
    m.KdMatStArray.Add({});
    m.KdMatHoArray.Add({});
    m.KdMatMwArray.Add({});
    m.KdLoadCaseArray.Add({});
    m.KdBauelArray.Add({});
    m.KdCrossArray.Add({});
    m.KdPierexArray.Add({});
    m.KdColumnexArray.Add({});
    m.KDBeamExArray.Add({});
    m.KdCrossZArray.Add({});
    m.KdWallexArray.Add({});
    m.KdRclayerArray.Add({});
    m.KdNodeArray.Add({});
    m.KdBeamArray.Add({});
    m.KdSlabArray.Add({});
    m.KdHoleArray.Add({});
    m.KdBeddingregionArray.Add({});
    m.KdThickRegionArray.Add({});
    m.KdReinregionArray.Add({});
    m.KdReinregionRotateArray.Add({});
    m.KdSuppArray.Add({});
    m.KdParapetArray.Add({});
    m.KdLoadAArray.Add({});
    m.KdLoadPArray.Add({});
    m.KdLoadLArray.Add({});
    m.KdTempLArray.Add({});
    m.KDZGeoPointArray.Add({});
    m.KDZGeoLineArray.Add({});
    m.KDZGeoContArray.Add({});
    m.KdPolylineArray.Add({});
}

// Sizes of the 26 arrays that every collection starts from empty.
std::vector<int> CollectedSizes(const Tarsel_FemPlatte_KTA_Mesh& m) {
    return {m.KdBauelArray.GetSize(),         m.KdCrossArray.GetSize(),
            m.KdPierexArray.GetSize(),        m.KdColumnexArray.GetSize(),
            m.KDBeamExArray.GetSize(),        m.KdCrossZArray.GetSize(),
            m.KdWallexArray.GetSize(),        m.KdRclayerArray.GetSize(),
            m.KdNodeArray.GetSize(),          m.KdBeamArray.GetSize(),
            m.KdSlabArray.GetSize(),          m.KdHoleArray.GetSize(),
            m.KdBeddingregionArray.GetSize(), m.KdThickRegionArray.GetSize(),
            m.KdReinregionArray.GetSize(),    m.KdReinregionRotateArray.GetSize(),
            m.KdSuppArray.GetSize(),          m.KdParapetArray.GetSize(),
            m.KdLoadAArray.GetSize(),         m.KdLoadPArray.GetSize(),
            m.KdLoadLArray.GetSize(),         m.KdTempLArray.GetSize(),
            m.KDZGeoPointArray.GetSize(),     m.KDZGeoLineArray.GetSize(),
            m.KDZGeoContArray.GetSize(),      m.KdPolylineArray.GetSize()};
}

std::vector<int> RegisteredSizes(const Tarsel_FemPlatte_KTA_Mesh& m) {
    return {m.KdMatArray.GetSize(),     m.KdMatExArray.GetSize(), m.KdMatBnArray.GetSize(),
            m.KdMatStArray.GetSize(),   m.KdMatHoArray.GetSize(), m.KdMatMwArray.GetSize(),
            m.KdLoadCaseArray.GetSize()};
}

TEST(MeshModel, ClearingKeepsMaterialsAndLoadCasesUnlessAllAreCleared) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    FillAllArrays(mesh);

    MeshAccess::ClearExportArrays(mesh, false);
    EXPECT_EQ(CollectedSizes(mesh), std::vector<int>(26, 0));
    EXPECT_EQ(RegisteredSizes(mesh), std::vector<int>(7, 1));

    MeshAccess::ClearExportArrays(mesh, true);
    EXPECT_EQ(RegisteredSizes(mesh), std::vector<int>(7, 0));
}

} // namespace
