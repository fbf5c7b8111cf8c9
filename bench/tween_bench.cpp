// Steps 10,000 running float tweens for 600 frames with our tween manager and with tweeny, and
// prints how long one tween step takes in each and the ratio. Each run of 600 frames is timed on
// its own; the best run of each is compared, as it is the least disturbed by other work on the
// machine, and the mean ratio is printed beside it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <tweeny/tweeny.h>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kTweens = 10000;
constexpr int kFrames = 600;
constexpr float kDelta = 0.016f;  // whole milliseconds, so both libraries step the same time
constexpr int kDeltaMs = 16;
constexpr float kDuration = 20.0f;  // longer than the run: every tween moves every frame

struct Timing {
    double bestNs = 0, meanNs = 0;
};
Timing g_ours, g_tweeny;

// Per tween step, from the seconds of each timed run.
Timing perStep(const std::vector<double>& runs) {
    Timing t;
    double best = runs.empty() ? 0 : runs[0], sum = 0;
    for (double r : runs) {
        best = std::min(best, r);
        sum += r;
    }
    constexpr double steps = static_cast<double>(kTweens) * kFrames;
    t.bestNs = best * 1e9 / steps;
    t.meanNs = runs.empty() ? 0 : sum / static_cast<double>(runs.size()) * 1e9 / steps;
    return t;
}

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EngineTweens(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / "hm-tween-bench";
    engine::Engine engine(config);
    std::vector<float> values(kTweens, 0.0f);
    std::vector<double> runs;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[static_cast<std::size_t>(i)];
            engine::tweens::to([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kDuration)
                .setEase(engine::Ease::OutQuad)
                .startAt(0.0f);
        }
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        engine.stepFrames(kFrames, kDelta);
        runs.push_back(since(start));
        state.PauseTiming();
        benchmark::DoNotOptimize(values.data());
        engine::tweens::killAll();
        engine.step(0);  // frees the killed tweens' slots
        state.ResumeTiming();
    }
    g_ours = perStep(runs);
    state.counters["best_ns_per_step"] = g_ours.bestNs;
}
BENCHMARK(BM_EngineTweens)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Tweeny(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    std::vector<double> runs;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<tweeny::tween<float>> tweens;
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i)
            tweens.push_back(tweeny::from(0.0f).to(1.0f).during(static_cast<int>(kDuration * 1000)).via(tweeny::easing::quadraticOut));
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f)
            for (int i = 0; i < kTweens; ++i) values[static_cast<std::size_t>(i)] = tweens[static_cast<std::size_t>(i)].step(kDeltaMs);
        runs.push_back(since(start));
        benchmark::DoNotOptimize(values.data());
    }
    g_tweeny = perStep(runs);
    state.counters["best_ns_per_step"] = g_tweeny.bestNs;
}
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_ours.bestNs > 0 && g_tweeny.bestNs > 0) {
        std::printf("per tween step, best run: engine %.2f ns, tweeny %.2f ns, engine/tweeny = %.2f\n", g_ours.bestNs,
                    g_tweeny.bestNs, g_ours.bestNs / g_tweeny.bestNs);
        std::printf("per tween step, mean:     engine %.2f ns, tweeny %.2f ns, engine/tweeny = %.2f\n", g_ours.meanNs,
                    g_tweeny.meanNs, g_ours.meanNs / g_tweeny.meanNs);
    }
    return 0;
}
