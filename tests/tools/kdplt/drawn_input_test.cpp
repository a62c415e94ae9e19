// The program on solver input files that the library writes from drawings in memory, so that
// what the mesher reads is what the analysis run really hands it.
#include "KdpltTestSupport.h"
#include "ProgramRunner.h"
#include "kdplt/InputReader.h"
#include "kdplt/SolverRun.h"
#include "support/FakeProcessRunner.h"
#include "support/RecordingHost.h"
#include "support/SampleSlabDrawing.h"
#include "support/ScopedDrawing.h"
#include "support/ScopedRegistry.h"
#include "support/ScopedWorkDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

using namespace femplt::kdplt;
using namespace femplt::kdplt::test;
using femplt::test::SlabLevels;

namespace {

const SlabLevels kLevels;

// Plan points in mm at the slab's mid level, as the drawing holds them.
CStdPoint3DArray Outline(std::initializer_list<PlanePoint> points) {
    CStdPoint3DArray outline;
    for (const PlanePoint& p : points)
        outline.Add(CStdPoint3D(p.x, p.y, kLevels.Mid()));
    return outline;
}

CStdPoint3D At(double x, double y) {
    return CStdPoint3D(x, y, kLevels.Mid());
}

// A drawing with one slab whose elements are placed through their own export; its mesh run
// hands the input file to a solver stand-in that keeps it for the real program.
class DrawnInputTest : public ::testing::Test {
protected:
    void ExportSlab(const CStdPoint3DArray& outline) {
        Tarsel_FemPlatte_KTA_Platte slab;
        slab.Name = "Slab A";
        slab.Thickness = kLevels.thickness;
        slab.TopLevel = kLevels.topLevel;
        slab.SecondLevel = kLevels.secondLevel;
        slab.Polygon = outline;
        ASSERT_EQ(slab.ExportInKTA(), 0);
    }

    template <class Element> void Export(Element element) {
        femplt::test::SetSlabLevels(element, kLevels);
        element.ExportInKTA();
    }

    // The library's mesh run with 50 cm and 10 cm elements, then the program on its file.
    Outcome MeshRun() {
        solver.OnRun([&](const std::vector<std::string>& arguments) {
            const auto mesh = std::find(arguments.begin(), arguments.end(), "/MESH");
            if (mesh != arguments.begin())
                WriteFile(work.input, ReadFile(*(mesh - 1)));
        });
        Tarsel_FemPlatte_KTA_Mesh run;
        run.FemSizeMax = 500.0;
        run.FemSizeMin = 100.0;
        CKTA_UUID placed;
        CKTA_UUID slab = Slab();
        run.ExportInKTA(false, slab, placed);
        EXPECT_TRUE(FileExists(work.input)) << "the library started no solver";
        return RunProgram({"/S", "/A", work.input, "/MESH", work.mesh});
    }

    PlaneMesh WrittenMesh() const { return ParseMeshFile(ReadFile(work.mesh)); }

    femplt::RecordingHost host; // the stand-in writes no mesh, which the library reports
    femplt::ScopedDrawing drawing;
    femplt::ScopedWorkDirectory libraryWork;
    femplt::ScopedRegistry registry{"/opt/solver/"};
    femplt::FakeProcessRunner solver;
    WorkFolder work{""};

private:
    CKTA_UUID Slab() const {
        CKTA_DBObjectList placements;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(drawing.Database(), placements);
        for (const auto& object : placements) {
            const auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
            if (placement && placement->Style()->SubType() == femplt::subtype::kSlab)
                return placement->GetKTA_UUID();
        }
        ADD_FAILURE() << "no slab in the drawing";
        return {};
    }
};

TEST_F(DrawnInputTest, ARectangleMeshesIntoQuadrilaterals) {
    ExportSlab(Outline({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}));
    const Outcome outcome = MeshRun();
    ASSERT_EQ(outcome.exitCode, kExitMeshWritten) << outcome.err;
    const PlaneMesh mesh = WrittenMesh();
    ExpectSoundMesh(mesh, 600.0 * 400.0, "rectangle");
    EXPECT_EQ(Quadrilaterals(mesh), mesh.elements.size());
}

TEST_F(DrawnInputTest, AnLShapedSlabFollowsItsOpeningWallColumnBeamAndConstraintLine) {
    ExportSlab(Outline({{0, 0}, {10000, 0}, {10000, 4000}, {5000, 4000}, {5000, 8000}, {0, 8000}}));
    Tarsel_FemPlatte_KTA_Aussparung opening;
    opening.Polygon = Outline({{1500, 1500}, {3000, 1500}, {3000, 2500}, {1500, 2500}});
    Export(opening);
    Tarsel_FemPlatte_KTA_Wand wall;
    wall.Start = At(7000, 1000);
    wall.End = At(7000, 3500);
    Export(wall);
    Tarsel_FemPlatte_KTA_Stuetze column;
    column.Position = At(2500, 6000);
    Export(column);
    Tarsel_FemPlatte_KTA_Unterzug beam;
    beam.Start = At(0, 5000);
    beam.End = At(5000, 5000);
    beam.B = 300.0;
    beam.H = 600.0;
    Export(beam);
    Tarsel_FemPlatte_KTA_ZwangsLinie constraintLine;
    constraintLine.Start = At(8000, 1000);
    constraintLine.End = At(9000, 3000);
    constraintLine.Polygon = Outline({{8000, 1000}, {9000, 3000}});
    Export(constraintLine);

    const Outcome outcome = MeshRun();
    ASSERT_EQ(outcome.exitCode, kExitMeshWritten) << outcome.err;
    // The library handed over every element: the checks below would not notice a line
    // that the mesh follows by chance.
    const SolverInput input = ReadSolverInputFile(work.input);
    EXPECT_EQ(input.openings.size(), 1u);
    EXPECT_EQ(input.lines.size(), 3u);  // beam, wall, constraint line
    EXPECT_EQ(input.points.size(), 2u); // the wall's and the column's supports
    const PlaneMesh mesh = WrittenMesh();
    const PlanePolygon hole = Rectangle(150, 150, 300, 250);
    ExpectSoundMesh(mesh, 1000.0 * 400.0 + 500.0 * 400.0 - 150.0 * 100.0, "L-shaped slab");
    EXPECT_EQ(ElementsInside(mesh, hole), 0);
    EXPECT_TRUE(EdgesAround(mesh, hole));
    const struct {
        const char* what;
        PlanePoint from;
        PlanePoint to;
    } lines[] = {{"wall", {700, 100}, {700, 350}},
                 {"beam", {0, 500}, {500, 500}},
                 {"constraint line", {800, 100}, {900, 300}}};
    for (const auto& line : lines)
        EXPECT_TRUE(EdgesAlong(mesh, line.from, line.to)) << line.what;
    EXPECT_TRUE(HasNodeAt(mesh, {250, 600})) << "column";
}

TEST_F(DrawnInputTest, ASelfCrossingOutlineGivesCodeThreeWithItsPoint) {
    ExportSlab(Outline({{0, 0}, {6000, 4000}, {6000, 0}, {0, 4000}}));
    const Outcome outcome = MeshRun();
    EXPECT_EQ(outcome.exitCode, kExitFailed);
    EXPECT_EQ(work.folder.Names(), (std::vector<std::string>{"input.asc", "mesh.mer"}));
    EXPECT_EQ(ReadFile(work.meshErrors), "MESH_ERRORS\r\n<ErrorCodes>\r\n3\r\n</ErrorCodes>\r\n"
                                         "<Points>\r\n300.000000\t200.000000\r\n</Points>\r\n");
}

} // namespace
