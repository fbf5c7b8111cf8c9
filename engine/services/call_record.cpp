/*
 * Keeps calls in memory with their arguments as given and appends a masked copy to a JSON-lines
 * journal. add does both under mutex_, which the readers also take while they copy, so a caller
 * can go through its result while other threads add calls.
 */
#include "engine/services/call_record.h"

#include <algorithm>
#include <fstream>

#include "engine/core/app.h"
#include "engine/core/log.h"

namespace engine::services {

std::string maskSecret(std::string_view secret) {
    constexpr std::size_t kShown = 4;
    // The length is kept: "abcdef" becomes "**cdef", while "abcd" becomes "****".
    if (secret.size() <= kShown) return std::string(secret.size(), '*');
    return std::string(secret.size() - kShown, '*') + std::string(secret.substr(secret.size() - kShown));
}

// path_ is built from service_, not from the moved-from parameter, which works because service_ is
// declared first.
CallRecord::CallRecord(std::string service, std::vector<std::string> secretFields)
    : service_(std::move(service)), secretFields_(std::move(secretFields)),
      path_(Application::persistentDataPath() / "services" / (service_ + ".jsonl")) {}

nlohmann::json CallRecord::masked(const nlohmann::json& args) const {
    if (!args.is_object()) return args;
    nlohmann::json out = args;
    for (auto& [key, value] : out.items()) {
        const bool secret = std::find(secretFields_.begin(), secretFields_.end(), key) != secretFields_.end();
        // Nested objects recurse, so a secret string field is masked below the top level too.
        if (secret && value.is_string()) value = maskSecret(value.get<std::string>());
        else if (value.is_object()) value = masked(value);
    }
    return out;
}

void CallRecord::add(std::string name, nlohmann::json args) {
    std::lock_guard lock(mutex_);
    // Advances with the journal off too, so a gap in seq marks calls that were not written; clear
    // does not reset it.
    ++sequence_;
    if (journal_) {
        nlohmann::json line{{"seq", sequence_}, {"call", name}, {"args", masked(args)}};
        std::error_code ec;
        // ec keeps a failure from throwing; the open below then fails and logs a warning, and the
        // call is still kept in calls_.
        std::filesystem::create_directories(path_.parent_path(), ec);
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        if (out) out << line.dump() << '\n';
        else Log::warning("could not write the " + service_ + " journal at " + path_.string());
    }
    calls_.push_back({std::move(name), std::move(args)});
}

std::vector<ServiceCall> CallRecord::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<ServiceCall> CallRecord::named(std::string_view name) const {
    std::lock_guard lock(mutex_);
    std::vector<ServiceCall> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

int CallRecord::count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const ServiceCall& c) { return c.name == name; }));
}

void CallRecord::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace engine::services
