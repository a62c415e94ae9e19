/*
 * Runs the real solver end to end when it is built next to the tests. A registry file points at
 * the solver's directory, and ExportInKTA meshes a placed slab and places the result. The test
 * then compares the placed body with the mesh file the solver wrote. MeshKeepingRunner and
 * InstalledRegistry each swap in their own object for their lifetime and restore the previous one
 * on destruction. The runner copies the text of the /MESH file as soon as the solver returns.
 */
#include "AnalysisRunFixtures.h"
#include "FileFixtures.h"
#include "analysis/Mesh.h"
#include "analysis/MeshFileFormat.h"
#include "platform/os/FileRegistry.h"
#include "platform/os/Process.h"
#include "platform/os/RegistryKeys.h"
#include "support/RecordingHost.h"
#include "support/ScopedDrawing.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The real process start; keeps the mesh file the solver wrote before the
// library reads and deletes it.
class MeshKeepingRunner : public femplt::ProcessRunner {
public:
    // Installing returns the runner it replaces, and the destructor puts that one back.
    MeshKeepingRunner() : m_previous(femplt::InstallProcessRunner(this)) {}
    ~MeshKeepingRunner() override { femplt::InstallProcessRunner(m_previous); }
    // Copies are deleted so that only one object restores the saved runner.
    MeshKeepingRunner(const MeshKeepingRunner&) = delete;
    MeshKeepingRunner& operator=(const MeshKeepingRunner&) = delete;

    femplt::ProcessResult Run(const std::vector<std::string>& arguments) override {
        // The process start itself is left to the spawning runner; this runner only inspects the
        // arguments.
        const femplt::ProcessResult result = femplt::SpawnProcessRunner().Run(arguments);
        // ... input /MESH <mesh file>
        for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
            if (arguments[i] == "/MESH") {
                meshText = femplt::test::ReadFile(arguments[i + 1]);
            }
        }
        return result;
    }

    // Empty until a run passes /MESH; afterwards it holds the text of the last such file.
    std::string meshText;

private:
    femplt::ProcessRunner* m_previous;
};

class InstalledRegistry {
public:
    // Keeps the registry it replaces so the destructor can reinstall it.
    explicit InstalledRegistry(femplt::Registry& registry)
        : m_previous(femplt::InstallRegistry(&registry)) {}
    ~InstalledRegistry() { femplt::InstallRegistry(m_previous); }
    InstalledRegistry(const InstalledRegistry&) = delete;
    InstalledRegistry& operator=(const InstalledRegistry&) = delete;

private:
    femplt::Registry* m_previous;
};

// ReadMeshFile returns an empty string on success. On an open or parse failure the EXPECTs report
// it, and the possibly empty content lets the caller's count ASSERTs stop the test.
femplt::MeshFileContent ParseMesh(const std::string& path) {
    femplt::MeshFileContent content;
    FILE* file = std::fopen(path.c_str(), "r");
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr) {
        EXPECT_EQ(femplt::ReadMeshFile(file, content), "");
        std::fclose(file);
    }
    return content;
}

TEST(KdpltMeshRun, PlacesTheNodesAndElementsTheSolverWrote) {
    const std::string solverDirectory = femplt::SolverDirectoryNextToProgram();
    if (solverDirectory.empty()) {
        GTEST_SKIP() << "KDPlt.exe is not built next to the tests";
    }
    femplt::test::TemporaryFolder drawingDir;
    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    // The solver is found through a registry file, as a user's installation has it.
    femplt::FileRegistry registry(drawingDir.File("registry"));
    std::string error;
    ASSERT_TRUE(registry.SetValue(femplt::kSolverDirectoriesKey, femplt::kSolverExePathValue,
                                  solverDirectory, error))
        << error;
    // Declared after the file registry, so the previous registry is reinstalled before the file
    // registry is destroyed.
    const InstalledRegistry installed(registry);
    MeshKeepingRunner solver;
    femplt::ScopedDrawing drawing(drawingDir.File("Level 1.ndw"));
    CKTA_UUID slab = femplt::test::PlaceSlab(drawing.Database());

    Tarsel_FemPlatte_KTA_Mesh mesh;
    mesh.FemSizeMax = 1000.0; // 1 m elements keep the mesh small
    mesh.FemSizeMin = 500.0;
    CKTA_UUID meshPlacement;
    // Returns 0 on success and fills meshPlacement with the UUID of the new placement.
    ASSERT_EQ(mesh.ExportInKTA(false, slab, meshPlacement), 0);
    EXPECT_TRUE(host.Messages().empty());
    // The solver input file is not left in the work directory.
    EXPECT_FALSE(femplt::test::Exists(workDir.File("input.asc")));

    const std::string kept = drawingDir.File("kept.msh");
    // The captured text is written back to a file so ReadMeshFile can parse it.
    femplt::test::WriteFile(kept, solver.meshText);
    const femplt::MeshFileContent written = ParseMesh(kept);
    ASSERT_GT(written.nodeCount, 0);
    ASSERT_GT(written.elementCount, 0);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> placement;
    ASSERT_TRUE(CKTA_DatabaseQuery(drawing.Database()).GetObjectByUUID(meshPlacement, placement));
    ASSERT_TRUE(placement.IsValid());
    EXPECT_EQ(placement->Style()->Name(), "FemNetz");
    const auto body = placement->GetMacro()
                          ->GetMacroSlides()
                          .at(0)
                          ->GetObjects()
                          .at(0)
                          ->GetGeometry<CKTA_GeoPolyhedron3D>();
    ASSERT_TRUE(body.IsValid());

    std::vector<double> points;
    for (int i = 0; i < written.nodeCount; ++i) {
        const MeshNode& node = written.nodes[static_cast<std::size_t>(i)];
        // Each node becomes a point at ten times its x and y, and every point is expected at z
        // 2900.
        points.insert(points.end(), {node.X * 10.0, node.Y * 10.0, 2900.0});
    }
    EXPECT_EQ(body->Points(), points);
    std::vector<CKTA_GeoPolyhedron3D::Edge> edges;
    for (int i = 0; i < written.elementCount; ++i) {
        const MeshElement& element = written.elements[static_cast<std::size_t>(i)];
        for (int j = 0; j < element.Count; ++j) {
            // Each element gives one edge per node, the last closing back to the first, so nodes 1
            // 2 3 give (1,2), (2,3) and (3,1).
            edges.emplace_back(element.Nodes[j], element.Nodes[(j + 1) % element.Count]);
        }
    }
    EXPECT_EQ(body->GetEdges(), edges);
}

} // namespace
