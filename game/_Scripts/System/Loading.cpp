/*
 * Leads to the next scene by one of two paths from start(): a timed call when there is no slider,
 * or a bar tween whose completion calls Load(). Destroying the component kills the tween.
 */
#include "_Scripts/System/Loading.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_tweens.h"

void Loading::start() {
    engine::Slider* bar = slider.get();
    if (!bar) {
        invoke("Load", timeLoading, [this] { Load(); });
        return;
    }
    bar->setValue(0);
    engine::Handle<Loading> self(this);
    // The delay adds to the fill time: with the default 3 seconds the load comes after about 3.5.
    // The handle in the callback guards against a component that is already gone.
    _bar = engine::tweens::value(bar, 1.0f, timeLoading).setDelay(0.5f).setEase(engine::Ease::OutQuint).onComplete([self] {
        if (self) self->Load();
    });
}

void Loading::update() {
    if (!_loadingComplete) return;
    // Cleared before loading, so one finished wait requests one load.
    _loadingComplete = false;
    _initComplete = false;
    Load();
}

void Loading::Load() { engine::Engine::current().scenes().loadScene(nextScene); }

engine::Routine Loading::LoadingTime() {
    co_await engine::Wait::seconds(timeLoading);
    _loadingComplete = true;
}

engine::Routine Loading::LoadSceneAsync() {
    std::shared_ptr<engine::AsyncOperation> load = engine::Engine::current().scenes().loadSceneAsync(nextScene);
    if (!load) {
        engine::Log::error(fmt::format("Loading: there is no scene \"{}\" to load", nextScene));
        co_return;
    }
    while (!load->isDone()) {
        // Progress 0.45 shows as half a bar, and 0.9 or more as a full one.
        if (engine::Slider* bar = slider.get()) bar->setValue(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
        co_await engine::Wait::nextFrame();
    }
}
