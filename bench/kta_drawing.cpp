// Drawing database throughput: placements stored one per transaction into a
// drawing file, and the point query at 1 000 and 10 000 placements.
#include "platform/kta/KTA.h"
#include "platform/kta/KtaTestObjects.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr double kSize = 100.0;
constexpr double kPitch = 200.0;

// Deletes the drawing file and its -wal and -shm companions, so each run starts from an empty file
// and not from placements left by an earlier run.
std::string freshDrawingPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "kta_bench";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
    return path.string();
}

// A placement shaped like an area element's (see the kta tests' builder), with
// one attribute set: a 40-byte record and a number.
void storePlacement(const CKTA_SmartPtr<CKTA_Database>& db, double x, double y) {
    auto set = CKTA_FreeAttributeSet::CreateObj();
    const BYTE record[40] = {};
    set->SetAttributes({CKTA_FreeByteVecAttribute::CreateObj(610, record, sizeof record),
                        CKTA_FreeDoubleAttribute::CreateObj(221, 0.2)});
    kta_test::AreaPlacement(db, kta_test::Square(x, y, kSize), 61, 0.0, {set});
}

// The smallest square grid that holds count cells. For count 1000 the loop stops at 32, because
// 31*31 = 961 is too few and 32*32 = 1024 is enough. For 10000 it stops at 100, and for 0 or 1 it
// returns 1.
int gridSide(int count) {
    int side = 1;
    while (side * side < count) {
        ++side;
    }
    return side;
}

void BM_StorePlacementEachInItsOwnTransaction(benchmark::State& state) {
    auto db = CKTA_RuntimeSystem::openDatabase(freshDrawingPath("store.ndw"));
    // The grid is sized from the fixed 10000 iterations, so it is 100 by 100 and each placement n
    // gets its own cell: column n % side and row n / side, with cells kPitch (twice kSize) apart.
    const int side = gridSide(static_cast<int>(state.max_iterations));
    int n = 0;
    for (auto _ : state) {
        // A new transaction for each placement, so each timed iteration includes one commit.
        CKTA_Transaction transaction;
        transaction.StartTransaction(db, 0);
        storePlacement(db, (n % side) * kPitch, (n / side) * kPitch);
        transaction.Commit();
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["placements"] = n;
    CKTA_RuntimeSystem::closeDatabase(db);
}
BENCHMARK(BM_StorePlacementEachInItsOwnTransaction)
    ->Iterations(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PointQuery(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto db = CKTA_RuntimeSystem::openDatabase(
        freshDrawingPath("query" + std::to_string(count) + ".ndw"));
    const int side = gridSide(count);
    {
        CKTA_Transaction fill;
        fill.StartTransaction(db, 0);
        for (int i = 0; i < count; ++i) {
            storePlacement(db, (i % side) * kPitch, (i / side) * kPitch);
        }
        fill.Commit();
    }
    // A fixed seed gives the same sequence of points in every run. The points span the whole grid,
    // so for 1000 placements (32 by 32 grid) they also land in the 24 empty cells of the last row,
    // which holds only 8 placements, and between squares; such queries find nothing.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(0.0, side * kPitch);
    CKTA_DatabaseQuery query(db);
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto found = query.GetObjectsAtPoint(CKTA_BIE_MacroPlacement::ExtractRuntimeClass(),
                                                   coordinate(random), coordinate(random), 0.0, {},
                                                   false, false, false);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    // The average number of objects found per query.
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
    CKTA_RuntimeSystem::closeDatabase(db);
}
BENCHMARK(BM_PointQuery)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
