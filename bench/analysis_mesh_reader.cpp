// Reading a mesh file of 1 000 000 nodes and 1 000 000 elements: our reader
// against a reader built on fscanf, and against reading the raw bytes.
//
//   build-<name>/bench_analysis_mesh_reader --benchmark_time_unit=ms

#include "analysis/MeshFileFormat.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

// Heap accounting, so that the reader's peak memory can be reported. The
// reader allocates on two threads.
std::atomic<std::size_t> g_current{0};
// Highest g_current seen since the last reset. BM_OurReader sets it to the current level at the
// start of each iteration, so peak minus before is the growth during that one read.
std::atomic<std::size_t> g_peak{0};

// A zero size still asks for one byte, so every new gives a distinct pointer. The counters add the
// block's usable size rather than the requested size, so Release can subtract exactly the same
// amount from the pointer alone.
void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t current = g_current += malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    // Retries only while current is still above the stored peak. For example, with peak 100 and
    // current 120, another thread may store 110 first; the exchange then fails and reloads 110,
    // and the retry stores 120.
    while (current > peak && !g_peak.compare_exchange_weak(peak, current)) {
    }
    return p;
}

// A null pointer changes nothing, as deleting null requires.
void Release(void* p) {
    if (p != nullptr) {
        g_current -= malloc_usable_size(p);
        std::free(p);
    }
}

constexpr int kNodes = 1000000;
constexpr int kElements = 1000000;

// The static is initialised once, on the first call, so the file is written before the first
// benchmark reads it and is then shared. The fixed seed 7 makes the file identical on every run.
// The first line holds both counts, node lines are numbered 1 to kNodes, and element lines
// alternate triangles (even i) and quads (odd i) over random node numbers from 1 to kNodes.
const std::string& MeshFile() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string file = std::string(tmp ? tmp : "/tmp") + "/femplt_bench_mesh.msh";
        FILE* out = std::fopen(file.c_str(), "w");
        std::mt19937 random(7);
        std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
        std::uniform_int_distribution<int> node(1, kNodes);
        std::fprintf(out, "%d %d\n", kNodes, kElements);
        for (int i = 1; i <= kNodes; ++i) {
            std::fprintf(out, "%d %.6f %.6f\n", i, coordinate(random), coordinate(random));
        }
        for (int i = 0; i < kElements; ++i) {
            if (i % 2 == 0) {
                std::fprintf(out, "3 %d %d %d\n", node(random), node(random), node(random));
            } else {
                std::fprintf(out, "4 %d %d %d %d\n", node(random), node(random), node(random),
                             node(random));
            }
        }
        std::fclose(out);
        return file;
    }();
    return path;
}

void BM_OurReader(benchmark::State& state) {
    const std::string& path = MeshFile();
    for (auto _ : state) {
        // Resetting the peak to the current level makes each iteration's figure independent of
        // earlier ones.
        g_peak = g_current.load();
        const std::size_t before = g_current;
        FILE* file = std::fopen(path.c_str(), "r");
        femplt::MeshFileContent content;
        const std::string problem = femplt::ReadMeshFile(file, content);
        std::fclose(file);
        if (!problem.empty() || content.nodeCount != kNodes) {
            state.SkipWithError(problem.c_str());
        }
        // Touching the last element keeps the whole read from being optimised away.
        benchmark::DoNotOptimize(content.elements[kElements - 1].Nodes[0]);
        state.counters["peak_heap_MB"] = static_cast<double>(g_peak - before) / 1e6;
    }
}

// The same reading as the original host did it: one fscanf per value.
void BM_FscanfReader(benchmark::State& state) {
    const std::string& path = MeshFile();
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "r");
        int nodes = 0;
        int elements = 0;
        if (std::fscanf(file, "%d %d\n", &nodes, &elements) != 2) {
            state.SkipWithError("count line");
        }
        std::unique_ptr<MeshNode[]> meshNodes(new MeshNode[static_cast<std::size_t>(nodes)]);
        std::unique_ptr<MeshElement[]> meshElements(
            new MeshElement[static_cast<std::size_t>(elements)]);
        for (int i = 0; i < nodes; ++i) {
            long number = 0;
            // The node number is read as a long and then narrowed into Nr.
            std::fscanf(file, "%ld %lf %lf\n", &number, &meshNodes[i].X, &meshNodes[i].Y);
            meshNodes[i].Nr = static_cast<int>(number);
        }
        for (int i = 0; i < elements; ++i) {
            MeshElement& element = meshElements[i];
            std::fscanf(file, "%d", &element.Count);
            // Reads at most kMaxNodes node numbers, fewer when the line's count is smaller.
            for (int j = 0; j < element.Count && j < MeshElement::kMaxNodes; ++j) {
                std::fscanf(file, "%d", &element.Nodes[j]);
            }
            // A newline in an fscanf format skips any run of whitespace, up to the next element
            // line.
            std::fscanf(file, "\n");
        }
        std::fclose(file);
        benchmark::DoNotOptimize(meshElements[kElements - 1].Nodes[0]);
    }
}

// Reads the same file in 1 MiB blocks until fread returns 0, with no parsing. This gives the bare
// I/O cost that the two readers are compared against.
void BM_RawRead(benchmark::State& state) {
    const std::string& path = MeshFile();
    std::vector<char> block(std::size_t{1} << 20);
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "r");
        std::size_t total = 0;
        for (std::size_t n; (n = std::fread(block.data(), 1, block.size(), file)) > 0;) {
            total += n;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(total);
        state.counters["file_MB"] = static_cast<double>(total) / 1e6;
    }
}

// Our reader reads the element lines on a second thread: times are wall-clock,
// CPU times those of the whole process.
BENCHMARK(BM_OurReader)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FscanfReader)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace

// Replacing the global operators routes every allocation made through new, on any thread, through
// the counters.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms turn Allocate's bad_alloc into a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
// The sized forms ignore the size: Release measures the block itself with malloc_usable_size.
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

BENCHMARK_MAIN();
