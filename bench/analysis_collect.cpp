// Collecting a slab's elements from the drawing and writing the solver input,
// for a slab with 1 000 and one with 10 000 elements of mixed kinds. The
// elements are placed through their own export into an in-memory drawing;
// placing is not timed.
//
//   build-<name>/bench_analysis_collect --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true   (one command line)

#include "analysis/CollectFixtures.h"
#include "analysis/Mesh.h"
#include "analysis/MeshAccess.h"
#include "elements/AllElements.h"
#include "platform/kta/KTA.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using femplt::test::RegisterLoadCase;

// Each element gets a kCell by kCell square, and every offset used in ExportElement stays between
// 100 and 900 mm, so elements in neighbouring cells never touch.
constexpr double kCell = 1000.0; // each element gets a square of its own (mm)
// Every exported load uses this load case, and each benchmark registers it on its mesh before
// collecting, so the collected loads refer to a registered case.
constexpr int kLoadCase = 1;
// Number of kinds cycled through in ExportElement: i % kKinds picks the kind and i / kKinds drives
// the variant. Element 0 is a wall, element 15 falls to the default branch, and element 16 is a
// wall again with variant 1.
constexpr int kKinds = 16;

// Gives the four corners in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1); for x0 < x1 and y0 < y1
// that runs counter-clockwise.
CStdPoint3DArray Rectangle(double x0, double y0, double x1, double y1) {
    CStdPoint3DArray points;
    points.Add(CStdPoint3D(x0, y0));
    points.Add(CStdPoint3D(x1, y0));
    points.Add(CStdPoint3D(x1, y1));
    points.Add(CStdPoint3D(x0, y1));
    return points;
}

