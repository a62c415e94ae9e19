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

// The whole way from placements in the drawing to the solver input file, for
// a slab that carries an element of every kind.
TEST(CollectSampleSlab, WritesTheCheckedInSolverInput) {
    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    femplt::test::ActiveTestDrawing drawing;
    auto database = drawing.Database();
    auto slab = femplt::test::PlaceSampleSlab(database);

    Tarsel_FemPlatte_KTA_Mesh mesh;
    femplt::test::RegisterSampleMaterials(mesh);
    femplt::test::RegisterSampleLoadCases(mesh);
    MeshAccess::FindAllFemElements(mesh, database, false, slab);
    MeshAccess::WriteASCIIFile(mesh);

    const std::string written = femplt::test::ReadFile(workDir.File("input.asc"));
    if (const char* path = std::getenv("FEMPLT_WRITE_EXPECTED")) {
        femplt::test::WriteFile(path, written);
    }
    const std::string expected = femplt::test::ReadFile(SourceDir() + kExpectedFile);
    ASSERT_FALSE(expected.empty()) << "missing " << kExpectedFile;
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(host.Messages().empty());
}

} // namespace
