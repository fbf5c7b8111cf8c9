#pragma once
// Hands actions from any thread to the main thread, which runs at most one of them per frame, in
// the order they were enqueued.

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Korbit {

class IMainThreadDispatcher {
public:
    virtual ~IMainThreadDispatcher() = default;
    virtual void Init() = 0;
    virtual void Enqueue(std::function<void()> action) = 0;
};

// The shared action queue and its drain step; the subclasses decide what drives the drain.
class MainThreadDispatcherBase : public IMainThreadDispatcher {
public:
    // Main thread: adds the action to the shared queue.
    void Enqueue(std::function<void()> action) override;

protected:
    // Runs the oldest queued action, if any. An empty action throws engine::NullReferenceError.
    void Update();
    // The queue shared by every dispatcher of the run.
    static std::deque<std::function<void()>>& s_ExecutionQueue();
};

// The device dispatcher: drained from the hub's per-frame event.
class MainThreadDispatcherRuntime : public MainThreadDispatcherBase {
public:
    void Init() override;
};

// The editor's dispatcher; outside the editor its Init throws NotSupportedError.
class MainThreadDispatcherEditor : public MainThreadDispatcherBase {
public:
    void Init() override;
};

class NotSupportedError : public std::logic_error {
public:
    explicit NotSupportedError(const std::string& what) : std::logic_error(what) {}
};

class MainThreadDispatcher {
public:
    // Main thread: creates and initialises the dispatcher of this platform once.
    static void LazyInit();
    // Any thread. The action reaches the dispatcher's queue through the engine's main-thread
    // queue, so the dispatcher and the hub are only ever touched on the main thread.
    static void Enqueue(std::function<void()> action);

private:
    static std::unique_ptr<IMainThreadDispatcher>& s_MainThreadDispatcher();
};

}  // namespace Korbit
