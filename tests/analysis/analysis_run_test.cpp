/*
 * Runs ExportInKTA end to end on slab A, once with an in-memory drawing and once with a file
 * drawing, against a fake solver and a recording host. Each test prepares the files the solver is
 * to leave in the work directory and starts a mesh run or a results run. It then checks the
 * solver's command line, the messages, the files removed afterwards and what the drawing holds. A
 * mesh run reads mesh.msh and places a mesh macro connected to the slab; a results run needs that
 * stored mesh and passes the solver's results file to the drawing's import. Every path checked
 * here, failures included, ends with no open transaction.
 */
#include "AnalysisRunFixtures.h"
#include "FileFixtures.h"
#include "analysis/Mesh.h"
#include "support/FakeProcessRunner.h"
#include "support/RecordingHost.h"
#include "support/ScopedDrawing.h"
#include "support/ScopedRegistry.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using femplt::test::Exists;
using femplt::test::PlacementsOfSubType;
using femplt::test::ReadFile;
using Placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>;

// Two triangles over the slab A (mesh file units: cm).
constexpr char kMeshFile[] = "4 2\n"
                             "1 500.0 0.0\n"
                             "2 500.0 400.0\n"
                             "3 0.0 400.0\n"
                             "4 0.0 0.0\n"
                             "3 4 1 2\n"
                             "3 4 2 3\n";
// The level a mesh run is expected to store as MidPlaneLevel; the mesh body points and the error
// points carry it as z.
constexpr double kMidPlane = 2900.0;

enum class DrawingKind { InMemory, File };

// A mesh or results run on slab A in the active drawing; the fake solver
// writes its prepared output into the working directory.
class AnalysisRunTest : public ::testing::TestWithParam<DrawingKind> {
protected:
    // The body runs after every member is constructed, so the work directory, host, registry and
    // fake solver already exist when slab A is placed.
    AnalysisRunTest() {
        OpenDrawing();
        slab = femplt::test::PlaceSlab(Database());
    }

    // A file drawing lives in drawingDir, so closing and reopening it reads back only what was
    // stored in the file.
    void OpenDrawing() { drawing.emplace(IsFile() ? DrawingFile() : std::string(":memory:")); }
    bool IsFile() const { return GetParam() == DrawingKind::File; }
    std::string DrawingFile() const { return drawingDir.File("Level 1.ndw"); }
    const CKTA_SmartPtr<CKTA_Database>& Database() const { return drawing->Database(); }
    // ":memory:" is the name of the in-memory drawing: its colon becomes "_".
    std::string BaseName() const { return IsFile() ? "Level_1_Slab_A" : "_memory__Slab_A"; }

    Placement Find(const CKTA_UUID& identifier) const {
        Placement placement;
        CKTA_DatabaseQuery(Database()).GetObjectByUUID(identifier, placement);
        return placement;
    }

    // The file is to appear in the work directory as if the solver had written it during the run.
    void SolverWrites(const std::string& name, const std::string& content) {
        solver.PrepareOutput(workDir.File(name), content);
    }

    // Members are built in this order and destroyed in reverse, so the drawing closes before its
    // folder is removed.
    femplt::test::TemporaryFolder drawingDir;
    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    // The solver folder the run reads; the expected command lines start with
    // /opt/solver/KDPlt.exe.
    femplt::ScopedRegistry registry{"/opt/solver/"};
    femplt::FakeProcessRunner solver;
    // Optional so that a file drawing can be closed and opened again within one test.
    std::optional<femplt::ScopedDrawing> drawing;
    CKTA_UUID slab;
    // Set by a mesh run that places a mesh; stays null when nothing is placed.
    CKTA_UUID meshPlacement;
};

