#pragma once
// The engine: owns every object, runs the frame loop and the lifecycle, and holds the state of
// one run of the program. One engine exists at a time; a new engine is a fresh process.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

struct EngineConfig {
    // Where the game writes; tests pass a fresh temporary folder.
    std::filesystem::path dataPath = "data";
    std::filesystem::path contentPath = HM_CONTENT_DIR;
    std::uint64_t seed = 20261225;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// Points of the frame where engine modules run their own step (engine/core/engine_internal.h).
enum class Phase;

namespace internal {
class Hooks;
}

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; throws when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame with the given unscaled delta.
    void step(float deltaSeconds);
    void stepFrames(int frames, float deltaSeconds);
    // Steps frames of the given delta until that much unscaled time has passed.
    void run(float seconds, float deltaSeconds = 1.0f / 60.0f);

    // Loads build index 0 (or a given one) at once; the start hooks run after its first load.
    void boot(int buildIndex = 0);
    // Runs once, after the first scene's objects are created and before any of them starts.
    void addStartHook(std::function<void()> hook);

    // Application events, delivered to every live component in creation order.
    void pause(bool paused);
    void focus(bool focused);
    // Delivers quit, then stops the loop; later frames do nothing.
    void quit();
    bool hasQuit() const { return quit_; }
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    SceneManager& scenes() { return scenes_; }
    const EngineConfig& config() const { return config_; }

    // Actions posted from other threads, all run at the start of each frame.
    MainThreadQueue& mainThread() { return mainThread_; }

    // Per-run state of type T, made on first use and gone with the engine (statics of a run).
    template <class T>
    T& perRun() {
        static const std::size_t index = nextPerRunIndex();
        if (perRun_.size() <= index) perRun_.resize(index + 1);
        if (!perRun_[index]) {
            // T's constructor may make other per-run state and grow the list: index again after.
            std::shared_ptr<void> made(new T(), [](void* p) { delete static_cast<T*>(p); });
            if (perRun_.size() <= index) perRun_.resize(index + 1);
            perRun_[index] = std::move(made);
        }
        return *static_cast<T*>(perRun_[index].get());
    }

    // Scene objects in creation order (destroyed ones skipped by callers via alive()).
    template <class T>
    T* findObjectOfType(bool includeInactive) const {
        for (Component* c : components_)
            if (c && c->alive() && (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* t = componentCast<T>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && c->alive() && (includeInactive || c->gameObject()->activeInHierarchy()))
                if (auto* t = componentCast<T>(c)) out.push_back(t);
        return out;
    }
    std::vector<GameObject*> rootObjects(int sceneId) const;
    std::size_t objectCount() const;

    // Runs a callback on a component, logging an exception with the object's name.
    static void guarded(const Component* c, const char* what, const std::function<void()>& call);

private:
    // The engine's own modules reach what follows through internal::Hooks.
    friend class internal::Hooks;

    // A module's own step at a point of the frame; lower order runs first.
    void addSystem(Phase phase, std::function<void()> step, int order = 0);

    // Time state, read through Time.
    struct TimeState {
        float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, realtime = 0;
        float timeScale = 1, fixedDelta = 0.02f, fixedTime = 0, fixedAccumulator = 0;
        int frameCount = 0;
        bool inFixed = false;
    };
    TimeState& timeState() { return time_; }

    // Application and screen state, read through Application and Screen.
    struct AppState {
        std::filesystem::path dataPath, contentPath;
        int targetFrameRate = -1, vSyncCount = 1;
        std::string platform = "Android", version = "1.0.0";
        int width = 1080, height = 1920, refreshRate = 60;
        Rect safeArea{0, 0, 1080, 1920};
        ScreenOrientation orientation = ScreenOrientation::Portrait;
        bool clockSet = false;
        std::chrono::system_clock::time_point clockBase{};
        float clockBaseUnscaled = 0;
        std::chrono::seconds localOffset{0};
    };
    AppState& appState() { return app_; }
    std::mt19937_64& random() { return random_; }

    // Used by objects, components and the routine runner.
    void onComponentAdded(Component* c);
    void destroyLater(Object* o);
    void destroyAfter(Object* o, float seconds);
    void destroyNow(Object* o);
    // Takes a component out of the lifecycle; its memory goes at the end of the frame.
    void retire(std::unique_ptr<Component> c);
    void setActive(GameObject* go, bool active);
    void setEnabled(Component* c, bool enabled);
    void onParentChanged(GameObject* go, bool wasActive);
    GameObject* newObject(std::string name);
    void markPersistent(GameObject* go);
    void beginBuild();
    void endBuild();
    bool building() const { return buildDepth_ > 0; }
    int sceneForNewObjects() const;
    void destroySceneObjects(int sceneId);
    // Objects made inside are dormant: no scene, no callbacks.
    GameObject* buildPrototype(const std::function<GameObject*()>& make);
    void onSceneBuilt();
    class RoutineRunner& routines() { return *routines_; }

    static std::size_t nextPerRunIndex();
    void awakeComponent(Component* c);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void activateTree(GameObject* go);
    void deactivateTree(GameObject* go);
    void runPendingStarts();
    void runSystems(Phase phase);
    // Calls one frame phase (0 fixed, 1 update, 2 late) on its list.
    template <void (Component::*Callback)()>
    void dispatch(int phase, const char* what);
    // Takes a component out of the per-phase lists.
    void dropFromPhases(Component* c);
    static void logFailure(const Component* c, const char* what, const char* message);
    // Calls every live, awoken component in creation order, logging what throws.
    template <class F>
    void broadcast(const char* what, F&& call);
    void processDestroyQueue();
    void compact();
    void finalizeObject(GameObject* go);
    void finalizeComponent(Component* c);

    EngineConfig config_;
    TimeState time_;
    AppState app_;
    std::mt19937_64 random_;
    SceneManager scenes_;
    std::unique_ptr<class RoutineRunner> routines_;
    MainThreadQueue mainThread_;
    std::vector<std::shared_ptr<void>> perRun_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null once finalized
    // Per frame phase (fixed, update, late): the components whose class may override its
    // callback, in creation order; null once gone. Classes seen to keep the default stay out.
    std::vector<Component*> phaseLists_[3];
    bool phaseGaps_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> pendingAwake_;  // created while building
    std::vector<Object*> destroyQueue_;
    struct Delayed {
        Handle<Object> target;
        float at;
    };
    std::vector<Delayed> delayedDestroys_;
    struct System {
        Phase phase;
        int order;
        std::function<void()> step;
    };
    std::vector<System> systems_;
    std::vector<System> pendingSystems_;
    bool runningSystems_ = false;
    std::vector<std::function<void()>> startHooks_;
    bool startHooksRan_ = false;
    int buildDepth_ = 0;
    bool quit_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    int prototypeDepth_ = 0;
    std::vector<std::unique_ptr<GameObject>> prototypes_;
    // Destroyed objects wait here until the end of the frame, so pointers held during it stay valid.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
};

template <class T>
T* findObjectOfType(bool includeInactive) {
    return Engine::current().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive) {
    return Engine::current().findObjectsOfType<T>(includeInactive);
}

}  // namespace engine