// Element i of the mix, exported into the active drawing inside cell (x, y).
void ExportElement(int i, double x, double y) {
    // Steps once per full round of the kinds and wraps after four rounds: elements 0–15 get 0,
    // 16–31 get 1, 48–63 get 3, 64–79 get 0 again. Kinds with only two options use variant % 2.
    const int variant = (i / kKinds) % 4;
    // Middle of the cell. It is shared by the column, the point load and the fixed point.
    const CStdPoint3D centre(x + 500, y + 500);
    // A 600 mm square inset 200 mm from each cell edge. All the polygon kinds use it.
    const CStdPoint3DArray area = Rectangle(x + 200, y + 200, x + 800, y + 800);
    switch (i % kKinds) {
    case 0: {
        Tarsel_FemPlatte_KTA_Wand wall;
        // The line-shaped kinds each sit on their own height within the cell: wall at y+100, line
        // load at y+300, beam at y+500, fixed line at y+700 and parapet at y+900.
        wall.Start = CStdPoint3D(x + 100, y + 100);
        wall.End = CStdPoint3D(x + 900, y + 100);
        wall.ExportInKTA();
        break;
    }
    case 1: {
        Tarsel_FemPlatte_KTA_Stuetze column;
        column.Shape = variant;
        column.Position = centre;
        column.ExportInKTA();
        break;
    }
    case 2: {
        Tarsel_FemPlatte_KTA_Unterzug beam;
        beam.BeamKind = variant % 2;
        beam.B = 300;
        beam.H = 500;
        beam.Start = CStdPoint3D(x + 100, y + 500);
        beam.End = CStdPoint3D(x + 900, y + 500);
        beam.ExportInKTA();
        break;
    }
    case 3: {
        Tarsel_FemPlatte_KTA_Bruestung parapet;
        parapet.ParapetKind = variant;
        parapet.Start = CStdPoint3D(x + 100, y + 900);
        parapet.End = CStdPoint3D(x + 900, y + 900);
        parapet.ExportInKTA();
        break;
    }
    case 4: {
        Tarsel_FemPlatte_KTA_Aussparung opening;
        opening.Polygon = area;
        opening.ExportInKTA();
        break;
    }
    case 5: {
        Tarsel_FemPlatte_KTA_Dickenb region;
        region.Polygon = area;
        region.Thickness = 300;
        region.ExportInKTA();
        break;
    }
    case 6: {
        Tarsel_FemPlatte_KTA_Bettungsb region;
        region.Polygon = area;
        region.BeddingModulus = 20000;
        region.ExportInKTA();
        break;
    }
    case 7: {
        Tarsel_FemPlatte_KTA_Bewehrung region;
        region.Polygon = area;
        region.ReinValue = 5.0;
        region.ExportInKTA();
        break;
    }
    case 8: {
        Tarsel_FemPlatte_KTA_Tragrichtung region;
        region.Polygon = area;
        region.Angle = 30;
        region.ExportInKTA();
        break;
    }
    case 9: {
        Tarsel_FemPlatte_KTA_PunktLast load;
        load.Position = centre;
        load.Fz = 10;
        load.Mx = 2;
        load.Angle = 45;
        load.LoadCase = kLoadCase;
        load.ExportInKTA();
        break;
    }
    case 10: {
        Tarsel_FemPlatte_KTA_LinienLast load;
        load.Qz1 = 5;
        load.Qz2 = 8;
        load.M1 = variant;
        load.LoadCase = kLoadCase;
        CStdPoint3DArray points;
        points.Add(CStdPoint3D(x + 100, y + 300));
        points.Add(CStdPoint3D(x + 900, y + 300));
        // Unlike the other kinds, the line load takes its points as an argument to the export, not
        // as a member.
        load.ExportInKTA(points);
        break;
    }
    case 11: {
        Tarsel_FemPlatte_KTA_FlachenLast load;
        load.Polygon = area;
        // Variants 0 and 2 give a uniform load, while 1 and 3 give a non-uniform one using Q1 to
        // Q3.
        load.Uniform = variant % 2 == 0;
        load.Qz = 5;
        load.Q1 = 1;
        load.Q2 = 2;
        load.Q3 = 3;
        load.LoadCase = kLoadCase;
        load.ExportInKTA();
        break;
    }
    case 12: {
        Tarsel_FemPlatte_KTA_TempLast load;
        load.Polygon = area;
        load.Temp1 = 10;
        load.Temp2 = -5;
        load.LoadCase = kLoadCase;
        load.ExportInKTA();
        break;
    }
    case 13: {
        Tarsel_FemPlatte_KTA_ZwangsPunkt point;
        point.Position = centre;
        point.ExportInKTA();
        break;
    }
    case 14: {
        Tarsel_FemPlatte_KTA_ZwangsLinie line;
        line.Start = CStdPoint3D(x + 100, y + 700);
        line.End = CStdPoint3D(x + 900, y + 700);
        line.ExportInKTA();
        break;
    }
    // Takes remainder 15, the last of the kKinds kinds.
    default: {
        Tarsel_FemPlatte_KTA_ZwangsPolygon polygon;
        polygon.Polygon = area;
        polygon.ExportInKTA();
        break;
    }
    }
}

// The in-memory drawing holding one square slab with `count` elements on it,
// open and active while the benchmark runs.
class SlabDrawing {
public:
    // The exports below write into the active drawing, so the document is made active before the
    // slab or any element is placed.
    explicit SlabDrawing(int count) : m_count(count) {
        m_document = CKTA_RuntimeSystem::AddDocument(kFile, true);
        CKTA_RuntimeSystem::SetActiveDocument(m_document);
        m_database = CKTA_RuntimeSystem::openDatabase(kFile);

        // The cells are filled row by row on a square of side cells. For 1000, sqrt gives 31.62,
        // so side is 32 and the slab is 32 000 mm wide: 31 full rows plus 8 cells of row 31, and
        // the rest stay empty. For 10000 the side is exactly 100.
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        // The slab goes in before its elements and covers all side × side cells, so every element
        // lies on it.
        Tarsel_FemPlatte_KTA_Platte slab;
        slab.Polygon = Rectangle(0, 0, side * kCell, side * kCell);
        slab.ExportInKTA();
        for (int i = 0; i < count; ++i) {
            ExportElement(i, (i % side) * kCell, (i / side) * kCell);
        }
        // The slab the benchmarks collect for is taken as the first entry of the host's FEM list.
        // It is then cast to the macro placement type.
        CKTA_DBObjectList all;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(m_database, all);
        m_slab = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(all.front());
    }
    // Teardown runs in reverse of construction: the slab reference is dropped while its database
    // is still open, then the database is closed and the document removed.
    ~SlabDrawing() {
        m_slab.Release();
        CKTA_RuntimeSystem::closeDatabase(m_database);
        CKTA_RuntimeSystem::RemoveDocument(m_document);
    }

