#pragma once
// The engine's hooks for its own modules: steps at points of the frame, the writable time and
// application state, the run's random source and the object lifecycle. Only engine sources
// include this; games and tests go through Engine, Time, Application and the objects.

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/engine.h"

namespace engine {

enum class Phase {
    EarlyUpdate,   // before any component: input
    FixedUpdate,   // after the components' fixed step: physics, fixed tweens
    Update,        // after the components' update: tweens, audio
    LateUpdate,    // after the components' late update: late tweens
    EndOfFrame,    // after end-of-frame routines, before destruction
};

namespace internal {

// An engine seen from inside: hooks(engine).addSystem(...).
class Hooks {
public:
    using TimeState = Engine::TimeState;
    using AppState = Engine::AppState;

    explicit Hooks(Engine& engine) : e_(engine) {}

    // A module's own step at a point of the frame; lower order runs first.
    void addSystem(Phase phase, std::function<void()> step, int order = 0) { e_.addSystem(phase, std::move(step), order); }
    // Time state, read by everyone through Time.
    TimeState& timeState() { return e_.timeState(); }
    // Application and screen state, read by everyone through Application and Screen.
    AppState& appState() { return e_.appState(); }
    // The run's seeded random source, read by everyone through Random.
    std::mt19937_64& random() { return e_.random(); }

    // The lifecycle, driven by objects, components, scenes, templates and the routine runner.
    void onComponentAdded(Component* c) { e_.onComponentAdded(c); }
    void destroyLater(Object* o) { e_.destroyLater(o); }
    void destroyAfter(Object* o, float seconds) { e_.destroyAfter(o, seconds); }
    void destroyNow(Object* o) { e_.destroyNow(o); }
    // Takes a component out of the lifecycle; its memory goes at the end of the frame.
    void retire(std::unique_ptr<Component> c) { e_.retire(std::move(c)); }
    void setActive(GameObject* go, bool active) { e_.setActive(go, active); }
    void setEnabled(Component* c, bool enabled) { e_.setEnabled(c, enabled); }
    void onParentChanged(GameObject* go, bool wasActive) { e_.onParentChanged(go, wasActive); }
    GameObject* newObject(std::string name) { return e_.newObject(std::move(name)); }
    void markPersistent(GameObject* go) { e_.markPersistent(go); }
    void beginBuild() { e_.beginBuild(); }
    void endBuild() { e_.endBuild(); }
    bool building() const { return e_.building(); }
    int sceneForNewObjects() const { return e_.sceneForNewObjects(); }
    void destroySceneObjects(int sceneId) { e_.destroySceneObjects(sceneId); }
    // Objects made inside are dormant: no scene, no callbacks.
    GameObject* buildPrototype(const std::function<GameObject*()>& make) { return e_.buildPrototype(make); }
    void onSceneBuilt() { e_.onSceneBuilt(); }
    RoutineRunner& routines() { return e_.routines(); }

private:
    Engine& e_;
};

inline Hooks hooks(Engine& engine) { return Hooks(engine); }

using TimeState = Hooks::TimeState;
using AppState = Hooks::AppState;

}  // namespace internal
}  // namespace engine