TEST_P(AnalysisRunTest, AMeshRunPlacesTheMeshOnTheSlabAndCommits) {
    SolverWrites("mesh.msh", kMeshFile);
    std::string input;
    // arguments[3] is the input file, after the executable, /S and /A. It is read during the run
    // because the run deletes it afterwards.
    solver.OnRun(
        [&](const std::vector<std::string>& arguments) { input = ReadFile(arguments[3]); });
    Tarsel_FemPlatte_KTA_Mesh mesh;

    EXPECT_EQ(mesh.ExportInKTA(false, slab, meshPlacement), 0);

    EXPECT_TRUE(host.Messages().empty());
    ASSERT_EQ(solver.Calls().size(), 1u);
    EXPECT_EQ(solver.Calls()[0], (std::vector<std::string>{"/opt/solver/KDPlt.exe", "/S", "/A",
                                                           workDir.File("input.asc"), "/MESH",
                                                           workDir.File("mesh.msh")}));
    // The default sizes are written divided by 10 and appear as 5 and 1.
    EXPECT_NE(input.find("FEM_SIZE     5.000000     1.000000"), std::string::npos) << input;
    // The input file and the mesh file are both removed once the run has read them.
    EXPECT_FALSE(Exists(workDir.File("input.asc")));
    EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
    // Result file names come from the drawing name and the slab name; BaseName gives both for each
    // drawing kind.
    EXPECT_STREQ(mesh.ResultsName, (BaseName() + ".asf").c_str());
    EXPECT_STREQ(mesh.ResultsErrorName, (BaseName() + ".aer").c_str());
    EXPECT_EQ(mesh.MidPlaneLevel, kMidPlane);
    EXPECT_FALSE(Database()->InTransaction());
    // The second-to-last draw record is the new mesh placement and the last is a flush.
    const std::vector<CKTA_DrawRecord>& draws = CKTA_Service_Drawing::GetRecords();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[draws.size() - 2].kind, CKTA_DrawRecord::Kind::DrawObject);
    EXPECT_EQ(draws[draws.size() - 2].object, meshPlacement);
    EXPECT_EQ(draws.back().kind, CKTA_DrawRecord::Kind::Flush);

    // The drawing is read afresh, from the file for a file drawing: only what
    // was committed is there.
    if (IsFile()) {
        drawing.reset();
        OpenDrawing();
    }
    const Placement placement = Find(meshPlacement);
    ASSERT_TRUE(placement.IsValid());
    EXPECT_EQ(placement->Style()->Name(), "FemNetz");
    EXPECT_EQ(placement->Style()->SubType(), 72);
    const CKTA_BIE_Macro& macro = *placement->GetMacro();
    EXPECT_EQ(macro.Style()->Name(), "FemNetz");
    EXPECT_EQ(macro.Style()->SubType(), 72);
    // Inserted at the first node, in drawing units like the body.
    EXPECT_EQ(*macro.Style()->GetInsertionPoint(), CKTA_GeoPoint3D(5000.0, 0.0, kMidPlane));
    ASSERT_EQ(macro.GetMacroSlides().size(), 1u);
    const auto body =
        macro.GetMacroSlides()[0]->GetObjects().at(0)->GetGeometry<CKTA_GeoPolyhedron3D>();
    ASSERT_TRUE(body.IsValid());
    // Mesh file coordinates in cm become drawing coordinates in mm: node 1 at 500, 0 becomes 5000,
    // 0, and every point sits at kMidPlane.
    EXPECT_EQ(body->Points(), (std::vector<double>{5000, 0, kMidPlane, 5000, 4000, kMidPlane, 0,
                                                   4000, kMidPlane, 0, 0, kMidPlane}));
    // Each triangle gives three edges in node order: element 4 1 2 gives 4-1, 1-2 and 2-4, and
    // element 4 2 3 gives 4-2, 2-3 and 3-4, so the shared edge appears in both directions.
    EXPECT_EQ(body->GetEdges(), (std::vector<CKTA_GeoPolyhedron3D::Edge>{
                                    {4, 1}, {1, 2}, {2, 4}, {4, 2}, {2, 3}, {3, 4}}));

    const auto& sets = placement->GetFreeAttributesStyle()->GetAttributeSets();
    ASSERT_EQ(sets.size(), 1u);
    const auto record =
        CKTA_SmartPtr<CKTA_FreeByteVecAttribute>::DynamicCast(sets[0]->FindAttribute(610));
    ASSERT_TRUE(record.IsValid());
    // Only the size of the record is checked, not its bytes.
    EXPECT_EQ(record->GetSizeOfBlob(), 40u);
    const auto identifier =
        CKTA_SmartPtr<CKTA_FreeStringAttribute>::DynamicCast(sets[0]->FindAttribute(1856));
    ASSERT_TRUE(identifier.IsValid());
    EXPECT_EQ(identifier->Value(), "8003701C-25FB-47f9-81CC-765128F4B541");

    // The slab ends up with exactly one connection, to the new mesh placement.
    const CKTA_DBObjectList connected =
        CKTA_Service_BasisMacroPlacement::GetConnections(Database(), Find(slab));
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0]->GetKTA_UUID(), meshPlacement);
}

