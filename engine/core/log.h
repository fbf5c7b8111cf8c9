#pragma once
// The log console: information, warning and error lines, with a capture for tests.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    // Whether lines are echoed to standard error (on by default).
    static void setEcho(bool echo);

    // Collects every line written while it lives; captures nest.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        std::vector<LogEntry> entries() const;
        // Lines of one level whose text contains the fragment.
        int count(LogLevel level, std::string_view fragment = {}) const;
        bool contains(std::string_view fragment) const;
        void clear();
    private:
        friend class Log;
        mutable std::mutex mutex_;
        std::vector<LogEntry> entries_;
    };
};

}  // namespace engine
