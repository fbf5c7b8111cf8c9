// Frame-loop cost per active component, against a bare loop of virtual calls as the floor.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/core.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void update() override { angle += 1.0f; }
};

struct Plain {
    virtual ~Plain() = default;
    virtual void update() = 0;
};
struct PlainSpinner : Plain {
    float angle = 0;
    void update() override { angle += 1.0f; }
};

engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench";
    return c;
}

void BM_FrameLoop(benchmark::State& state) {
    engine::Engine e(benchConfig());
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::create("spinner")->addComponent<Spinner>();
    e.step(0.001f);
    for (auto _ : state) e.step(0.001f);  // below the fixed step: updates only
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000);

void BM_BareVirtualLoop(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<Plain>> objects;
    for (std::size_t i = 0; i < n; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& o : objects) o->update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
