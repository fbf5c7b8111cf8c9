#pragma once
// Stand-in for the attribution service: start with a token, environment and log level, and
// ad-revenue events, all recorded (the token masked in the journal).

#include <mutex>
#include <string>
#include <vector>

#include "engine/services/call_record.h"

namespace engine::services {

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
};

class Attribution {
public:
    // The run's service; main thread (hold the reference to use it from another thread).
    static Attribution& instance();
    Attribution();

    // Main thread. An empty token is refused with an error line, as is a second start.
    void start(const AttributionConfig& config);
    bool started() const;
    AttributionConfig config() const;
    // Any thread. Events sent before a start are recorded but not tracked.
    void trackAdRevenue(const AdRevenue& revenue);
    // The events tracked after the start.
    std::vector<AdRevenue> adRevenues() const;

    const CallRecord& record() const { return record_; }
    CallRecord& record() { return record_; }

private:
    CallRecord record_;
    mutable std::mutex mutex_;
    bool started_ = false;
    AttributionConfig config_;
    std::vector<AdRevenue> revenues_;
};

}  // namespace engine::services
