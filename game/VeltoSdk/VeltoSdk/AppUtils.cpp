/*
 * Turns a version text such as "1.12" and the A/B test id into one integer, and reads the engine
 * clock. GetAppVersion takes the number from ParseAppVersion and keeps it in per-run state, so a
 * valid, non-negative result is computed once per run. An invalid text goes through
 * InvalidAppVersion on each call, since that fallback is not cached.
 */
#include "VeltoSdk/VeltoSdk/AppUtils.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "VeltoSdk/VeltoSdk/VeltoSdk.h"
#include "engine/core/core.h"

namespace Velto {
namespace {

struct State {
    int appVersion = -1;
};

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" and an empty part give none, as does a number too
    // large for int.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

int& AppUtils::appVersion() { return engine::Engine::current().perRun<State>().appVersion; }

std::int64_t AppUtils::CurrentTimeMiliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::Clock::utcNow().time_since_epoch()).count();
}

std::int64_t AppUtils::CurrentTimeSeconds() { return CurrentTimeMiliseconds() / 1000; }

std::optional<int> AppUtils::ParseAppVersion(std::string_view versionText, int abTestId) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t dot = versionText.find('.', from);
        parts.push_back(versionText.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    // Three or more parts pass only when the first is "1": "1.5.2" yields 5, "2.5.2" yields none.
    // With exactly two parts, the first may be another number.
    if (parts.size() != 2 && parts[0] != "1") return std::nullopt;
    // A text like "1" or "1.x" has no number to take, so it is invalid too rather than a crash.
    if (parts.size() < 2 || !parseInt(parts[0])) return std::nullopt;
    std::optional<int> number = parseInt(parts[1]);
    if (!number) return std::nullopt;
    // A negative id means no test, and the number stays as it is.
    if (abTestId < 0) return *number;
    // Widened before multiplying so the range check below sees the true value: "1.12" with id 3
    // gives 12003, while 2147484 * 1000 no longer fits an int and gives none.
    long long folded = abTestId + static_cast<long long>(*number) * 1000;
    if (folded > std::numeric_limits<int>::max() || folded < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(folded);
}

int AppUtils::InvalidAppVersion() {
    engine::Log::error("Version Code format invalid. You murst use format: 1.1, 1.2, 1.3, ...");
    return 1;
}

int AppUtils::GetAppVersion() {
    int& cached = appVersion();
    if (cached >= 0) return cached;
    std::optional<int> version = ParseAppVersion(engine::Application::version(), VeltoSdk::abTestId());
    if (!version) return InvalidAppVersion();
    // Once a non-negative number is stored, a later SetAbTestId does not change it in this run.
    cached = *version;
    return cached;
}

}  // namespace Velto
