#pragma once
// What a stand-in service was sent: kept for tests, and written as JSON lines for a person to read.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::services {

struct ServiceCall {
    std::string name;
    nlohmann::json args;
};

// Keeps only the last four characters of a token or key; shorter ones are hidden whole.
std::string maskSecret(std::string_view secret);

class CallRecord {
public:
    // Main thread (reads the data folder). Fields named in secretFields are masked in the journal.
    CallRecord(std::string service, std::vector<std::string> secretFields);

    // Any thread.
    void add(std::string name, nlohmann::json args = nlohmann::json::object());
    std::vector<ServiceCall> calls() const;
    std::vector<ServiceCall> named(std::string_view name) const;
    int count(std::string_view name) const;
    void clear();

    // <persistentDataPath>/services/<service>.jsonl
    const std::filesystem::path& journalPath() const { return path_; }
    void setJournalEnabled(bool on) { journal_ = on; }
    bool journalEnabled() const { return journal_; }

private:
    nlohmann::json masked(const nlohmann::json& args) const;

    std::string service_;
    std::vector<std::string> secretFields_;
    std::filesystem::path path_;
    std::atomic<bool> journal_{true};
    mutable std::mutex mutex_;
    std::vector<ServiceCall> calls_;
    long long sequence_ = 0;
};

}  // namespace engine::services