TEST_P(AnalysisRunTest, AResultsRunWithoutMeshAsksAndEndsThere) {
    // Answer 0 makes ExportInKTA return -1 and answer 1 makes it return 0; neither answer starts
    // the solver.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        host.Clear();
        host.ScriptAnswers({answer});
        Tarsel_FemPlatte_KTA_Mesh mesh;
        EXPECT_EQ(mesh.ExportInKTA(true, slab, meshPlacement), answer == 0 ? -1 : 0);
        // The question is asked once per run, and no input file is written.
        EXPECT_EQ(host.Numbers(), std::vector<int>{601724});
    }
    EXPECT_TRUE(solver.Calls().empty());
    EXPECT_FALSE(Exists(workDir.File("input.asc")));
    EXPECT_TRUE(meshPlacement.IsNull());
    EXPECT_FALSE(Database()->InTransaction());
}

TEST_P(AnalysisRunTest, AResultsRunComputesWithTheStoredMeshSettings) {
    SolverWrites("mesh.msh", kMeshFile);
    Tarsel_FemPlatte_KTA_Mesh meshRun;
    // Non-default sizes, so the results run can be seen to take them from the stored mesh and not
    // from its own defaults.
    meshRun.FemSizeMax = 800.0;
    meshRun.FemSizeMin = 300.0;
    ASSERT_EQ(meshRun.ExportInKTA(false, slab, meshPlacement), 0);
    // Counted after the mesh run so the results run can be shown to add no object to the drawing.
    const std::size_t objectsAfterMesh =
        CKTA_DatabaseQuery(Database()).GetAllObjects(CKTA_DBObject::ExtractRuntimeClass()).size();

    const std::string results = BaseName() + ".asf";
    // The results of the mesh above, without load cases (docs/results.md).
    SolverWrites(results, "SLAB_RESULTS 1\r\nTHEORY THIN\r\nNODES 4\r\n1 500 0\r\n"
                          "2 500 400\r\n3 0 400\r\n4 0 0\r\nELEMENTS 2\r\n1 3 4 1 2\r\n"
                          "2 3 4 2 3\r\nLOADCASES 0\r\nEND\r\n");
    // The host command that starts the run names its slab.
    CKTA_Service_BasisMacroPlacement::SetCurrentFemSlab(slab);
    std::string input;
    solver.OnRun(
        [&](const std::vector<std::string>& arguments) { input = ReadFile(arguments[3]); });
    Tarsel_FemPlatte_KTA_Mesh resultsRun; // still with the default sizes
    CKTA_UUID untouched;
    // untouched shows that a results run reports no mesh placement back.
    EXPECT_EQ(resultsRun.ExportInKTA(true, slab, untouched), 0);

    EXPECT_TRUE(host.Messages().empty());
    EXPECT_TRUE(untouched.IsNull());
    EXPECT_EQ(resultsRun.FemSizeMax, 800.0);
    // The stored 800 and 300 reach the input as 80 and 30, and FemSizeMax on the run object is
    // overwritten with the stored value.
    EXPECT_NE(input.find("FEM_SIZE    80.000000    30.000000"), std::string::npos) << input;
    // A results run passes the mesh file after /MESH and the results file after /RESULTS.
    EXPECT_EQ(solver.Calls().back(), (std::vector<std::string>{"/opt/solver/KDPlt.exe", "/S", "/A",
                                                               workDir.File("input.asc"), "/MESH",
                                                               workDir.File("mesh.msh"), "/RESULTS",
                                                               workDir.File(results)}));
    // The import records the file it read and the mesh placement it belongs to; LastImportProblem
    // describes a failed import.
    const auto imported = CKTA_Service_BasisMacroPlacement::GetSlabResults(Database(), slab);
    ASSERT_TRUE(imported) << CKTA_Service_BasisMacroPlacement::LastImportProblem();
    EXPECT_EQ(imported->fileName, workDir.File(results));
    EXPECT_EQ(imported->mesh, meshPlacement);
    EXPECT_EQ(imported->nodes.size(), 4u);
    // After the import the results file is removed, like the other run files.
    EXPECT_FALSE(Exists(workDir.File(results)));
    EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
    EXPECT_FALSE(Exists(workDir.File("input.asc")));
    // A results run changes the drawing only through the import.
    EXPECT_EQ(
        CKTA_DatabaseQuery(Database()).GetAllObjects(CKTA_DBObject::ExtractRuntimeClass()).size(),
        objectsAfterMesh);
    EXPECT_FALSE(Database()->InTransaction());
}