    int Count() const { return m_count; }
    CKTA_SmartPtr<CKTA_Database>& Database() { return m_database; }
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement>& Slab() { return m_slab; }

private:
    // The same name is used for AddDocument and openDatabase, which ties the document and the
    // database together.
    static constexpr const char* kFile = ":memory:";
    int m_count;
    int m_document = 0;
    CKTA_SmartPtr<CKTA_Database> m_database;
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> m_slab;
};

// One drawing at a time; it goes before the host's own state at exit.
std::unique_ptr<SlabDrawing> g_drawing;

// Keeps the current drawing while the requested count matches and rebuilds it otherwise. The old
// one is reset before the new one is made, so the two in-memory drawings never exist together.
// With the registration order in main, that is one build for 1000 and one for 10000.
SlabDrawing& DrawingWith(int count) {
    if (!g_drawing || g_drawing->Count() != count) {
        g_drawing.reset();
        g_drawing = std::make_unique<SlabDrawing>(count);
    }
    return *g_drawing;
}

// What the analysis run does between finding the slab and starting the solver.
void BM_CollectAndWrite(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SlabDrawing& drawing = DrawingWith(count);
    // The mesh lives across all iterations, so each iteration collects into the same mesh object.
    // The counters below describe the mesh as the last iteration left it.
    Tarsel_FemPlatte_KTA_Mesh mesh;
    RegisterLoadCase(mesh, kLoadCase);
    for (auto _ : state) {
        femplt::MeshAccess::FindAllFemElements(mesh, drawing.Database(), false, drawing.Slab());
        femplt::MeshAccess::WriteASCIIFile(mesh);
    }
    state.counters["nodes"] = mesh.KdNodeArray.GetSize();
    state.counters["polylines"] = mesh.KdPolylineArray.GetSize();
    // Counts elements per iteration, so the report gives drawing elements handled per second.
    state.SetItemsProcessed(state.iterations() * count);
}

// The parts: the host's list of FEM placements, the collection (which
// includes the list), the writing.
void BM_ListFemElements(benchmark::State& state) {
    SlabDrawing& drawing = DrawingWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh list in each iteration keeps every timed call starting from empty.
        CKTA_DBObjectList all;
        CKTA_Service_BasisMacroPlacement::GetAllFemElements(drawing.Database(), all);
        // Using the size keeps the listing call from being optimised away.
        benchmark::DoNotOptimize(all.size());
    }
}

void BM_CollectOnly(benchmark::State& state) {
    SlabDrawing& drawing = DrawingWith(static_cast<int>(state.range(0)));
    Tarsel_FemPlatte_KTA_Mesh mesh;
    RegisterLoadCase(mesh, kLoadCase);
    for (auto _ : state) {
        femplt::MeshAccess::FindAllFemElements(mesh, drawing.Database(), false, drawing.Slab());
    }
}

void BM_WriteOnly(benchmark::State& state) {
    SlabDrawing& drawing = DrawingWith(static_cast<int>(state.range(0)));
    Tarsel_FemPlatte_KTA_Mesh mesh;
    RegisterLoadCase(mesh, kLoadCase);
    // Collected once, untimed, so each iteration writes the same already filled mesh.
    femplt::MeshAccess::FindAllFemElements(mesh, drawing.Database(), false, drawing.Slab());
    for (auto _ : state) {
        femplt::MeshAccess::WriteASCIIFile(mesh);
    }
}

} // namespace

int main(int argc, char** argv) {
    // All benchmarks of one size run together, so that each drawing is built once.
    for (const int count : {1000, 10000}) {
        // Registered at run time, before Initialize parses the command line, so that the loop
        // order fixes the run order.
        benchmark::RegisterBenchmark("BM_CollectAndWrite", BM_CollectAndWrite)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ListFemElements", BM_ListFemElements)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_CollectOnly", BM_CollectOnly)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_WriteOnly", BM_WriteOnly)
            ->Arg(count)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    // Leftover arguments that the library did not recognise end the run with exit code 1 before
    // anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The last drawing is destroyed here, while main still runs.
    g_drawing.reset();
    return 0;
}
