/*
 * Accepts one start with a token and keeps the ad revenue reported after it. start and
 * trackAdRevenue record the call before their checks, so record_ also holds those refused or
 * ignored, and mutex_ guards the started flag, configuration and revenue list.
 */
#include "engine/services/attribution.h"

#include "engine/core/log.h"

namespace engine::services {

Attribution::Attribution() : record_("attribution", {"appToken"}) {}

void Attribution::start(const AttributionConfig& config) {
    record_.add("start", {{"appToken", config.appToken},
                          {"environment", static_cast<int>(config.environment)},
                          {"logLevel", static_cast<int>(config.logLevel)}});
    std::lock_guard lock(mutex_);
    // Returns before started_ is set, so a later start with a token can still succeed.
    if (config.appToken.empty()) {
        Log::error("attribution: the app token is empty; the service does not start");
        return;
    }
    // A second start returns here with the first configuration kept.
    if (started_) {
        Log::warning("attribution: already started");
        return;
    }
    started_ = true;
    config_ = config;
}

bool Attribution::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

AttributionConfig Attribution::config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void Attribution::trackAdRevenue(const AdRevenue& revenue) {
    record_.add("trackAdRevenue", {{"source", revenue.source}, {"revenue", revenue.revenue}, {"currency", revenue.currency}});
    std::lock_guard lock(mutex_);
    // Earlier revenue is not queued: a later start does not bring it back.
    if (started_) revenues_.push_back(revenue);
}

std::vector<AdRevenue> Attribution::adRevenues() const {
    std::lock_guard lock(mutex_);
    return revenues_;
}

}  // namespace engine::services