TEST_P(AnalysisRunTest, AnIdentifierThatIsNoSlabRunsNothing) {
    SolverWrites("mesh.msh", kMeshFile);
    Tarsel_FemPlatte_KTA_Mesh mesh;
    ASSERT_EQ(mesh.ExportInKTA(false, slab, meshPlacement), 0);
    for (bool resultsRun : {false, true}) {
        // Neither the mesh placement nor a null identifier is a slab. Each of the four runs
        // returns 0, reports nothing back and starts no solver, so only the first run's call and
        // placement remain.
        for (CKTA_UUID identifier : {meshPlacement, CKTA_UUID()}) {
            CKTA_UUID out;
            EXPECT_EQ(mesh.ExportInKTA(resultsRun, identifier, out), 0);
            EXPECT_TRUE(out.IsNull());
        }
    }
    EXPECT_EQ(solver.Calls().size(), 1u);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_EQ(PlacementsOfSubType(Database(), femplt::subtype::kMesh).size(), 1u);
}

TEST_P(AnalysisRunTest, AnEmptyMeshPlacesNothing) {
    // The header names zero nodes: the run succeeds and removes the file but places no mesh.
    SolverWrites("mesh.msh", "0 5\n");
    Tarsel_FemPlatte_KTA_Mesh mesh;
    EXPECT_EQ(mesh.ExportInKTA(false, slab, meshPlacement), 0);
    EXPECT_TRUE(meshPlacement.IsNull());
    EXPECT_TRUE(PlacementsOfSubType(Database(), femplt::subtype::kMesh).empty());
    EXPECT_FALSE(Exists(workDir.File("mesh.msh")));
    EXPECT_FALSE(Database()->InTransaction());
}

TEST_P(AnalysisRunTest, AFailedMeshingShowsTheErrorsAndTheirPoints) {
    // Two error codes and one point. The host gets one error number, and the point keeps its file
    // values with kMidPlane added as z.
    SolverWrites("mesh.mer", "HEAD\n<ErrorCodes>\n5\n3\n</ErrorCodes>\n<Points>\n1.5\t2.5\n"
                             "</Points>\n");
    Tarsel_FemPlatte_KTA_Mesh mesh;
    EXPECT_EQ(mesh.ExportInKTA(false, slab, meshPlacement), 0);
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601759});
    ASSERT_EQ(mesh.ErrorPoints.GetSize(), 1);
    EXPECT_EQ(mesh.ErrorPoints[0], CStdPoint3D(1.5, 2.5, kMidPlane));
    EXPECT_TRUE(PlacementsOfSubType(Database(), femplt::subtype::kMesh).empty());
    EXPECT_FALSE(Exists(workDir.File("mesh.mer")));
}

