/*
 * Answers dependency checks from a script and keeps logged events in memory, with both calls noted
 * in record_. A check answers through worker_, so its result arrives on another thread, while an
 * event is stored before logEvent returns.
 */
#include "engine/services/analytics.h"

namespace engine::services {

std::string_view dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

Analytics::Analytics() : record_("analytics", {}) {}

void Analytics::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    record_.add("checkAndFixDependencies");
    // A refusal throws after the call is recorded but before anything is posted, so done never
    // runs.
    if (script_.refuseCheck) throw ServiceError("the analytics service could not start its dependency check");
    // Copied here so that the worker does not read script_, which belongs to the main thread.
    const DependencyStatus status = script_.status;
    worker_.post([status, done = std::move(done)] {
        if (done) done(status);
    }, script_.checkDelay);
}

void Analytics::logEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    nlohmann::json params = nlohmann::json::object();
    // visit keeps each value's own JSON type: the integer 3 stays a number and "3" a string. A
    // repeated name keeps its last value here, while events_ keeps both.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    record_.add("logEvent", {{"name", name}, {"parameters", params}});
    std::lock_guard lock(mutex_);
    events_.push_back({std::move(name), std::move(parameters)});
}

std::vector<AnalyticsEvent> Analytics::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace engine::services
