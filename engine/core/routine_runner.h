/*
 * Holds two queues, coroutine entries and delayed calls, with the pass counters that tell a wait
 * begun in this pass from an older one. The frame-point methods move the queues forward; the other
 * public methods add to them, mark items as ended or query them.
 */
#pragma once
// Runs the routines and delayed calls of components at their points in the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Engine;

class RoutineRunner {
public:
    explicit RoutineRunner(Engine& engine) : engine_(engine) {}
    ~RoutineRunner();

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);

    void invoke(Component* owner, const std::string& name, float delay, float rate, std::function<void()> call);
    void cancelInvoke(const Component* owner, const std::string* name);
    bool isInvoking(const Component* owner, const std::string* name) const;

    // Points of the frame.
    void afterFixedStep();
    void afterUpdate();
    void endOfFrame();

    std::size_t activeCount() const;

private:
    using Frame = std::coroutine_handle<Routine::promise_type>;
    struct Entry {
        std::uint64_t id;
        // Identity for stopAll(), which compares it without dereferencing; ownerHandle tells
        // whether the component still exists.
        const Component* owner;
        Handle<Component> ownerHandle;
        std::vector<Frame> stack;  // the running routine and the routines it waits on
        Wait::Kind kind = Wait::Kind::NextFrame;
        // Due time in seconds for the two timed kinds, on the scaled or unscaled clock to match
        // kind.
        double target = 0;
        std::function<bool()> predicate;
        std::int64_t stamp = 0;  // the pass counter when the wait began
        bool stopped = false;
        bool running = false;
    };
    struct Invoke {
        Handle<Component> owner;
        const Component* ownerRaw;
        std::string name;
        double at;
        float rate;  // < 0: once
        // Frame in which the call was added; it runs in a later one, even with a delay of 0.
        int frame;
        std::function<void()> call;
        bool cancelled = false;
    };
    void advance(Entry& e);
    void settle(Entry& e);
    void cleanup();
    static void destroyStack(Entry& e);

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Invoke>> invokes_;
    std::uint64_t nextId_ = 1;
    std::int64_t fixedPasses_ = 0;
    std::int64_t endPasses_ = 0;
    // Nesting of advance() calls: a routine that starts another from inside raises it to 2.
    int depth_ = 0;
};

}  // namespace engine
