// A contour plan of a million elements: the bands cut and filled, the contour lines,
// the legend, written as a PNG at the default picture size. The field is a smooth
// slab-moment-like surface of both signs over a 20 m square, 1000 x 1000 quadrilaterals.
// And the plain plan of such a mesh: its wire taken from the element sides and drawn.
#include "femplt/ContourPlan.h"
#include "femplt/MeshWire.h"
#include "femplt/PlanDrawing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kSide = 1000;         // elements per side
constexpr double kLength = 20000.0; // mm

femplt::FieldMesh SquareMesh() {
    femplt::FieldMesh mesh;
    const double h = kLength / kSide;
    mesh.nodes.reserve(static_cast<std::size_t>(kSide + 1) * (kSide + 1));
    for (int j = 0; j <= kSide; ++j) {
        for (int i = 0; i <= kSide; ++i) {
            mesh.nodes.push_back({i * h, j * h});
        }
    }
    mesh.elements.reserve(static_cast<std::size_t>(kSide) * kSide);
    for (int j = 0; j < kSide; ++j) {
        for (int i = 0; i < kSide; ++i) {
            const int n = (kSide + 1) * j + i;
            mesh.elements.push_back({4, {n, n + 1, n + kSide + 2, n + kSide + 1}});
        }
    }
    return mesh;
}

double Moment(const femplt::PlanPoint& p) {
    const double u = p.x / kLength, v = p.y / kLength;
    return 40.0 * std::sin(M_PI * u) * std::sin(M_PI * v) * std::cos(3.0 * M_PI * u * v) - 6.0;
}

femplt::results::MeshField Field(const femplt::FieldMesh& mesh) {
    femplt::results::MeshField field;
    field.quantity = "mx";
    field.unit = "kNm/m";
    field.title = "Load case 1 'synthetic'";
    field.corners.reserve(mesh.elements.size());
    for (const auto& element : mesh.elements) {
        std::array<double, femplt::kta::kResultCorners> values{};
        for (int c = 0; c < element.count; ++c) {
            values[c] = Moment(mesh.nodes[element.nodes[c]]);
        }
        field.corners.push_back(values);
    }
    return field;
}

// state.range(0): 0 PNG, 1 PDF, 2 SVG.
void BM_ContourPlan(benchmark::State& state) {
    const char* kinds[] = {"png", "pdf", "svg"};
    const std::string file = (std::filesystem::temp_directory_path() / "contour_render.").string() +
                             kinds[state.range(0)];
    for (auto _ : state) {
        // Made afresh and handed over as the render command does, not copied.
        state.PauseTiming();
        femplt::FieldMesh mesh = SquareMesh();
        femplt::results::MeshField field = Field(mesh);
        state.ResumeTiming();
        femplt::PlanPicture picture;
        picture.title = "contour_render";
        picture.contours = std::make_shared<const femplt::ContourPlan>(
            femplt::MakeContourPlan(std::move(mesh), std::move(field)));
        femplt::DrawPlanPicture(picture, file);
    }
    state.counters["elements"] = static_cast<double>(kSide) * kSide;
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.SetLabel(kinds[state.range(0)]);
}
BENCHMARK(BM_ContourPlan)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime();

// The cutting alone, every band polygon handed to a sink that only counts.
void BM_Isobands(benchmark::State& state) {
    const femplt::FieldMesh mesh = SquareMesh();
    const femplt::results::MeshField field = Field(mesh);
    const femplt::ContourPlan plan = femplt::MakeContourPlan(mesh, field);
    std::size_t polygons = 0;
    for (auto _ : state) {
        femplt::ForEachBandPolygon(mesh, field.corners, plan.scale, {},
                                   [&](int, const femplt::PlanPoint*, int) { ++polygons; });
    }
    state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_Isobands)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();

// The mesh body as the drawing holds it: flat x, y, z and each quadrilateral's four
// sides round it (1-based), `side` x `side` elements over the 20 m square.
struct MeshBody {
    std::vector<double> xyz;
    std::vector<std::pair<int, int>> sides;
};

MeshBody SquareBody(int side) {
    MeshBody body;
    const double h = kLength / side;
    for (int j = 0; j <= side; ++j) {
        for (int i = 0; i <= side; ++i) {
            body.xyz.insert(body.xyz.end(), {i * h, j * h, 0.0});
        }
    }
    body.sides.reserve(static_cast<std::size_t>(side) * side * 4);
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const int n = (side + 1) * j + i + 1;
            const int corners[] = {n, n + 1, n + side + 2, n + side + 1};
            for (int c = 0; c < 4; ++c) {
                body.sides.push_back({corners[c], corners[(c + 1) % 4]});
            }
        }
    }
    return body;
}

// The render command's plan of a meshed slab from the body on: the wire's edges taken
// once, the nodes placed, the picture drawn and written as a PNG at the default size.
// state.range(0): elements per side; 316 gives 4.6 px edges (all stroked), 1000 gives
// 1.45 px (all gathered as coverage).
void BM_PlanMesh(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const MeshBody body = SquareBody(side);
    const std::string file = (std::filesystem::temp_directory_path() / "plan_mesh.png").string();
    std::size_t edges = 0;
    for (auto _ : state) {
        femplt::PlanPicture picture;
        picture.title = "plan_mesh";
        femplt::PlanMesh mesh{{}, {}, CKTA_Color::FromARGB(0xff808080)};
        const std::size_t nodes = body.xyz.size() / 3;
        mesh.nodes.reserve(nodes);
        for (std::size_t i = 0; i < nodes; ++i) {
            mesh.nodes.push_back({body.xyz[3 * i], body.xyz[3 * i + 1]});
        }
        mesh.edges = femplt::UniqueEdges(body.sides, nodes);
        edges = mesh.edges.size();
        picture.meshes.push_back(std::move(mesh));
        femplt::DrawPlanPicture(picture, file);
    }
    state.counters["elements"] = static_cast<double>(side) * side;
    state.counters["edges"] = static_cast<double>(edges);
}
BENCHMARK(BM_PlanMesh)
    ->Arg(316)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
