#pragma once
// The application-event hub: re-raises the frame ticks, pause, focus, quit and active-scene
// changes as events that any code can listen to.

#include "Korbit/Runtime/Patterns/Singleton/MonoSingleton.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace framework {

template <Build B>
class MonoCallback : public MonoSingleton<B, MonoCallback<B>> {
    using Base = MonoSingleton<B, MonoCallback<B>>;

public:
    static std::string_view FullName() {
        static const std::string name = QualifiedName<B>("MonoCallback");
        return name;
    }

    engine::Event<> eventUpdate;
    // After every component's per-frame step.
    engine::Event<> eventLateUpdate;
    engine::Event<> eventFixedUpdate;
    // True when the app goes to the background, false when it comes back.
    engine::Event<bool> eventApplicationPause;
    engine::Event<bool> eventApplicationFocus;
    // Raised after the hub's own quit step, so `instance` already reads null here.
    engine::Event<> eventApplicationQuit;
    // Previous and new active scene.
    engine::Event<engine::Scene, engine::Scene> eventActiveSceneChanged;

protected:
    void OnCreated() override {
        Base::OnCreated();
        engine::Engine::current().scenes().activeSceneChanged.add(this, &MonoCallback::OnActiveSceneChanged);
    }
    // Leaves the singleton registration as it is: the next `instance` finds or makes a new hub.
    void OnDestroyed() override {
        engine::Engine::current().scenes().activeSceneChanged.remove(this, &MonoCallback::OnActiveSceneChanged);
    }
    void OnAppQuit() override {
        Base::OnAppQuit();
        eventApplicationQuit.raise();
    }

    void update() override { eventUpdate.raise(); }
    void lateUpdate() override { eventLateUpdate.raise(); }
    void fixedUpdate() override { eventFixedUpdate.raise(); }
    void onApplicationPause(bool paused) override { eventApplicationPause.raise(paused); }
    void onApplicationFocus(bool focused) override { eventApplicationFocus.raise(focused); }

private:
    void OnActiveSceneChanged(engine::Scene previous, engine::Scene next) {
        eventActiveSceneChanged.raise(previous, next);
    }
};

}  // namespace framework

namespace Korbit {
using MonoCallback = framework::MonoCallback<framework::KorbitBuild>;
}
