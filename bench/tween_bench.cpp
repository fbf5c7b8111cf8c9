// Steps 10,000 running float tweens for 600 frames with our tween manager and with tweeny, and
// prints how long one tween step takes in each and the ratio.

#include <benchmark/benchmark.h>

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

double g_oursNs = 0, g_tweenyNs = 0;

double nsPerStep(const benchmark::State& state, double seconds) {
    return seconds * 1e9 / (static_cast<double>(state.iterations()) * kTweens * kFrames);
}

void BM_EngineTweens(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / "hm-tween-bench";
    engine::Engine engine(config);
    std::vector<float> values(kTweens, 0.0f);
    double total = 0;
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
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        benchmark::DoNotOptimize(values.data());
        engine::tweens::killAll();
        engine.step(0);  // frees the killed tweens' slots
        state.ResumeTiming();
    }
    g_oursNs = nsPerStep(state, total);
    state.counters["ns_per_tween_step"] = g_oursNs;
}
BENCHMARK(BM_EngineTweens)->Unit(benchmark::kMillisecond);

void BM_Tweeny(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    double total = 0;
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
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(values.data());
    }
    g_tweenyNs = nsPerStep(state, total);
    state.counters["ns_per_tween_step"] = g_tweenyNs;
}
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_oursNs > 0 && g_tweenyNs > 0)
        std::printf("per tween step: engine %.2f ns, tweeny %.2f ns, engine/tweeny = %.2f\n", g_oursNs, g_tweenyNs,
                    g_oursNs / g_tweenyNs);
    return 0;
}
