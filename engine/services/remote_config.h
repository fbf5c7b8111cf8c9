#pragma once
// Stand-in for the remote-configuration service: settings, defaults and fetch-and-activate that
// complete on its own thread, and values as text by key.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/call_record.h"
#include "engine/services/service_worker.h"

namespace engine::services {

struct RemoteConfigSettings {
    std::uint64_t fetchTimeoutMs = 60000;
    std::uint64_t minimumFetchIntervalMs = 12 * 60 * 60 * 1000;
};

enum class ValueSource { Static, Default, Remote };

// One value as the service holds it: text, read as other types on demand.
class RemoteValue {
public:
    RemoteValue() = default;
    RemoteValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
    const std::string& asString() const { return text_; }
    // These throw ServiceError when the text is not of that type (invariant culture).
    std::int64_t asLong() const;
    double asDouble() const;
    // "true"/"false" and "1"/"0", any case.
    bool asBool() const;
    ValueSource source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::Static;
};

struct FetchResult {
    bool success = false;
    // New values were activated.
    bool activated = false;
    std::string error;
};

class RemoteConfigService {
public:
    // The run's service; main thread (hold the reference to use it from another thread).
    static RemoteConfigService& instance();
    RemoteConfigService();

    // Any thread; each answer comes on the service's thread.
    void setConfigSettings(RemoteConfigSettings settings, std::function<void()> done);
    void setDefaults(std::map<std::string, std::string> defaults, std::function<void()> done);
    // Fetches the published values and activates them. Tests publish them through the script; in
    // a normal run they are read from remote_config.json in the data folder, else in content/.
    void fetchAndActivate(std::function<void(const FetchResult&)> done);

    // Any thread: every key held, activated or default, sorted.
    std::vector<std::string> keys() const;
    // The activated value, else the default, else empty text from the static source.
    RemoteValue value(const std::string& key) const;
    RemoteConfigSettings settings() const;

    const CallRecord& record() const { return record_; }
    CallRecord& record() { return record_; }

    // What the service does; set on the main thread before the calls it should shape.
    struct Script {
        // The published values; unset reads the JSON file.
        std::optional<std::map<std::string, std::string>> published;
        bool fetchFails = false;
        // Unscaled engine seconds before each answer.
        float settingsDelay = 0;
        float defaultsDelay = 0;
        float fetchDelay = 0;
    };
    Script& script() { return script_; }
    void waitIdle() { worker_.waitIdle(); }
    ServiceWorker& worker() { return worker_; }

private:
    FetchResult fetch(const std::optional<std::map<std::string, std::string>>& published, bool fails);

    Script script_;
    CallRecord record_;
    std::vector<std::filesystem::path> files_;
    mutable std::mutex mutex_;
    RemoteConfigSettings settings_;
    std::map<std::string, std::string> defaults_, active_;
    ServiceWorker worker_;
};

}  // namespace engine::services
