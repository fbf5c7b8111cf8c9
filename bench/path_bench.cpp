// Path curve queries on a 1,000-point path: the point at a distance and the closest distance.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/core/core.h"
#include "engine/path/path_curve.h"

namespace {

using namespace engine;

PathCurve* longPath() {
    std::vector<Vec3> points;
    for (int i = 0; i < 1000; ++i) {
        float t = static_cast<float>(i) * 0.01f;
        // t runs from 0 to 9.99, so x goes from 0 to 99.9 in steps of 0.1 while y swings between
        // -3 and 3 about eleven times.
        points.push_back({t * 10, std::sin(t * 7) * 3, 0});
    }
    auto* path = GameObject::create("Path")->addComponent<PathCurve>();
    path->transform()->setPosition({2, 1, 0});
    path->setPoints(std::move(points));
    return path;
}

EngineConfig benchConfig() {
    EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench";
    return c;
}

void BM_PointAtDistance(benchmark::State& state) {
    Engine e(benchConfig());
    PathCurve* path = longPath();
    float d = 0, len = path->length();
    for (auto _ : state) {
        benchmark::DoNotOptimize(path->getPointAtDistance(d, EndOfPathInstruction::Reverse));
        d += 0.37f;
        // Reverse runs there and back, so the point repeats every 2 * len. Taking that off keeps
        // the place and keeps d small enough for a float to add 0.37 accurately: with len = 100,
        // 200.1 becomes 0.1.
        if (d > 2 * len) d -= 2 * len;
    }
}
BENCHMARK(BM_PointAtDistance);

void BM_ClosestDistance(benchmark::State& state) {
    Engine e(benchConfig());
    PathCurve* path = longPath();
    float x = 0;
    for (auto _ : state) {
        // The query point moves along the path, so the cost is averaged over some 770 places
        // instead of one.
        benchmark::DoNotOptimize(path->getClosestDistanceAlongPath({x, 1, 0}));
        x += 0.13f;
        if (x > 100) x = 0;
    }
}
BENCHMARK(BM_ClosestDistance)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
