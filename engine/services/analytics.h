#pragma once
// Stand-in for the analytics service: a dependency check that completes on its own thread, and
// events with typed parameters, all recorded.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/call_record.h"
#include "engine/services/service_error.h"
#include "engine/services/service_worker.h"

namespace engine::services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class Analytics {
public:
    // The service's own name for the login event.
    static constexpr std::string_view kEventLogin = "login";

    // The run's service; main thread (hold the reference to use it from another thread).
    static Analytics& instance();
    Analytics();

    // Main thread. The answer comes on the service's thread; a scripted refusal throws ServiceError.
    void checkAndFixDependencies(std::function<void(DependencyStatus)> done);
    // Any thread.
    void logEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});

    std::vector<AnalyticsEvent> events() const;
    const CallRecord& record() const { return record_; }
    CallRecord& record() { return record_; }

    // What the service answers; set on the main thread before the calls it should shape.
    struct Script {
        DependencyStatus status = DependencyStatus::Available;
        // Unscaled engine seconds before the check answers.
        float checkDelay = 0;
        bool refuseCheck = false;
    };
    Script& script() { return script_; }
    // Blocks until the service's thread has nothing due.
    void waitIdle() { worker_.waitIdle(); }
    ServiceWorker& worker() { return worker_; }

private:
    Script script_;
    CallRecord record_;
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    ServiceWorker worker_;
};

}  // namespace engine::services
