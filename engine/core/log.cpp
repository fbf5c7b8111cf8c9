/*
 * Hands each line to every registered capture and, while echo is on, to standard error. One
 * process-wide state holds the captures and the echo flag under a mutex; a capture registers when
 * built and leaves when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<Log::Capture*> captures;
    bool echo = true;
};
// Built on first use, so lines logged during static initialisation find it ready.
LogState& state() {
    static LogState s;
    return s;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::info(std::string_view m) { write(LogLevel::Info, m); }
void Log::warning(std::string_view m) { write(LogLevel::Warning, m); }
void Log::error(std::string_view m) { write(LogLevel::Error, m); }

// Locks the shared state first and then each capture, so code holding a capture's mutex must not
// log: the opposite order could deadlock.
void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (Capture* c : s.captures) {
        std::lock_guard inner(c->mutex_);
        c->entries_.push_back({level, std::string(message)});
    }
    // A string_view need not end in a null character, so its length is passed as the precision.
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::setEcho(bool echo) {
    std::lock_guard lock(state().mutex);
    state().echo = echo;
}

Log::Capture::Capture() {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

Log::Capture::~Capture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The lock makes a write in progress finish with this capture before it goes away.
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

std::vector<LogEntry> Log::Capture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// An empty fragment is found in every message, so the default counts all lines of the level.
int Log::Capture::count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    }));
}

bool Log::Capture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(fragment) != std::string::npos; });
}

void Log::Capture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
