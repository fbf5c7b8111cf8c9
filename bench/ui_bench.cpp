// Cost of routing a press over a screen of 1,000 UI elements: the UI raycaster alone, and a full
// press and release through the event system (raycast, handlers, click).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "floor.h"

namespace {

using namespace engine;

struct Screenful {
    Engine engine;
    Canvas* canvas = nullptr;
    int clicks = 0;

    static EngineConfig config() {
        EngineConfig c;
        c.dataPath = std::filesystem::temp_directory_path() / "hm-ui-bench";
        return c;
    }
    // Panels of 10 buttons, each button an image with a label: 100 panels make 1,000 buttons and
    // 2,100 graphics. Ten rows of panels fill the screen; more panels stack over them.
    explicit Screenful(int panels = 100) : engine(config()) {
        canvas = ui::createCanvas("canvas");
        for (int p = 0; p < panels; ++p) {
            RectTransform* panel = ui::createUIObject("panel", canvas->transform());
            panel->setSizeDelta({1000, 180});
            panel->setAnchoredPosition({0, static_cast<float>((p % 10) * 180 - 810)});
            panel->gameObject()->addComponent<Image>();
            for (int b = 0; b < 10; ++b) {
                RectTransform* rt = ui::createUIObject("button", panel);
                rt->setSizeDelta({90, 160});
                rt->setAnchoredPosition({static_cast<float>(b * 100 - 450), 0});
                rt->gameObject()->addComponent<Image>();
                rt->gameObject()->addComponent<Button>()->onClick.add([this] { ++clicks; });
                RectTransform* label = ui::createUIObject("label", rt);
                label->gameObject()->addComponent<Text>()->setRaycastTarget(false);
            }
        }
        engine.step(1.0f / 60);
    }
};

void BM_UIRaycast1000(benchmark::State& state) {
    Screenful s;
    auto* raycaster = s.canvas->gameObject()->getComponent<GraphicRaycaster>();
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        hits.clear();
        raycaster->raycast({590, 870}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UIRaycast1000);

void BM_PressAndReleaseThroughEventSystem1000(benchmark::State& state) {
    Screenful s;
    for (auto _ : state) {
        InputInjector::pointerDown(pointer_id::kMouseLeft, {590, 870});
        s.engine.step(1.0f / 60);
        InputInjector::pointerUp(pointer_id::kMouseLeft, {590, 870});
        s.engine.step(1.0f / 60);
    }
    state.counters["clicks"] = static_cast<double>(s.clicks);
}
BENCHMARK(BM_PressAndReleaseThroughEventSystem1000)->Unit(benchmark::kMicrosecond);

constexpr Vec2 kPoint{590, 870};
constexpr float kFrame = 1.0f / 60;

// The floor of a frame: the engine's own frame with nothing in it.
double emptyFrameNs() {
    Engine e(Screenful::config());
    e.stepFrames(3, kFrame);
    return bench::medianNs([&] { e.step(kFrame); }, 200);
}

void BM_UIIdleScreen(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    const double floor = emptyFrameNs();
    Screenful s(buttons / 10);
    s.engine.stepFrames(3, kFrame);
    auto frame = [&] { s.engine.step(kFrame); };
    for (auto _ : state) frame();
    bench::report(state, bench::medianNs(frame, buttons >= 10000 ? 20 : 100), floor);
}
BENCHMARK(BM_UIIdleScreen)->Arg(1000)->Arg(10000)->ArgName("buttons")->Unit(benchmark::kMicrosecond);

// Against the floor of one hit test of the button under the point.
void BM_UIRaycastButtons(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    Screenful s(buttons / 10);
    auto* raycaster = s.canvas->gameObject()->getComponent<GraphicRaycaster>();
    std::vector<RaycastResult> hits;
    auto cast = [&] {
        hits.clear();
        raycaster->raycast(kPoint, hits);
        benchmark::DoNotOptimize(hits.data());
    };
    cast();
    auto* under = hits.empty() ? nullptr : dynamic_cast<RectTransform*>(hits.front().object->transform());
    auto floor = [&] { benchmark::DoNotOptimize(RectTransformUtility::rectangleContainsScreenPoint(under, kPoint, nullptr)); };
    for (auto _ : state) cast();
    bench::againstFloor(state, cast, floor, 200);
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UIRaycastButtons)->Arg(1000)->Arg(10000)->ArgName("buttons")->Unit(benchmark::kMicrosecond);

// Two frames with a press and a release, against the same two frames without input.
void BM_UIPressAndRelease(benchmark::State& state) {
    const int buttons = static_cast<int>(state.range(0));
    Screenful s(buttons / 10);
    auto press = [&] {
        InputInjector::pointerDown(pointer_id::kMouseLeft, kPoint);
        s.engine.step(kFrame);
        InputInjector::pointerUp(pointer_id::kMouseLeft, kPoint);
        s.engine.step(kFrame);
    };
    auto idle = [&] { s.engine.stepFrames(2, kFrame); };
    for (auto _ : state) press();
    bench::againstFloor(state, press, idle, buttons >= 10000 ? 5 : 20, 9);
    state.counters["clicks"] = static_cast<double>(s.clicks);
}
BENCHMARK(BM_UIPressAndRelease)->Arg(1000)->Arg(10000)->ArgName("buttons")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
