/*
 * Queues actions under a mutex and runs them outside it, so an action can itself post without
 * deadlock.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

void MainThreadQueue::post(Action action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

bool MainThreadQueue::runOne() {
    Action a;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        a = std::move(queue_.front());
        queue_.pop_front();
    }
    // An exception here reaches the caller, unlike in runAll(), and the action has already left
    // the queue.
    a();
    return true;
}

void MainThreadQueue::runAll() {
    {
        // Most frames have nothing posted; an empty deque still allocates, so look first.
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return;
    }
    std::deque<Action> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue leaves actions posted during the run for a later call, so one
        // that reposts itself cannot loop here.
        batch.swap(queue_);
    }
    for (auto& a : batch) {
        try {
            a();
        } catch (const std::exception& ex) {
            Log::error(std::string("exception in main-thread action: ") + ex.what());
        }
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace engine
