#pragma once
// The thread a stand-in service reports on, with jobs that can wait for engine time first.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::services {

class ServiceWorker {
public:
    using Job = std::function<void()>;
    // Main thread: counts delays on the engine's unscaled time from the next frame.
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Any thread: runs the job on the worker, after that many seconds of unscaled engine time
    // (at once for 0 or less). Jobs run one at a time in the order they became due.
    void post(Job job, float delaySeconds = 0);
    // Blocks until no job is running or due; jobs still waiting for engine time do not count.
    // Not for use inside one of its own jobs.
    void waitIdle();
    // Jobs waiting for engine time.
    std::size_t delayedCount() const;
    // Drops every job not yet started and joins the thread.
    void stop();

private:
    void tick(float dt);
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> due_;
    struct Delayed {
        double dueAt;
        Job job;
    };
    // Unscaled engine seconds counted by this worker's frame step.
    double elapsed_ = 0;
    std::vector<Delayed> delayed_;
    std::thread thread_;
    // Lets the frame step outlive a worker destroyed before the run ends.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool running_ = false;
    bool stopping_ = false;
};

}  // namespace engine::services
