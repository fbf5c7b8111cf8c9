/*
 * Runs one job on several threads at once, using a kept pool of helpers plus the calling thread. A
 * caller publishes the job and a new generation number under the mutex, wakes the helpers, does
 * its own share, then waits until the pending count reaches zero.
 */
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/raster_internal.h"

namespace engine::raster {
namespace {

// Threads kept for drawing frames: made when a frame first asks for them, asleep between frames,
// joined when the program ends.
class Workers {
public:
    ~Workers() {
        {
            // Set under the mutex, so a helper about to sleep cannot miss the wake-up and leave
            // the join hanging.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void run(int threads, void (*job)(void*), void* context) {
        // Held until the helpers finish, so the job fields belong to one frame. A job must not
        // start another threaded run: it would wait here forever.
        std::lock_guard one(oneFrame_);
        const int helpers = threads - 1;
        {
            std::lock_guard lock(mutex_);
            // The pool grows but never shrinks: a run on 4 threads makes helpers 0 to 2, and a
            // later run on 2 uses helper 0 alone.
            while (static_cast<int>(threads_.size()) < helpers) {
                const int index = static_cast<int>(threads_.size());
                threads_.emplace_back([this, index] { serve(index); });
            }
            job_ = job, context_ = context;
            helpers_ = helpers, pending_ = helpers;
            ++generation_;
        }
        wake_.notify_all();
        job(context);
        std::unique_lock lock(mutex_);
        // The context must outlive every helper's use of it, hence no return before the last one
        // is done.
        done_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void serve(int index) {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            // Noted even when sitting the frame out, or the wait above would pass again at once
            // and spin.
            seen = generation_;
            if (index >= helpers_) continue;  // this frame asked for fewer
            void (*job)(void*) = job_;
            void* context = context_;
            // Released while working, so that the helpers can run side by side.
            lock.unlock();
            job(context);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex oneFrame_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    std::uint64_t generation_ = 0;
    void (*job_)(void*) = nullptr;
    void* context_ = nullptr;
    int helpers_ = 0, pending_ = 0;
    bool stopping_ = false;
};

}  // namespace

void runOnThreads(int threads, void (*job)(void*), void* context) {
    if (threads <= 1) {
        job(context);
        return;
    }
    static Workers workers;
    workers.run(threads, job, context);
}

}  // namespace engine::raster
