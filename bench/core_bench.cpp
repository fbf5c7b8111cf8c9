// Frame-loop cost per active component, against a bare loop of virtual calls as the floor.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "floor.h"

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

// Half the components override update only, the other half nothing: the frame should cost about
// what calling the overriders' update directly costs, over the very same objects.
class Mover : public engine::Component {
public:
    float x = 0;
    void update() override { x += 1.0f; }
};
class Idle : public engine::Component {};

void BM_FrameLoopHalfUpdating(benchmark::State& state) {
    engine::Engine e(benchConfig());
    const auto n = static_cast<int>(state.range(0));
    std::vector<engine::Component*> movers;
    for (int i = 0; i < n; ++i) {
        auto* go = engine::GameObject::create("c");
        if (i % 2 == 0) movers.push_back(go->addComponent<Mover>());
        else go->addComponent<Idle>();
    }
    e.stepFrames(2, 0.001f);
    auto frame = [&] { e.step(0.001f); };  // below the fixed step: updates only
    auto floor = [&] {
        for (engine::Component* c : movers) c->update();
        benchmark::ClobberMemory();
    };
    for (auto _ : state) frame();
    const int calls = std::max(1, 200000 / n);
    bench::againstFloor(state, frame, floor, calls);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameLoopHalfUpdating)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
