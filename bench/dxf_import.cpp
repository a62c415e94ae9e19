// import-dxf's reading and conversion of a large floor plan: a DXF of N entities written in
// memory (a quarter each: rectangular columns as LWPOLYLINE, walls as LINE, openings as
// four LINEs chained into a square, texts on a layer the mapping does not use), read
// through dxflib and turned into a scene. Run with 10 000 and 100 000 entities to see that
// the cost grows linearly.
#include "femplt/DxfLayerMap.h"
#include "femplt/DxfReader.h"
#include "femplt/DxfScene.h"
#include "femplt/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Pair(std::string& out, int code, const std::string& value) {
    out += std::to_string(code) + "\n" + value + "\n";
}

void Line(std::string& out, const char* layer, double x1, double y1, double x2, double y2) {
    Pair(out, 0, "LINE");
    Pair(out, 8, layer);
    Pair(out, 10, std::to_string(x1));
    Pair(out, 20, std::to_string(y1));
    Pair(out, 11, std::to_string(x2));
    Pair(out, 21, std::to_string(y2));
}

// Groups of 7 entities on a 5 m grid: a column, two walls, four lines of an opening;
// every seventh group a text in their place.
std::string Plan(int entities) {
    std::string out;
    Pair(out, 0, "SECTION");
    Pair(out, 2, "HEADER");
    Pair(out, 9, "$INSUNITS");
    Pair(out, 70, "4");
    Pair(out, 0, "ENDSEC");
    Pair(out, 0, "SECTION");
    Pair(out, 2, "ENTITIES");
    int written = 0;
    for (int cell = 0; written < entities; ++cell) {
        const double x = (cell % 300) * 5000.0, y = (cell / 300) * 5000.0;
        if (cell % 8 == 7) {
            Pair(out, 0, "TEXT");
            Pair(out, 8, "A-TEXT");
            Pair(out, 10, std::to_string(x));
            Pair(out, 20, std::to_string(y));
            Pair(out, 40, "250");
            Pair(out, 1, "Raum " + std::to_string(cell));
            ++written;
            continue;
        }
        Pair(out, 0, "LWPOLYLINE");
        Pair(out, 8, "S-COLS");
        Pair(out, 90, "4");
        Pair(out, 70, "1");
        for (const auto& [dx, dy] : {std::pair{-200, -150}, {200, -150}, {200, 150}, {-200, 150}}) {
            Pair(out, 10, std::to_string(x + dx));
            Pair(out, 20, std::to_string(y + dy));
        }
        Line(out, "S-WALL", x + 500, y, x + 4500, y);
        Line(out, "S-WALL", x, y + 500, x, y + 4500);
        const double ox = x + 1000, oy = y + 1000;
        Line(out, "S-OPEN", ox, oy, ox + 800, oy);
        Line(out, "S-OPEN", ox + 800, oy, ox + 800, oy + 800);
        Line(out, "S-OPEN", ox + 800, oy + 800, ox, oy + 800);
        Line(out, "S-OPEN", ox, oy + 800, ox, oy);
        written += 7;
    }
    Pair(out, 0, "ENDSEC");
    Pair(out, 0, "EOF");
    return out;
}

const char* const kMap = R"({"layers": {
  "S-COLS": {"kind": "column", "fields": {"EModul": 31000, "LagerbedZ": 1}},
  "S-WALL": {"kind": "wall", "fields": {"WallThickness": 200}},
  "S-OPEN": {"kind": "opening"}}})";

// Read and converted: what import-dxf does before it checks and writes the scene.
void BM_DxfImport(benchmark::State& state) {
    const std::string plan = Plan(static_cast<int>(state.range(0)));
    const femplt::DxfLayerMap map = femplt::ReadDxfLayerMapText(kMap, "map.json");
    std::size_t elements = 0;
    for (auto _ : state) {
        const femplt::DxfDrawing drawing = femplt::ReadDxfText(plan, "plan.dxf");
        const femplt::DxfImport imported = femplt::ImportDxf(drawing, map, {}, "plan.dxf");
        elements = imported.scene["elements"].size();
        benchmark::DoNotOptimize(elements);
    }
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["MB"] = static_cast<double>(plan.size()) / 1e6;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfImport)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same with the scene written and checked as `add` checks it, as the command does.
void BM_DxfImportWithSceneCheck(benchmark::State& state) {
    const std::string plan = Plan(static_cast<int>(state.range(0)));
    const femplt::DxfLayerMap map = femplt::ReadDxfLayerMapText(kMap, "map.json");
    for (auto _ : state) {
        const femplt::DxfDrawing drawing = femplt::ReadDxfText(plan, "plan.dxf");
        const femplt::DxfImport imported = femplt::ImportDxf(drawing, map, {}, "plan.dxf");
        const femplt::Scene scene = femplt::ReadSceneText(imported.scene.dump(), "scene");
        benchmark::DoNotOptimize(scene.elements.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DxfImportWithSceneCheck)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
