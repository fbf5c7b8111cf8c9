// Cost of routing a press over a screen of 1,000 UI elements: the UI raycaster alone, and a full
// press and release through the event system (raycast, handlers, click).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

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
    // 100 panels of 10 buttons, each button an image with a label: 1,000 buttons, 2,100 graphics.
    Screenful() : engine(config()) {
        canvas = ui::createCanvas("canvas");
        for (int p = 0; p < 100; ++p) {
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

}  // namespace

BENCHMARK_MAIN();
