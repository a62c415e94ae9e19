// A drawing with a big mesh: placing a mesh of 1 000 000 quads (three stores: macro,
// placement, connection to the slab) against one raw SQLite write of the body's bytes;
// `femplt list`, `check` and `input` on a drawing with and without such a mesh; and
// `femplt add` of a scene of 5 000 elements. The commands run in this process.
#include "analysis/Mesh.h"
#include "femplt/Cli.h"
#include "femplt/MeshFigures.h"
#include "platform/kta/KTA.h"
#include "platform/kta/KtaTestObjects.h"
#include "platform/kta/ObjectCodec.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// With 1000 quads per side the grid has 1001 × 1001 = 1 002 001 nodes and 1 000 000 quads.
constexpr int kSide = 1000;    // quads per side
// 1000 pitches of 2 cm give 2000 cm.
constexpr double kPitch = 2.0; // cm: a 20 m square
// Passed to `input --slab`; it must match the Name given to the slab in the scenes written below.
const char* const kSlabName = "Decke";

// Removes the file together with its -wal and -shm companions, so no database state is left over
// from an earlier run. Removing a file that is missing is not an error.
std::string FreshPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "big_mesh_bench";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    for (const char* tail : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path + tail);
    }
    return path;
}

// The commands print; the benchmark's own table must stay readable.
int Femplt(std::vector<std::string> args) {
    // The program name goes in as argv[0]. The argv entries point into args' strings, which stay
    // alive until RunFemplt returns.
    args.insert(args.begin(), "femplt");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // Flushing before the redirection sends the benchmark's own buffered output to the real
    // stdout. Flushing again after the command sends the command's output to /dev/null before fd 1
    // is restored.
    std::fflush(stdout);
    const int saved = dup(1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    const int code = femplt::RunFemplt(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    dup2(saved, 1);
    close(quiet);
    close(saved);
    // A failing command throws with its name (args[1] after the insert), so the function only ever
    // returns 0.
    if (code != 0) {
        throw std::runtime_error("femplt " + args[1] + " failed");
    }
    return code;
}

// Node n sits at column n % side and row n / side and is numbered n + 1. Element e starts at first
// = row·side + column + 1. For e = 0 that is nodes 1, 2, 1003, 1002, counter-clockwise; for e =
// 1000 the first node is 1002.
void SquareMesh(Tarsel_FemPlatte_KTA_Mesh& mesh) {
    const int side = kSide + 1;
    mesh.NodeCount = side * side;
    mesh.ElementCount = kSide * kSide;
    mesh.MeshNodes = std::make_unique<MeshNode[]>(static_cast<std::size_t>(mesh.NodeCount));
    mesh.MeshElements =
        std::make_unique<MeshElement[]>(static_cast<std::size_t>(mesh.ElementCount));
    for (int n = 0; n < mesh.NodeCount; ++n) {
        mesh.MeshNodes[static_cast<std::size_t>(n)] = {(n % side) * kPitch, (n / side) * kPitch,
                                                       n + 1};
    }
    for (int e = 0; e < mesh.ElementCount; ++e) {
        const int first = (e / kSide) * side + e % kSide + 1;
        MeshElement& element = mesh.MeshElements[static_cast<std::size_t>(e)];
        element.Count = 4;
        element.Nodes[0] = first;
        element.Nodes[1] = first + 1;
        element.Nodes[2] = first + side + 1;
        element.Nodes[3] = first + side;
    }
    mesh.MidPlaneLevel = 2850.0;
}

// The same steps as a mesh run's placing of its mesh; gives the placement's identifier.
CKTA_UUID PlaceMesh(const std::string& drawing, Tarsel_FemPlatte_KTA_Mesh& mesh) {
    // The slab is the macro placement whose style has that subtype; with several, the last one
    // found wins. Body, macro, placement and the slab connection are created inside one
    // transaction and committed together.
    auto db = CKTA_RuntimeSystem::openDatabase(drawing);
    CKTA_SmartPtr<CKTA_BIE_MacroPlacement> slab;
    for (const auto& object :
         CKTA_DatabaseQuery(db).GetAllObjects(CKTA_BIE_MacroPlacement::ExtractRuntimeClass())) {
        auto placement = CKTA_SmartPtr<CKTA_BIE_MacroPlacement>::DynamicCast(object);
        if (placement && placement->Style()->SubType() == 56) {
            slab = placement;
        }
    }
    CKTA_Transaction transaction;
    transaction.StartTransaction(db, 0);
    const auto body = mesh.CreatePolyhedron();
    // An identity placement matrix leaves the body at the mesh's own coordinates.
    const auto matrix = CKTA_GeoMatrix_4x4::CreateObj();
    matrix->IdentityMatrix();
    const auto macro = mesh.CreateBIEmacro(db, body, body->GetPoint(0));
    const auto placement = mesh.CreateBIEmacroPlacement(db, macro, matrix);
    CKTA_Service_BasisMacroPlacement::SetConnection(db, slab, placement);
    transaction.Commit();
    CKTA_RuntimeSystem::closeDatabase(db);
    // The UUID is read from the placement object still held here, after the database is closed.
    return placement->GetKTA_UUID();
}

// What the mesh run does next: the figures that list and check show.
void StoreFigures(const std::string& drawing, const CKTA_UUID& mesh) {
    // Runs in its own transaction on a fresh open of the drawing, after PlaceMesh has committed
    // and closed.
    auto db = CKTA_RuntimeSystem::openDatabase(drawing);
    CKTA_Transaction transaction;
    transaction.StartTransaction(db, 0);
    femplt::MeasureAndStoreMeshFigures(db, mesh);
    transaction.Commit();
    CKTA_RuntimeSystem::closeDatabase(db);
}

// A 20 m slab on 16 columns, with or without a mesh of 1M quads.
std::string SlabDrawing(bool withMesh) {
    // The 16 columns sit at 2500, 7500, 12500 and 17500 mm in each direction, the centres of a 4 ×
    // 4 grid of 5 m cells. Each entry starts with a comma, so the list can follow the slab object
    // directly.
    std::string columns;
    for (int i = 0; i < 16; ++i) {
        columns += R"(, {"kind": "column", "Position": [)" + std::to_string(2500 + 5000 * (i % 4)) +
                   ", " + std::to_string(2500 + 5000 * (i / 4)) + R"(], "B": 400, "H": 400})";
    }
    const std::string scene = FreshPath("slab.json");
    std::ofstream(scene) << R"({"elements": [
        {"kind": "slab", "Name": "Decke", "Thickness": 250, "TopLevel": 3000, "SecondLevel": 2750,
         "Polygon": [[0, 0], [20000, 0], [20000, 20000], [0, 20000]]})"
                         << columns << "]}";
    const std::string drawing = FreshPath(withMesh ? "with-mesh.ndw" : "without-mesh.ndw");
    // The drawing is made by the same init and add commands a user runs; only the mesh is placed
    // directly.
    Femplt({"init", drawing});
    Femplt({"add", drawing, scene});
    if (withMesh) {
        Tarsel_FemPlatte_KTA_Mesh mesh;
        SquareMesh(mesh);
        StoreFigures(drawing, PlaceMesh(drawing, mesh));
    }
    return drawing;
}

void BM_PlaceMesh(benchmark::State& state) {
    // The mesh is built once, outside the loop; only the placing into a fresh, untimed drawing is
    // measured.
    Tarsel_FemPlatte_KTA_Mesh mesh;
    SquareMesh(mesh);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string drawing = SlabDrawing(false);
        state.ResumeTiming();
        PlaceMesh(drawing, mesh);
    }
}
BENCHMARK(BM_PlaceMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

// Once per mesh run, after the placing: the body read back and measured.
void BM_MeasureMeshFigures(benchmark::State& state) {
    Tarsel_FemPlatte_KTA_Mesh mesh;
    SquareMesh(mesh);
    for (auto _ : state) {
        state.PauseTiming();
        // The drawing and the placed mesh are prepared untimed, so only the figures are measured.
        const std::string drawing = SlabDrawing(false);
        const CKTA_UUID placed = PlaceMesh(drawing, mesh);
        state.ResumeTiming();
        StoreFigures(drawing, placed);
    }
}
BENCHMARK(BM_MeasureMeshFigures)->Unit(benchmark::kMillisecond)->Iterations(3);

// One INSERT of the body's encoded bytes into a table of the same shape, in one transaction.
void BM_RawWriteOfTheBody(benchmark::State& state) {
    Tarsel_FemPlatte_KTA_Mesh mesh;
    SquareMesh(mesh);
    // Encoded once, outside the loop. The vector outlives every statement, which is what
    // SQLITE_STATIC requires of the bound bytes.
    const std::vector<std::uint8_t> bytes = femplt::kta::EncodeGeometry(*mesh.CreatePolyhedron());
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = FreshPath("raw.db");
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // Each iteration gets a new database in WAL mode with synchronous FULL. Setting it up is
        // untimed; the timed part is one transaction with a single INSERT, followed by the close.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE objects(id "
                     "INTEGER PRIMARY KEY, geometry BLOB)",
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO objects(geometry) VALUES (?1)", -1, &insert, nullptr);
        sqlite3_bind_blob(insert, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_RawWriteOfTheBody)->Unit(benchmark::kMillisecond)->Iterations(3);

// Both drawings are built on the first call, whatever the argument, and are then reused by all six
// reading runs.
const std::string& Drawing(bool withMesh) {
    static const std::string with = SlabDrawing(true);
    static const std::string without = SlabDrawing(false);
    return withMesh ? with : without;
}

// Arg 0: list, 1: check, 2: input; Arg 1: with the mesh.
void BM_ReadingCommand(benchmark::State& state) {
    const std::string& drawing = Drawing(state.range(1) != 0);
    // One output path serves every iteration; each `input` run writes over it.
    const std::string input = FreshPath("input.asc");
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            Femplt({"list", drawing});
            break;
        case 1:
            Femplt({"check", drawing});
            break;
        default:
            Femplt({"input", drawing, "--slab", kSlabName, "-o", input});
        }
    }
    state.SetLabel(std::string(state.range(0) == 0   ? "list"
                               : state.range(0) == 1 ? "check"
                                                     : "input") +
                   (state.range(1) ? " with 1M mesh" : " without mesh"));
}
// The product gives six runs: three commands, each with and without the mesh.
BENCHMARK(BM_ReadingCommand)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// 5 000 elements: a slab and 4 999 columns on a 71 x 71 grid.
void BM_AddScene(benchmark::State& state) {
    // 4999 columns fill rows of 71: 70 full rows (4970) plus 29 in row 70. They sit at 500 +
    // 1000·k mm, the centres of 1 m cells on the 71 m slab. The inner block closes the stream, so
    // the scene is complete on disk before the first add reads it.
    const std::string scene = FreshPath("many.json");
    {
        std::ofstream out(scene);
        out << R"({"elements": [{"kind": "slab", "Name": "Decke", "Thickness": 250, "TopLevel": 3000,
            "SecondLevel": 2750, "Polygon": [[0, 0], [71000, 0], [71000, 71000], [0, 71000]]})";
        for (int i = 0; i < 4999; ++i) {
            out << R"(, {"kind": "column", "Position": [)" << 500 + 1000 * (i % 71) << ", "
                << 500 + 1000 * (i / 71) << R"(], "B": 300, "H": 300})";
        }
        out << "]}";
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration adds into a new, empty drawing made by an untimed init; only the add is
        // measured.
        const std::string drawing = FreshPath("many.ndw");
        Femplt({"init", drawing});
        state.ResumeTiming();
        Femplt({"add", drawing, scene});
    }
}
BENCHMARK(BM_AddScene)->Unit(benchmark::kMillisecond)->Iterations(2)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
