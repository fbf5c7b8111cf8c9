// The idle dress-up scene: frames with no input once the scene has settled, over 2,000 frames,
// with the mean, the 99th percentile and the heap allocations a frame makes. The floor is the
// engine's own frame with nothing in it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/core/core.h"
#include "floor.h"
#include "scenes/build_list.h"
#include "scenes/dressup_scene.h"

namespace {
// Every thread that allocates adds to this count, so it is atomic; the benchmark takes the
// difference of two readings, which needs no ordering with other memory, hence the relaxed
// accesses.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator for the whole program, so what the engine allocates is counted
// along with this file's own. A request for 0 bytes becomes 1, because malloc(0) may return null
// and that would be taken here for running out of memory.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 2000;

engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench-dressup";
    std::filesystem::remove_all(c.dataPath);
    return c;
}

void BM_DressUpIdle(benchmark::State& state) {
    double floor = 0;
    {
        // The empty engine lives in a block of its own, so it is gone before the next
        // benchConfig() empties the directory and the second engine starts there.
        engine::Engine empty(benchConfig());
        empty.stepFrames(3, kFrame);
        floor = bench::medianNs([&] { empty.step(kFrame); }, 200);
    }
    engine::Engine e(benchConfig());
    scenes::registerAll(e, scenes::kDressUpScene);
    e.boot(e.scenes().buildIndexOf(scenes::kDressUpScene));
    e.run(3.0f, kFrame);  // the scene settles: tweens, the first layouts, the grid filled

    std::vector<double> frames;
    long allocations = 0, worst = 0;
    for (auto _ : state) {
        frames.clear();
        allocations = worst = 0;
        for (int i = 0; i < kFrames; ++i) {
            const long before = g_allocations.load(std::memory_order_relaxed);
            auto start = std::chrono::steady_clock::now();
            e.step(kFrame);
            std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
            // Read before the push_back below, so growth of the sample vector is not charged to
            // the frame.
            const long made = g_allocations.load(std::memory_order_relaxed) - before;
            frames.push_back(took.count());
            allocations += made;
            worst = std::max(worst, made);
        }
    }
    double mean = 0;
    for (double f : frames) mean += f;
    mean /= static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    // With 2,000 sorted samples this is index 1980, which leaves 19 frames at or beyond it.
    const double p99 = frames[frames.size() * 99 / 100];
    bench::report(state, mean, floor);
    state.counters["p99_ns"] = p99;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kFrames;
    state.counters["allocs_worst_frame"] = static_cast<double>(worst);
}
// One iteration is already 2,000 frames, so the time the library prints is for all of them; the
// figures per frame are in the counters.
BENCHMARK(BM_DressUpIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
