#pragma once
// A thread-safe queue of actions that the main thread runs.

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    using Action = std::function<void()>;
    // Any thread.
    void post(Action action);
    // Main thread: runs the oldest action, if any; returns whether one ran.
    bool runOne();
    // Main thread: runs every action queued when it starts.
    void runAll();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<Action> queue_;
};

}  // namespace engine
