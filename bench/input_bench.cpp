// Cost of routing a press to the topmost of many 2D colliders, and of a point query over them.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/physics2d_raycaster.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"

namespace {

class Tappable : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    int presses = 0;
    void onPointerDown(engine::PointerEventData&) override { ++presses; }
    void onPointerUp(engine::PointerEventData&) override {}
};

engine::EngineConfig benchConfig() {
    engine::EngineConfig c;
    c.dataPath = std::filesystem::temp_directory_path() / "hm-bench";
    return c;
}

// 1,000 box colliders on a 40 x 25 grid over the view, each 0.5 units wide; `stacked` of them are
// piled at the centre, under the pointer, at different depths.
void buildScene(int stacked) {
    auto* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<engine::Camera>();
    cam->addComponent<engine::Physics2DRaycaster>();
    for (int i = 0; i < 1000; ++i) {
        auto* go = engine::GameObject::create("piece");
        bool pile = i < stacked;
        float x = pile ? 0 : -2.6f + 0.13f * static_cast<float>(i % 40);
        float y = pile ? 0 : -4.8f + 0.38f * static_cast<float>(i / 40);
        go->transform()->setPosition({x, y, static_cast<float>(i % 7)});
        go->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
        go->addComponent<Tappable>();
    }
}

void BM_RoutePress(benchmark::State& state) {
    engine::Engine e(benchConfig());
    buildScene(static_cast<int>(state.range(0)));
    engine::Vec2 centre{540, 960};
    e.step(0.001f);
    for (auto _ : state) {
        engine::InputInjector::pointerDown(0, centre);
        e.step(0.001f);
        engine::InputInjector::pointerUp(0);
        e.step(0.001f);
    }
    state.SetLabel("press and release over 1000 colliders, two frames");
}
BENCHMARK(BM_RoutePress)->Arg(1)->Arg(1000)->ArgName("underPointer")->Unit(benchmark::kMicrosecond);

// The same two frames without input: the part of the above that is not routing.
void BM_IdleFrames(benchmark::State& state) {
    engine::Engine e(benchConfig());
    buildScene(1);
    e.step(0.001f);
    for (auto _ : state) {
        e.step(0.001f);
        e.step(0.001f);
    }
    state.SetLabel("two frames, 1000 colliders, no input");
}
BENCHMARK(BM_IdleFrames)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint(benchmark::State& state) {
    engine::Engine e(benchConfig());
    buildScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics2D::overlapPoint({0, 0}));
    state.SetLabel("1000 colliders");
}
BENCHMARK(BM_OverlapPoint)->Arg(1)->Arg(1000)->ArgName("underPointer")->Unit(benchmark::kMicrosecond);

void BM_RaycastFromInside(benchmark::State& state) {
    engine::Engine e(benchConfig());
    buildScene(1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics2D::raycast({0, 0}, {0, 0}, 10));
    state.SetLabel("1000 colliders, a query at the point");
}
BENCHMARK(BM_RaycastFromInside)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
