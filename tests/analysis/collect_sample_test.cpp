#include "FileFixtures.h"
#include "MeshAccess.h"
#include "support/RecordingHost.h"
#include "support/SampleSlabDrawing.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using femplt::MeshAccess;

std::string SourceDir() {
    if (const char* dir = std::getenv("FEMPLT_SOURCE_DIR")) {
        return dir;
    }
    const std::string file = __FILE__;
    return file.substr(0, file.rfind("/tests/"));
}

const std::string kExpectedFile = "/tests/analysis/data/sample_slab_input.asc";

std::string ExpectedInput() {
    return femplt::test::ReadFile(SourceDir() + kExpectedFile);
}

class CollectSampleSlab : public ::testing::Test {
protected:
    std::string CollectAndWrite(CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& slab) {
        auto database = drawing.Database();
        MeshAccess::FindAllFemElements(mesh, database, false, slab);
        MeshAccess::WriteASCIIFile(mesh);
        return femplt::test::ReadFile(workDir.File("input.asc"));
    }

    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    femplt::ScopedDrawing drawing;
    Tarsel_FemPlatte_KTA_Mesh mesh;
};

// The whole way from placements in the drawing to the solver input file, for
// a slab that carries an element of every kind.
TEST_F(CollectSampleSlab, WritesTheCheckedInSolverInput) {
    auto slab = femplt::test::PlaceSampleSlab(drawing.Database());
    femplt::test::RegisterSampleMaterials(mesh);
    femplt::test::RegisterSampleLoadCases(mesh);
    const std::string written = CollectAndWrite(slab);
    if (const char* path = std::getenv("FEMPLT_WRITE_EXPECTED")) {
        femplt::test::WriteFile(path, written);
    }
    const std::string expected = ExpectedInput();
    ASSERT_FALSE(expected.empty()) << "missing " << kExpectedFile;
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(host.Messages().empty());

    // A second run over the same drawing starts afresh and keeps what the host registered.
    EXPECT_EQ(CollectAndWrite(slab), expected);
}

// The same elements placed by their own export give the same solver input.
TEST_F(CollectSampleSlab, ExportedElementsGiveTheSameInput) {
    auto slab = femplt::test::ExportSampleSlab(drawing.Database());
    ASSERT_TRUE(slab);
    femplt::test::RegisterSampleMaterials(mesh);
    femplt::test::RegisterSampleLoadCases(mesh);
    EXPECT_EQ(CollectAndWrite(slab), ExpectedInput());
}

} // namespace
