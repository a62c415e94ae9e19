/*
 * Tests the mesh model's constructor defaults, its CArchive persistence and the clearing of its
 * export arrays. Stored serializes a mesh into a memory file and returns the bytes, and Put builds
 * expected archives by hand from the raw bytes of ints, doubles and single bytes. Every test
 * creates a ScopedWorkDirectory before the mesh, since the constructed WorkDir is expected to
 * match that directory.
 */
#include "CollectFixtures.h"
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
using femplt::test::CollectedCounts;
using femplt::test::ForEachCollectedArray;
using femplt::test::ForEachRegisteredArray;
using femplt::test::RegisteredCounts;

// The archive must be closed before the buffer is read, or buffered bytes would not yet be in the
// memory file.
std::vector<BYTE> Stored(Tarsel_FemPlatte_KTA_Mesh& mesh) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    mesh.Serialize(ar);
    ar.Close();
    return std::vector<BYTE>(file.Data(), file.Data() + file.GetLength());
}

// Bytes are copied in native layout, so an int adds sizeof(int) bytes and a double sizeof(double),
// matching what CArchive writes on the test platform.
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
    // SetHostSwitch returns the old value, which is restored right after construction; the
    // switches string is checked afterwards, so it must be fixed at construction time.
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

    // Two leading ints 0 and 1, two doubles, two ints and one byte for ShearDef: 4+4+8+8+4+4+1 =
    // 33 bytes.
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
    // The leading 7 and -9 are consumed and discarded; Colour and KdNodeArray are not in the
    // stream, so their earlier values must survive the load.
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
    // Twenty bytes cover the two ints and FemSizeMax (16 bytes) but not FemSizeMin, which needs
    // bytes 16 to 23, so loading runs out and throws.
    std::vector<BYTE> bytes(20, 0);
    Tarsel_FemPlatte_KTA_Mesh mesh;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(mesh.Serialize(ar), CArchiveException);
}

TEST(MeshModel, ClearingKeepsMaterialsAndLoadCasesUnlessAllAreCleared) {
    femplt::ScopedWorkDirectory workDir;
    Tarsel_FemPlatte_KTA_Mesh mesh;
    // One default element is added to every array; the counts below show 26 arrays emptied by
    // ClearExportArrays(false) while the 7 registered arrays keep their element until it is called
    // with true.
    const auto addOne = [](auto& array) { array.Add({}); };
    ForEachCollectedArray(mesh, addOne);
    ForEachRegisteredArray(mesh, addOne);

    MeshAccess::ClearExportArrays(mesh, false);
    EXPECT_EQ(CollectedCounts(mesh), std::vector<int>(26, 0));
    EXPECT_EQ(RegisteredCounts(mesh), std::vector<int>(7, 1));

    MeshAccess::ClearExportArrays(mesh, true);
    EXPECT_EQ(RegisteredCounts(mesh), std::vector<int>(7, 0));
}

} // namespace
