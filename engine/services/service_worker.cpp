/*
 * Runs queued jobs one after another on a thread of its own, started when the first job falls due.
 * Jobs without a delay go straight into due_; delayed ones wait in delayed_ until tick, run in the
 * engine's EarlyUpdate phase, moves them over. The run loop takes jobs from the front of due_,
 * while mutex_ guards the queues, the clock and the flags. Once stop has been called, post drops
 * what it is given.
 */
#include "engine/services/service_worker.h"

#include <exception>
#include <string>

#include "engine/core/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::services {

ServiceWorker::ServiceWorker() {
    Engine& e = Engine::current();
    // The engine may still call this after the worker is gone, so the weak pointer is tested
    // before this is used.
    internal::hooks(e).addSystem(Phase::EarlyUpdate, [this, &e, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) tick(internal::hooks(e).timeState().unscaledDelta);
    });
}

ServiceWorker::~ServiceWorker() { stop(); }

void ServiceWorker::post(Job job, float delaySeconds) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (delaySeconds > 0) {
        delayed_.push_back({elapsed_ + delaySeconds, std::move(job)});
        return;
    }
    due_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void ServiceWorker::tick(float dt) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    elapsed_ += dt;
    bool any = false;
    for (std::size_t i = 0; i < delayed_.size();) {
        // A little slack, so a delay of whole frames is not missed by rounding.
        if (delayed_[i].dueAt <= elapsed_ + 1e-5) {
            due_.push_back(std::move(delayed_[i].job));
            // The next element slides into place i, so i must not advance here.
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
            any = true;
        } else {
            ++i;
        }
    }
    if (!any) return;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void ServiceWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (due_.empty() && !running_); });
}

std::size_t ServiceWorker::delayedCount() const {
    std::lock_guard lock(mutex_);
    return delayed_.size();
}

void ServiceWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        due_.clear();
        delayed_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    // A job may itself call stop, and a thread cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void ServiceWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !due_.empty(); });
        if (stopping_) return;
        Job job = std::move(due_.front());
        due_.pop_front();
        // Set before unlocking; otherwise waitIdle could see an empty queue while this job still
        // runs.
        running_ = true;
        // Jobs run unlocked, so a job can call post without deadlock.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& ex) {
            Log::error(std::string("exception on a service thread: ") + ex.what());
        } catch (...) {
            Log::error("exception on a service thread: unknown exception");
        }
        lock.lock();
        running_ = false;
        if (due_.empty()) idle_.notify_all();
    }
}

}  // namespace engine::services
