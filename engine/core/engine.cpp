/*
 * Runs the frame loop and carries objects and components from creation through their callbacks to
 * freed memory. step() advances the clocks, runs fixed steps, update, late update and end of
 * frame, then finishes queued destroys. Flags on each component (awoken_, enabledCalled_,
 * started_, destroyCalled_) record which callbacks it has had, so creation, activation, enabling
 * and destruction can overlap without repeating one out of turn. Callbacks may add or remove
 * components while a list is being walked by index, so removal nulls a slot, and compact() closes
 * the gaps and frees memory as step() ends.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/engine_internal.h"
#include "engine/core/log.h"
#include "engine/core/routine_runner.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// By class index: the frame phases (bits 1, 2, 4) whose default callback the class keeps. A
// property of the class, so it holds across runs.
std::uint8_t& classDefaults(std::uint32_t classIndex) {
    // The returned reference holds only until a call with a higher index resizes the table, so use
    // it at once and don't store it.
    static std::vector<std::uint8_t> table;
    if (table.size() <= classIndex) table.resize(classIndex + 1, 0);
    return table[classIndex];
}
constexpr int kMaxFixedStepsPerFrame = 17;  // a third of a second of catch-up
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), scenes_(*this),
      routines_(std::make_unique<RoutineRunner>(*this)) {
    // A throw here leaves the running engine registered, because the destructor doesn't run for an
    // engine whose constructor failed.
    if (g_current) throw std::logic_error("only one engine may run at a time");
    g_current = this;
    app_.dataPath = config_.dataPath;
    app_.contentPath = config_.contentPath;
    app_.width = config_.screenWidth;
    app_.height = config_.screenHeight;
    app_.safeArea = Rect{0, 0, static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)};
}

Engine::~Engine() {
    tearingDown_ = true;
    // Every object still alive gets its disable and destroy callbacks, then memory goes. By index:
    // a destroy callback may create objects.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // The slot is null once finalizeObject has moved the object to the graveyard. Children are
        // skipped here because they go down with their root.
        GameObject* o = objects_[i].get();
        if (o && o->alive() && !o->transform()->parent()) destroyNow(o);
    }
    routines_.reset();
    objects_.clear();
    graveyard_.clear();
    prototypes_.clear();
    // A state's destructor may reach other per-run state and so grow the list: take each state
    // out of the list before it goes.
    for (bool any = true; any;) {
        any = false;
        for (std::size_t i = 0; i < perRun_.size(); ++i)
            if (perRun_[i]) {
                // A destructor can refill a slot this pass has already gone by, so passes repeat
                // until one finds every slot empty.
                any = true;
                std::shared_ptr<void> state = std::move(perRun_[i]);
                state.reset();
            }
    }
    perRun_.clear();
    // Cleared last, so that current() still works in the destroy callbacks and state destructors
    // above.
    g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() { return g_current; }

// perRun() asks once per type and keeps the answer in a static, so a type has the same index in
// every engine of the process.
std::size_t Engine::nextPerRunIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Engine::guarded(const Component* c, const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        logFailure(c, what, ex.what());
    } catch (...) {
        logFailure(c, what, "unknown exception");
    }
}

// ---- frame loop ----

void Engine::step(float dt) {
    if (quit_) return;
    if (dt < 0) dt = 0;
    auto& t = time_;
    ++t.frameCount;
    t.unscaledDelta = dt;
    // Only the scaled clock follows timeScale. At 0, time stands still and the fixed accumulator
    // gets nothing, while unscaledTime and realtime go on.
    t.delta = dt * t.timeScale;
    t.unscaledTime += dt;
    t.realtime += dt;
    t.time += t.delta;

    mainThread_.runAll();
    runSystems(Phase::EarlyUpdate);

    t.fixedAccumulator += t.delta;
    int steps = 0;
    // The small tolerance keeps float rounding from delaying a step that is due. With a delta of
    // 1/60 and a fixedDelta of 0.02, the sixth frame brings the accumulator to about 0.02 and
    // still steps, giving 5 steps in 6 frames. A fixedDelta of 0 runs no steps instead of looping
    // forever.
    while (t.fixedAccumulator + 1e-6f >= t.fixedDelta && t.fixedDelta > 0) {
        t.fixedAccumulator -= t.fixedDelta;
        // Time beyond the limit is dropped, not carried over. A 1 second frame at a fixedDelta of
        // 0.02 owes 50 steps, runs 17 (0.34 s) and forgets the rest, so fixedTime falls behind
        // time.
        if (++steps > kMaxFixedStepsPerFrame) { t.fixedAccumulator = 0; break; }
        t.fixedTime += t.fixedDelta;
        t.inFixed = true;
        runPendingStarts();
        dispatch<&Component::fixedUpdate>(0, "fixed update");
        runSystems(Phase::FixedUpdate);
        routines_->afterFixedStep();
        t.inFixed = false;
    }
    // The tolerance in the loop test can leave the accumulator a hair below zero.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    runPendingStarts();
    dispatch<&Component::update>(1, "update");
    routines_->afterUpdate();
    runSystems(Phase::Update);

    // Starts are drained again here, so a component enabled during update has started before this
    // late update and takes part in it.
    runPendingStarts();
    dispatch<&Component::lateUpdate>(2, "late update");
    runSystems(Phase::LateUpdate);

    routines_->endOfFrame();
    runSystems(Phase::EndOfFrame);

    // Due times are compared with scaled time. The index stays put after an erase, since the next
    // entry has moved into its place.
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].target) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (t.time >= delayedDestroys_[i].at) {
            Object* o = delayedDestroys_[i].target.get();
            // The entry goes before destroyLater() is called, so one delayed destroy is handed on
            // just once.
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            destroyLater(o);
        } else {
            ++i;
        }
    }
    processDestroyQueue();
    scenes_.endOfFrame();
    // Drained again so that whatever was queued while scenes_.endOfFrame() ran is also finished
    // this frame, before compact() frees memory.
    processDestroyQueue();
    compact();
    if (quitRequested_) quit();
}

void Engine::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quit_; ++i) step(dt);
}

void Engine::run(float seconds, float dt) {
    // Half a frame is taken off so that rounding in the summed time can't add or lose a frame: 1
    // second at 1/60 ends at about 0.9917, which the 60th step passes and the 59th (0.9833)
    // doesn't. dt must be above 0 for the clock to reach the end.
    float end = time_.unscaledTime + seconds - dt * 0.5f;
    while (time_.unscaledTime < end && !quit_) step(dt);
}

void Engine::boot(int buildIndex) { scenes_.loadNow(buildIndex); }

void Engine::addStartHook(std::function<void()> hook) { startHooks_.push_back(std::move(hook)); }

void Engine::onSceneBuilt() {
    if (startHooksRan_) return;
    // Set before the hooks run, so a hook that causes another scene to be built doesn't run them
    // all again.
    startHooksRan_ = true;
    for (auto& hook : startHooks_) {
        try {
            hook();
        } catch (const std::exception& ex) {
            Log::error(std::string("exception in start hook: ") + ex.what());
        }
    }
}

void Engine::addSystem(Phase phase, std::function<void()> step, int order) {
    System s{phase, order, std::move(step)};
    // A step may register another system; it joins once the running phase is over.
    if (runningSystems_) {
        pendingSystems_.push_back(std::move(s));
        return;
    }
    // upper_bound places a system after those of equal phase and order, so ties run in the order
    // they were registered.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), s, [](const System& x, const System& y) {
        return x.phase != y.phase ? x.phase < y.phase : x.order < y.order;
    });
    systems_.insert(at, std::move(s));
}

void Engine::runSystems(Phase phase) {
    runningSystems_ = true;
    for (const System& system : systems_) {
        // The list is sorted by phase and then order, so filtering by phase leaves the systems in
        // ascending order.
        if (system.phase != phase) continue;
        try {
            system.step();
        } catch (const std::exception& ex) {
            Log::error(std::string("exception in engine step: ") + ex.what());
        }
    }
    // Must be cleared before the parked systems are added, or addSystem() would park them again.
    runningSystems_ = false;
    auto pending = std::move(pendingSystems_);
    pendingSystems_.clear();
    for (System& s : pending) addSystem(s.phase, std::move(s.step), s.order);
}

template <void (Component::*Callback)()>
void Engine::dispatch(int phase, const char* what) {
    // Components added during the pass have not started, so the size read once is enough. By
    // index: a callback may add components and so grow the list.
    std::vector<Component*>& list = phaseLists_[phase];
    // Phases 0, 1 and 2 give bits 1, 2 and 4, the same layout classDefaults() stores.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << phase);
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A callback earlier in the pass may have nulled, disabled or destroyed this one, so its
        // state is checked right before the call.
        if (!c || !c->started_ || !c->enabledCalled_ || !c->alive()) continue;
        try {
            (c->*Callback)();
        } catch (const std::exception& ex) {
            logFailure(c, what, ex.what());
        } catch (...) {
            logFailure(c, what, "unknown exception");
        }
        // The class keeps the default: none of its components is called in this phase again.
        // (A component destroyed in its callback keeps its memory until the end of the frame.)
        if (c->defaultsReached_ & bit) {
            // onComponentAdded() reads this bit, so later components of the class don't enter the
            // list. Those already listed leave one by one, each after its own call.
            classDefaults(c->classIndex_) |= bit;
            // The callback may have destroyed the component, in which case its slot is already
            // null.
            if (list[i] == c) list[i] = nullptr;
            phaseGaps_ = true;
        }
    }
}

void Engine::dropFromPhases(Component* c) {
    for (int p = 0; p < 3; ++p) {
        auto& list = phaseLists_[p];
        const std::uint32_t slot = c->phaseSlots_[p];
        // Components kept out of a list have no slot of their own there, so the stored slot counts
        // only if it really points back at this component. Nulling it, rather than erasing, keeps
        // the indices of a running dispatch() valid.
        if (slot < list.size() && list[slot] == c) {
            list[slot] = nullptr;
            phaseGaps_ = true;
        }
    }
}

void Engine::logFailure(const Component* c, const char* what, const char* message) {
    std::string who = c && c->gameObject() ? c->gameObject()->name() : std::string("?");
    Log::error(who + ": exception in " + what + ": " + message);
}

void Engine::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Taking the batch out lets start() queue more components. The outer loop then starts
        // those in the same call.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (Component* c : batch) {
            if (!c->alive()) continue;
            c->startQueued_ = false;
            // A component disabled before its start is dropped here. With startQueued_ cleared,
            // its next enable queues it again.
            if (c->started_ || !c->enabledCalled_) continue;
            // Set before the call, so a start() that throws is logged and not tried again.
            c->started_ = true;
            guarded(c, "start", [c] { c->start(); });
        }
    }
}

// ---- application events ----

template <class F>
void Engine::broadcast(const char* what, F&& call) {
    // Components added by a callback during the broadcast don't receive the event. Disabled or
    // inactive ones do, as long as they have been awoken.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->alive() || !c->awoken_) continue;
        try {
            call(c);
        } catch (const std::exception& ex) {
            logFailure(c, what, ex.what());
        } catch (...) {
            logFailure(c, what, "unknown exception");
        }
    }
}

void Engine::pause(bool paused) {
    broadcast("application pause", [paused](Component* c) { c->onApplicationPause(paused); });
}

void Engine::focus(bool focused) {
    broadcast("application focus", [focused](Component* c) { c->onApplicationFocus(focused); });
}

void Engine::quit() {
    if (quit_) return;
    broadcast("application quit", [](Component* c) { c->onApplicationQuit(); });
    // Set before the teardown, so a quit() made from a disable or destroy callback returns at
    // once.
    quit_ = true;
    // Like the end of a process: every object is torn down with its callbacks.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && o->alive() && !o->transform()->parent()) destroyNow(o);
    }
    // Memory stays until the engine ends, so pointers held through shutdown stay valid.
}

// ---- objects ----

GameObject* Engine::newObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this));
    GameObject* raw = go.get();
    // Prototype objects belong to prototypes_ and get no scene or slot, which keeps them out of
    // searches, counts and scene unloading.
    if (prototypeDepth_ > 0) {
        raw->dormant_ = true;
        prototypes_.push_back(std::move(go));
    } else {
        raw->sceneId_ = sceneForNewObjects();
        raw->slot_ = objects_.size();
        objects_.push_back(std::move(go));
    }
    raw->activeInHierarchy_ = true;
    // Every object gets its transform before it is handed out; the engine uses transform()
    // elsewhere without a null check.
    raw->addComponent<Transform>();
    return raw;
}

int Engine::sceneForNewObjects() const {
    return scenes_.isBuilding() ? scenes_.buildingSceneId() : scenes_.activeScene().id;
}

void Engine::markPersistent(GameObject* go) {
    // Scene membership is judged by roots, so changing the root's id keeps the whole tree through
    // destroySceneObjects().
    Transform* root = go->transform()->root();
    root->gameObject()->sceneId_ = scenes_.persistentScene().id;
}

std::vector<GameObject*> Engine::rootObjects(int sceneId) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && o->alive() && !o->transform()->parent() && o->sceneId_ == sceneId) out.push_back(o.get());
    return out;
}

std::size_t Engine::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && o->alive(); }));
}

void Engine::onComponentAdded(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->dormant_) return;
    // Transforms have no callbacks and stay out of the component list.
    if (c->isTransform_) {
        c->awoken_ = true;
        return;
    }
    c->slot_ = components_.size();
    components_.push_back(c);
    // Class index 0 ignores the table, so such a component joins all three phase lists.
    const std::uint8_t defaults = c->classIndex_ ? classDefaults(c->classIndex_) : 0;
    for (int p = 0; p < 3; ++p) {
        if (defaults & (1u << p)) continue;
        c->phaseSlots_[p] = static_cast<std::uint32_t>(phaseLists_[p].size());
        phaseLists_[p].push_back(c);
    }
    // Awake is put off, not lost: activateTree() does it when the object first becomes active.
    if (!go->activeInHierarchy_) return;
    // During a build, awake waits for the outermost endBuild(), so it runs after the whole build
    // has been made.
    if (buildDepth_ > 0) {
        c->awakePending_ = true;
        pendingAwake_.push_back(c);
        return;
    }
    awakeComponent(c);
    // awake() may have destroyed the component, disabled it or switched its object off.
    if (c->alive() && c->enabled_ && go->activeInHierarchy_) enableComponent(c);
}

void Engine::awakeComponent(Component* c) {
    // Set before the callback, so an awake() that switches its own object off and on doesn't wake
    // the component twice.
    c->awoken_ = true;
    c->awakePending_ = false;
    if (c->isTransform_) return;
    guarded(c, "awake", [c] { c->awake(); });
}

void Engine::enableComponent(Component* c) {
    if (c->enabledCalled_ || c->isTransform_ || !c->alive()) return;
    c->enabledCalled_ = true;
    guarded(c, "enable", [c] { c->onEnable(); });
    // onEnable() may have disabled the component again; then no start is queued. started_ isn't
    // reset here, so re-enabling doesn't bring a second start().
    if (!c->started_ && !c->startQueued_ && c->enabledCalled_) {
        c->startQueued_ = true;
        pendingStarts_.push_back(c);
    }
}

void Engine::disableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    // Cleared first, so a nested disable returns early and each onDisable() answers one
    // onEnable().
    c->enabledCalled_ = false;
    routines_->stopAll(c);
    guarded(c, "disable", [c] { c->onDisable(); });
}

void Engine::setEnabled(Component* c, bool enabled) {
    if (c->isTransform_ || c->enabled_ == enabled) return;
    c->enabled_ = enabled;
    GameObject* go = c->gameObject_;
    // For a dormant, inactive or not yet awoken component only the flag changes; enabled_ is read
    // again when its object is activated or its awake is done.
    if (go->dormant_ || !c->alive() || !go->activeInHierarchy_ || !c->awoken_) return;
    if (enabled) enableComponent(c);
    else disableComponent(c);
}

void Engine::setActive(GameObject* go, bool active) {
    if (go->activeSelf_ == active) return;
    bool was = go->activeInHierarchy_;
    go->activeSelf_ = active;
    Transform* p = go->transform_->parent_;
    bool now = active && (!p || p->gameObject_->activeInHierarchy_);
    if (go->dormant_) { go->activeInHierarchy_ = now; return; }
    // Callbacks run only when the effective state changes. Switching on a child under an inactive
    // parent gives was = false and now = false, so just activeSelf_ is kept for later.
    if (was == now || !go->alive()) { go->activeInHierarchy_ = now; return; }
    if (now) activateTree(go);
    else deactivateTree(go);
}

void Engine::onParentChanged(GameObject* go, bool wasActive) {
    Transform* p = go->transform_->parent_;
    // parent_ already points at the new parent, so the state before the move has to come from the
    // caller.
    bool now = go->activeSelf_ && (!p || p->gameObject_->activeInHierarchy_);
    if (go->dormant_ || !go->alive()) { go->activeInHierarchy_ = now; return; }
    if (wasActive == now) return;
    if (now) activateTree(go);
    else deactivateTree(go);
}

void Engine::activateTree(GameObject* go) {
    go->activeInHierarchy_ = true;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->alive()) continue;
        if (!c->awoken_) {
            if (buildDepth_ > 0) {
                // The flag keeps an object toggled several times during a build from queuing the
                // same component twice.
                if (!c->awakePending_) { c->awakePending_ = true; pendingAwake_.push_back(c); }
                continue;
            }
            awakeComponent(c);
        }
        if (!go->activeInHierarchy_) return;  // a callback switched it off again
        if (c->alive() && c->enabled_) enableComponent(c);
    }
    // Copied because the callbacks below may add, move or remove children while the loop runs.
    // Children switched off themselves are left alone, with their whole subtree.
    auto children = go->transform_->children_;
    for (Transform* child : children)
        if (child->alive() && child->gameObject_->activeSelf_ && go->activeInHierarchy_)
            activateTree(child->gameObject_);
}

void Engine::deactivateTree(GameObject* go) {
    // The flag goes down before any onDisable() runs, so callbacks already see the object as
    // inactive.
    go->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->alive()) disableComponent(c);
    }
    auto children = go->transform_->children_;
    for (Transform* child : children)
        if (child->alive() && child->gameObject_->activeInHierarchy_) deactivateTree(child->gameObject_);
}

void Engine::beginBuild() { ++buildDepth_; }

void Engine::endBuild() {
    // Builds nest, and only the outermost end wakes the components.
    if (--buildDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (Component* c : batch) {
            if (!c->alive() || !c->awakePending_) continue;
            // Cleared even if the object is inactive, so that activateTree() can queue or wake the
            // component later.
            c->awakePending_ = false;
            if (c->awoken_ || !c->gameObject_->activeInHierarchy_) continue;
            awakeComponent(c);
            // Awake and enable run as a pair for each component, so an earlier component's
            // onEnable() comes before a later one's awake().
            if (c->alive() && c->enabled_ && c->gameObject_->activeInHierarchy_) enableComponent(c);
        }
    }
}

// ---- destruction ----

namespace {
// Marks the whole tree before any callback runs, so alive() is already false for every part of it.
void markDead(GameObject* go) {
    go->markDestroyed();
    for (auto& c : go->components()) c->markDestroyed();
    for (Transform* child : go->transform()->children()) markDead(child->gameObject());
}
}  // namespace

void Engine::destroyLater(Object* o) {
    if (!o || !o->alive()) return;
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->isTransform_) {
            Log::error("Can't destroy a transform; destroy its object instead");
            return;
        }
        // Dead from this moment, though callbacks and memory come later. A second destroyLater()
        // then fails the alive() test, so nothing is queued twice.
        c->markDestroyed();
    } else if (auto* go = dynamic_cast<GameObject*>(o)) {
        markDead(go);
    }
    destroyQueue_.push_back(o);
}

void Engine::destroyAfter(Object* o, float seconds) {
    if (!o || !o->alive()) return;
    // The delay counts scaled time, so it stands still while timeScale is 0. The handle lets
    // step() drop the entry if the target goes earlier.
    delayedDestroys_.push_back({Handle<Object>(o), time_.time + seconds});
}

void Engine::destroyNow(Object* o) {
    if (!o) return;
    if (o->alive()) {
        if (auto* c = dynamic_cast<Component*>(o); c && c->isTransform_) {
            Log::error("Can't destroy a transform; destroy its object instead");
            return;
        }
        if (auto* go = dynamic_cast<GameObject*>(o)) markDead(go);
        else o->markDestroyed();
    } else {
        // already queued: finish it now
        auto it = std::find(destroyQueue_.begin(), destroyQueue_.end(), o);
        // Dead but not queued means that it is already finalized, is part of a dead tree, or sits
        // in the batch being processed.
        if (it == destroyQueue_.end()) return;
        destroyQueue_.erase(it);
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) finalizeObject(go);
    else finalizeComponent(static_cast<Component*>(o));
}

void Engine::processDestroyQueue() {
    while (!destroyQueue_.empty()) {
        // Callbacks may queue more destroys, so batches are taken until none is left. An entry
        // already finished by another route is stopped by finalized_ or destroyCalled_.
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) finalizeObject(go);
            else finalizeComponent(static_cast<Component*>(o));
        }
    }
}

namespace {
void collectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) collectTree(child->gameObject(), out);
}
}  // namespace

void Engine::finalizeObject(GameObject* go) {
    if (go->finalized_) return;
    std::vector<GameObject*> tree;
    collectTree(go, tree);
    // The whole tree is flagged before any callback, so a destroy call made from one can't
    // finalize part of it a second time.
    for (GameObject* g : tree) g->finalized_ = true;
    for (GameObject* g : tree) {
        g->activeInHierarchy_ = false;
        // Every component in the tree is disabled before the first onDestroy() runs.
        for (std::size_t i = 0; i < g->components_.size(); ++i) disableComponent(g->components_[i].get());
    }
    for (GameObject* g : tree) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            // disableComponent() stops routines before it calls onDisable(), so this catches any
            // started in that callback.
            routines_->stopAll(c);
            routines_->cancelInvoke(c, nullptr);
            // A component that was never awoken gets no onDestroy().
            if (c->awoken_ && !c->isTransform_ && !c->destroyCalled_) {
                c->destroyCalled_ = true;
                guarded(c, "destroy", [c] { c->onDestroy(); });
            }
            if (c->slot_ < components_.size() && components_[c->slot_] == c) components_[c->slot_] = nullptr;
            dropFromPhases(c);
        }
    }
    // Unlink from the parent and hand the memory to the graveyard, freed at the end of the frame.
    if (Transform* p = go->transform_->parent_) {
        auto& siblings = p->children_;
        // Only the top object is unlinked; links inside the tree stay, as its members go together.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
        go->transform_->parent_ = nullptr;
    }
    for (GameObject* g : tree) {
        // Dormant objects are owned by prototypes_, so their memory stays until the engine ends.
        if (g->dormant_) continue;
        if (g->slot_ < objects_.size() && objects_[g->slot_].get() == g) graveyard_.push_back(std::move(objects_[g->slot_]));
    }
}

void Engine::finalizeComponent(Component* c) {
    if (c->destroyCalled_ || !c->gameObject_) return;
    disableComponent(c);
    routines_->stopAll(c);
    routines_->cancelInvoke(c, nullptr);
    if (c->awoken_) {
        c->destroyCalled_ = true;
        guarded(c, "destroy", [c] { c->onDestroy(); });
    }
    // Set for components that were never awoken too, so that a second call returns at the top.
    c->destroyCalled_ = true;
    if (c->slot_ < components_.size() && components_[c->slot_] == c) components_[c->slot_] = nullptr;
    dropFromPhases(c);
    auto& list = c->gameObject_->components_;
    for (auto& up : list)
        if (up.get() == c) {
            // Ownership moves to the graveyard, so the component outlives its own callback and
            // pointers to it last until compact().
            componentGraveyard_.push_back(std::move(up));
            break;
        }
    std::erase_if(list, [](const std::unique_ptr<Component>& p) { return !p; });
}

void Engine::retire(std::unique_ptr<Component> c) {
    // Unlike finalizeComponent(), this runs no disable or destroy callback; it just removes the
    // component from the lists and takes over its memory.
    if (c->slot_ < components_.size() && components_[c->slot_] == c.get()) components_[c->slot_] = nullptr;
    dropFromPhases(c.get());
    c->markDestroyed();
    componentGraveyard_.push_back(std::move(c));
}

void Engine::compact() {
    // Checked apart from the graveyards, because dispatch() also leaves gaps when a class keeps a
    // default callback and nothing was destroyed.
    if (phaseGaps_) {
        phaseGaps_ = false;
        for (int p = 0; p < 3; ++p) {
            auto& list = phaseLists_[p];
            std::size_t w = 0;
            for (Component* c : list)
                if (c) {
                    c->phaseSlots_[p] = static_cast<std::uint32_t>(w);
                    // Writing in place is sound because w never passes the reading position: [A,
                    // null, C] becomes [A, C], and C's slot changes from 2 to 1.
                    list[w++] = c;
                }
            list.resize(w);
        }
    }
    if (graveyard_.empty() && componentGraveyard_.empty()) return;
    // The pending lists hold raw pointers, so dead components must leave them before the
    // graveyards are freed.
    std::erase_if(pendingStarts_, [](Component* c) { return !c->alive(); });
    std::erase_if(pendingAwake_, [](Component* c) { return !c->alive(); });
    graveyard_.clear();
    componentGraveyard_.clear();
    // Close the gaps so slots stay dense.
    std::size_t w = 0;
    for (std::size_t r = 0; r < objects_.size(); ++r)
        if (objects_[r]) {
            objects_[w] = std::move(objects_[r]);
            // Each slot must match the new index, since removal finds an entry through its slot.
            objects_[w]->slot_ = w;
            ++w;
        }
    objects_.resize(w);
    w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r)
        if (components_[r]) {
            components_[w] = components_[r];
            components_[w]->slot_ = w;
            ++w;
        }
    components_.resize(w);
}

void Engine::destroySceneObjects(int sceneId) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        // Objects moved to the persistent scene carry another id and survive.
        if (o && o->alive() && !o->transform_->parent_ && o->sceneId_ == sceneId) destroyNow(o);
    }
    // Also finishes destroys queued earlier, whichever scene they came from.
    processDestroyQueue();
}

GameObject* Engine::buildPrototype(const std::function<GameObject*()>& make) {
    ++prototypeDepth_;
    GameObject* go = nullptr;
    try {
        go = make();
    } catch (...) {
        // The depth is restored on failure too; otherwise every later object would be made
        // dormant.
        --prototypeDepth_;
        throw;
    }
    --prototypeDepth_;
    return go;
}

}  // namespace engine
