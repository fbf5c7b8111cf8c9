/*
 * Gives static access to the time, clock, random, application and screen state held by the current
 * engine. ts() and as() fetch that state anew on each call, so no reference to an ended engine is
 * kept here. Inside a fixed step, deltaTime(), unscaledDeltaTime() and time() switch to the fixed
 * values, so the same component code works in both kinds of step. utcNow() and localOffset() also
 * work with no engine, falling back to the system clock and a zero offset.
 */
#include "engine/core/time.h"

#include <stdexcept>

#include "engine/core/engine_internal.h"
#include "engine/core/app.h"
#include "engine/core/engine.h"

namespace engine {
namespace {
internal::TimeState& ts() { return internal::hooks(Engine::current()).timeState(); }
internal::AppState& as() { return internal::hooks(Engine::current()).appState(); }
}  // namespace

float Time::deltaTime() { return ts().inFixed ? ts().fixedDelta : ts().delta; }
float Time::unscaledDeltaTime() { return ts().inFixed ? ts().fixedDelta : ts().unscaledDelta; }
float Time::time() { return ts().inFixed ? ts().fixedTime : ts().time; }
float Time::unscaledTime() { return ts().unscaledTime; }
float Time::realtimeSinceStartup() { return ts().realtime; }
float Time::timeScale() { return ts().timeScale; }
// A negative scale becomes 0, so scaled time can be paused but not run backwards.
void Time::setTimeScale(float s) { ts().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return ts().fixedDelta; }
float Time::fixedTime() { return ts().fixedTime; }
int Time::frameCount() { return ts().frameCount; }
bool Time::inFixedTimeStep() { return ts().inFixed; }

Clock::TimePoint Clock::utcNow() {
    Engine* e = Engine::currentOrNull();
    if (!e || !internal::hooks(*e).appState().clockSet) return std::chrono::system_clock::now();
    auto& a = internal::hooks(*e).appState();
    // A clock set when unscaled time was 10 reads its base plus 2.5 seconds once that time is
    // 12.5.
    auto elapsed = std::chrono::duration<double>(internal::hooks(*e).timeState().unscaledTime - a.clockBaseUnscaled);
    return a.clockBase + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

Clock::TimePoint Clock::localNow() { return utcNow() + localOffset(); }

std::int64_t Clock::unixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(utcNow().time_since_epoch()).count();
}

void Clock::set(TimePoint utc) {
    auto& a = as();
    a.clockSet = true;
    a.clockBase = utc;
    a.clockBaseUnscaled = ts().unscaledTime;
}

void Clock::setLocalOffset(std::chrono::seconds offset) { as().localOffset = offset; }
std::chrono::seconds Clock::localOffset() {
    Engine* e = Engine::currentOrNull();
    return e ? internal::hooks(*e).appState().localOffset : std::chrono::seconds{0};
}
void Clock::followSystem() { as().clockSet = false; }

std::mt19937_64& Random::generator() { return internal::hooks(Engine::current()).random(); }

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    std::uniform_real_distribution<double> d(0.0, 1.0);
    double u = d(generator());
    // Rounding to float can turn a draw just below 1 into max itself: for range(0, 1), 0.99999999
    // becomes 1.0f. Code that scales the result to an index must allow for that.
    return static_cast<float>(min + (max - min) * u);
}

int Random::range(int min, int max) {
    // An empty range takes no draw, so the seeded sequence doesn't move on. Otherwise range(1, 7)
    // gives 1 to 6.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(generator());
}

float Random::value() { return range(0.0f, 1.0f); }

// Draws from its own device and not from generator(), so seed() has no effect on it and its draws
// don't shift the seeded sequence.
std::uint32_t Random::secureRange(std::uint32_t bound) {
    if (bound == 0) throw std::invalid_argument("secureRange needs a bound above 0");
    static std::random_device device;
    // Rejection on 32-bit draws keeps every bound uniform.
    const std::uint64_t range = std::uint64_t{1} << 32;
    // The largest multiple of bound up to 2^32. For bound 10 it is 4294967290, so the six draws
    // from there up are rejected; keeping them would make the remainders 0 to 5 slightly more
    // likely.
    const std::uint64_t limit = range - range % bound;
    for (;;) {
        std::uint64_t r = device();
        if (r < limit) return static_cast<std::uint32_t>(r % bound);
    }
}
void Random::seed(std::uint64_t s) { generator().seed(s); }

// ---- Application and Screen ----

const std::filesystem::path& Application::persistentDataPath() { return as().dataPath; }
const std::filesystem::path& Application::contentPath() { return as().contentPath; }
int Application::targetFrameRate() { return as().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { as().targetFrameRate = fps; }
int Application::vSyncCount() { return as().vSyncCount; }
void Application::setVSyncCount(int c) { as().vSyncCount = c; }
const std::string& Application::platform() { return as().platform; }
void Application::setPlatform(std::string name) { as().platform = std::move(name); }
const std::string& Application::version() { return as().version; }
void Application::setVersion(std::string v) { as().version = std::move(v); }
bool Application::isMobilePlatform() { return as().platform == "Android" || as().platform == "IPhonePlayer"; }
void Application::quit() { Engine::current().requestQuit(); }
// Covers both the time after a quit request and the time after the engine has quit.
bool Application::isQuitting() { return Engine::current().quitRequested() || Engine::current().hasQuit(); }
namespace {
struct OpenedUrls {
    std::vector<std::string> list;
};
}  // namespace
// The address is added to a list kept per engine run, which openedURLs() returns in call order.
void Application::openURL(std::string url) { Engine::current().perRun<OpenedUrls>().list.push_back(std::move(url)); }
const std::vector<std::string>& Application::openedURLs() { return Engine::current().perRun<OpenedUrls>().list; }

int Screen::width() { return as().width; }
int Screen::height() { return as().height; }
void Screen::setSize(int w, int h) {
    as().width = w;
    as().height = h;
    // A new size resets the safe area to the whole screen, so a custom area has to be set after
    // setSize().
    as().safeArea = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
}
Rect Screen::safeArea() { return as().safeArea; }
void Screen::setSafeArea(Rect r) { as().safeArea = r; }
int Screen::refreshRate() { return as().refreshRate; }
void Screen::setRefreshRate(int hz) { as().refreshRate = hz; }
ScreenOrientation Screen::orientation() { return as().orientation; }
void Screen::setOrientation(ScreenOrientation o) { as().orientation = o; }
float Screen::dpi() { return 420.0f; }

}  // namespace engine
