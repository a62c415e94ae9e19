// The self-crossing check on a comb whose 10 000 teeth all span the same x range (40 000
// points): every edge overlaps every other in x, which a sweep along x compared pairwise.
#include "kdplt/OutlineCheck.h"
#include "kdplt/SlabLayout.h"

#include <benchmark/benchmark.h>

namespace {

femplt::kdplt::PlanePolygon Comb(int teeth) {
    femplt::kdplt::PlanePolygon outline;
    for (int t = 0; t < teeth; ++t) {
        const double y = 2.0 * t;
        outline.push_back({1000, y});
        outline.push_back({1000, y + 1});
        outline.push_back({10, y + 1});
        outline.push_back({10, y + 2});
    }
    outline.front() = {0, 0};
    outline.back() = {0, 2.0 * teeth};
    return outline;
}

void BM_SelfCrossingsComb(benchmark::State& state) {
    const femplt::kdplt::PlanePolygon comb = Comb(static_cast<int>(state.range(0)) / 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(femplt::kdplt::SelfCrossings(comb));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelfCrossingsComb)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// Everything before Gmsh on the same comb as a slab: the checks, the cutting into pieces, the
// near-miss search and the tracing of the boundary.
void BM_SlabLayoutComb(benchmark::State& state) {
    femplt::kdplt::SolverInput input;
    input.settings = {50.0, 10.0, 0, 1, false};
    input.slab = {"slab 1", Comb(static_cast<int>(state.range(0)) / 4)};
    for (auto _ : state)
        benchmark::DoNotOptimize(femplt::kdplt::BuildSlabLayout(input));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlabLayoutComb)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
