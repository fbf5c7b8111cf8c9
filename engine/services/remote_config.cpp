/*
 * Holds defaults and activated values as two text maps and looks a key up in the activated ones
 * first. The setters store their data before they return and leave only the done callback to
 * worker_, while a fetch does its whole work there, building a new map and moving it into active_
 * under mutex_. Values stay text until a RemoteValue is read as a number or bool, which throws
 * when the text does not fit.
 */
#include "engine/services/remote_config.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/app.h"
#include "engine/services/service_error.h"
#include "engine/store/file.h"
#include "engine/store/nesting.h"

namespace engine::services {

namespace {

// Accepts the text only if from_chars consumes all of it: "12" reads as 12, but "12.5" as an
// integer stops at the point and throws, as do empty text, leading spaces and numbers out of
// range. from_chars ignores the locale, so the decimal separator is a point.
template <class T>
T parseNumber(const std::string& text, const char* type) {
    T out{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (text.empty() || ec != std::errc() || ptr != end)
        throw ServiceError("remote value \"" + text + "\" is not " + type);
    return out;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for most negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::int64_t RemoteValue::asLong() const { return parseNumber<std::int64_t>(text_, "an integer"); }

double RemoteValue::asDouble() const { return parseNumber<double>(text_, "a number"); }

bool RemoteValue::asBool() const {
    const std::string t = lower(text_);
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    throw ServiceError("remote value \"" + text_ + "\" is not a bool");
}

RemoteConfigService::RemoteConfigService()
    : record_("remote_config", {}),
      files_{Application::persistentDataPath() / "remote_config.json", Application::contentPath() / "remote_config.json"} {}

void RemoteConfigService::setConfigSettings(RemoteConfigSettings settings, std::function<void()> done) {
    record_.add("setConfigSettings",
                {{"fetchTimeoutMs", settings.fetchTimeoutMs}, {"minimumFetchIntervalMs", settings.minimumFetchIntervalMs}});
    {
        std::lock_guard lock(mutex_);
        settings_ = settings;
    }
    worker_.post([done = std::move(done)] {
        if (done) done();
    }, script_.settingsDelay);
}

void RemoteConfigService::setDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) {
    record_.add("setDefaults", {{"defaults", defaults}});
    {
        std::lock_guard lock(mutex_);
        // Replaces the whole map, so keys absent from the new defaults are gone.
        defaults_ = std::move(defaults);
    }
    worker_.post([done = std::move(done)] {
        if (done) done();
    }, script_.defaultsDelay);
}

void RemoteConfigService::fetchAndActivate(std::function<void(const FetchResult&)> done) {
    record_.add("fetchAndActivate");
    // The script's values are copied now, so later changes to it shape only later fetches.
    worker_.post([this, published = script_.published, fails = script_.fetchFails, done = std::move(done)] {
        const FetchResult result = fetch(published, fails);
        record_.add("fetchResult", {{"success", result.success}, {"activated", result.activated}, {"error", result.error}});
        if (done) done(result);
    }, script_.fetchDelay);
}

FetchResult RemoteConfigService::fetch(const std::optional<std::map<std::string, std::string>>& published, bool fails) {
    FetchResult r;
    if (fails) {
        r.error = "the fetch failed";
        return r;
    }
    std::map<std::string, std::string> values;
    if (published) {
        values = *published;
    } else {
        for (const auto& file : files_) {
            auto text = store::readAll(file);
            if (!text) continue;
            auto parsed = store::parseJson(*text);
            const nlohmann::json json = parsed ? std::move(*parsed) : nlohmann::json();  // deep text reads as not an object
            // The first file that can be read decides: a bad one ends the fetch instead of falling
            // through to the next, and active_ stays as it was.
            if (!json.is_object()) {
                r.error = "not a JSON object: " + file.string();
                return r;
            }
            // Other types become their JSON text: 5 gives "5" and true gives "true".
            for (const auto& [key, v] : json.items()) values[key] = v.is_string() ? v.get<std::string>() : v.dump();
            break;
        }
    }
    std::lock_guard lock(mutex_);
    r.success = true;
    // Compared before the move, so fetching the same values again succeeds with activated false.
    // When neither file can be read, values is empty and the fetch still succeeds, clearing
    // active_.
    r.activated = values != active_;
    active_ = std::move(values);
    return r;
}

std::vector<std::string> RemoteConfigService::keys() const {
    std::lock_guard lock(mutex_);
    // The set sorts the keys and merges those held in both maps.
    std::set<std::string> all;
    for (const auto& [k, v] : defaults_) all.insert(k);
    for (const auto& [k, v] : active_) all.insert(k);
    return {all.begin(), all.end()};
}

RemoteValue RemoteConfigService::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
    return {};
}

RemoteConfigSettings RemoteConfigService::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

}  // namespace engine::services
