/*
 * Passes each action through two queues before it runs. Enqueue posts to the engine's main-thread
 * queue; that post creates the dispatcher if none is held, then appends the action to the per-run
 * queue. The hub's update event drains that second queue, which has no lock and so belongs to the
 * main thread.
 */
#include "Korbit/Runtime/Async/MainThreadDispatcher.h"

#include <fmt/format.h>

#include "Korbit/Runtime/Mono/MonoCallback.h"
#include "engine/core/core.h"

namespace Korbit {
namespace {
struct DispatcherState {
    std::unique_ptr<IMainThreadDispatcher> dispatcher;
    std::deque<std::function<void()>> queue;
};
DispatcherState& state() { return engine::Engine::current().perRun<DispatcherState>(); }
}  // namespace

void MainThreadDispatcherBase::Enqueue(std::function<void()> action) { s_ExecutionQueue().push_back(std::move(action)); }

void MainThreadDispatcherBase::Update() {
    auto& queue = s_ExecutionQueue();
    if (queue.empty()) return;
    // Taken off the queue before it runs, so an action may enqueue more, and one that throws is
    // not run again.
    auto action = std::move(queue.front());
    queue.pop_front();
    if (!action) throw engine::NullReferenceError("MainThreadDispatcher: a queued action is missing");
    action();
}

std::deque<std::function<void()>>& MainThreadDispatcherBase::s_ExecutionQueue() { return state().queue; }

void MainThreadDispatcherRuntime::Init() {
    MonoCallback* hub = MonoCallback::instance();
    if (!hub) throw engine::NullReferenceError(framework::FullNameOf<MonoCallback>() + " is gone: the app is quitting");
    // The handler holds a raw pointer to this dispatcher, which must therefore outlive the
    // subscription. Three queued actions take three updates.
    hub->eventUpdate.add([this] { Update(); });
}

void MainThreadDispatcherEditor::Init() {
    throw NotSupportedError(fmt::format("Attempted to run on  {0}. Only editor platform is supported",
                                        engine::Application::platform()));
}

void MainThreadDispatcher::LazyInit() {
    auto& held = s_MainThreadDispatcher();
    if (held) return;
    if (engine::Application::isEditor()) held = std::make_unique<MainThreadDispatcherEditor>();
    else held = std::make_unique<MainThreadDispatcherRuntime>();
    held->Init();
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // Without mutable the captured action would be const, and the inner move would copy it.
    engine::Engine::current().mainThread().post([action = std::move(action)]() mutable {
        LazyInit();
        s_MainThreadDispatcher()->Enqueue(std::move(action));
    });
}

std::unique_ptr<IMainThreadDispatcher>& MainThreadDispatcher::s_MainThreadDispatcher() { return state().dispatcher; }

}  // namespace Korbit