TEST_P(AnalysisRunTest, ASolverThatCannotStartLeavesTheDrawingAlone) {
    // A solver that fails to start is reported as 601723, and the run still returns 0.
    solver.FailToStart();
    Tarsel_FemPlatte_KTA_Mesh mesh;
    EXPECT_EQ(mesh.ExportInKTA(false, slab, meshPlacement), 0);
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601723});
    EXPECT_TRUE(meshPlacement.IsNull());
    EXPECT_FALSE(Database()->InTransaction());
}

// The solver must never read an input file of an earlier run.
TEST_P(AnalysisRunTest, AnInputFileThatCannotBeWrittenStartsNothing) {
    // A directory at the input path means the file cannot be created, so the run stops with a
    // plain text message before the solver is started.
    std::filesystem::create_directory(workDir.File("input.asc"));
    Tarsel_FemPlatte_KTA_Mesh mesh;
    EXPECT_EQ(mesh.ExportInKTA(false, slab, meshPlacement), 0);
    EXPECT_EQ(host.PlainTexts(), std::vector<std::string>{"Cannot create ASCII file"});
    EXPECT_TRUE(solver.Calls().empty());
}

// An error inside the run aborts its transaction, so that nothing of a half
// placed mesh stays in the drawing or is committed by someone else later.
TEST_P(AnalysisRunTest, AnErrorInsideTheRunLeavesNothingBehind) {
    SolverWrites("mesh.msh", kMeshFile);
    Tarsel_FemPlatte_KTA_Mesh mesh;
    mesh.Colour = 100000; // no such entry in the colour table
    // The colour lookup fails while the mesh is being placed; the exception reaches the caller
    // with the transaction already ended.
    EXPECT_THROW(mesh.ExportInKTA(false, slab, meshPlacement), CKTA_AppException);
    EXPECT_FALSE(Database()->InTransaction());
    // No macro named FemNetz may remain after the abort.
    for (const auto& object :
         CKTA_DatabaseQuery(Database()).GetAllObjects(CKTA_BIE_Macro::ExtractRuntimeClass())) {
        EXPECT_NE(CKTA_SmartPtr<CKTA_BIE_Macro>::DynamicCast(object)->Style()->Name(), "FemNetz");
    }
    EXPECT_TRUE(meshPlacement.IsNull());
}

// Names the two instances FileDrawing and InMemoryDrawing in the test output.
INSTANTIATE_TEST_SUITE_P(Drawings, AnalysisRunTest,
                         ::testing::Values(DrawingKind::InMemory, DrawingKind::File),
                         [](const auto& info) {
                             return info.param == DrawingKind::File ? "FileDrawing"
                                                                    : "InMemoryDrawing";
                         });

TEST(AnalysisRunWithoutSolver, ShowsTheMessageAndTouchesNoDrawing) {
    femplt::ScopedWorkDirectory workDir;
    femplt::RecordingHost host;
    // An empty registry gives no solver path, which is reported with the same number as a solver
    // that fails to start.
    femplt::ScopedRegistry emptyRegistry;
    femplt::FakeProcessRunner solver;
    CKTA_RuntimeSystem::RemoveAllDocuments(); // opening a drawing would throw
    Tarsel_FemPlatte_KTA_Mesh mesh;
    // An identifier of an object in no document. A return of 0 shows the run ends at the missing
    // solver before it opens any drawing.
    CKTA_UUID slab = CKTA_UUID::FromString(
        "00000000-0000-0000-0000-000000000001@00000000-0000-0000-0000-000000000002");
    CKTA_UUID out;
    EXPECT_EQ(mesh.ExportInKTA(false, slab, out), 0);
    EXPECT_EQ(host.ErrorNumbers(), std::vector<int>{601723});
    EXPECT_TRUE(solver.Calls().empty());
}

} // namespace
